#pragma once

#include "core/Object.h"
#include "core/Singleton.h"
#include "platform/HttpClient.h"

#include <cstdint>
#include <memory>
#include <string>

namespace pixelora {

class PlayerInfo;
class UIElement;
class UITree;

// Reads the remote version record once per start and, from it, shows the update notice, offers
// the gift link and shows the notice of a discontinued game. The request runs on the platform's
// client; the frame loop never waits for it.
class VersionManager : public Object, public Singleton<VersionManager> {
public:
    // Reads the configuration values; throws DataError when one is malformed.
    VersionManager();
    ~VersionManager() override;

    void BindOperations(UITree& tree);

    // Starts CheckHTTP and CheckDeadGame.
    void Start() override;
    // The gift button's blinking and the notices that wait for the screen to be free.
    void Update() override;
    std::uint64_t FramesUntilUpdateActs() const override;

    // The gift button: the gift is taken, so it is not offered again, and its link opens.
    void CheckGiftBox();
    // The discontinued notice's button.
    void DownloadApk();

    // The record's fields, applied as CheckHTTP does once the record is read.
    void ApplyRecord(const PlayerInfo& info);
    // The gift button blinks.
    bool GiftIsAnimating() const { return m_giftAnimating; }

    UIElement* proVersionBtn { nullptr };
    UIElement* giftBtn { nullptr };
    // The part of the gift button that blinks while the gift is new.
    UIElement* giftAnimator { nullptr };
    UIElement* deadMenu { nullptr };
    std::int32_t versionCodeOnStore { 0 };
    std::int32_t versionCodeOnDevice { 1 };
    std::string url;
    std::string giftStringUrl;
    HttpLimits limits;

    // Set-up values of the gift's blinking: frames per half cycle and the dim opacity.
    int giftBlinkFrames { 30 };
    float giftDimAlpha { 0.35f };

private:
    Routine CheckHTTP();
    Routine CheckDeadGame();
    void ApplyVersion(std::int32_t version);
    void ApplyGift(const std::string& link);
    void ApplyDeadGame(std::int32_t version);
    void SetGiftAnimation(bool running);
    // A card, the continue offer, a screen animation or the finish menu has the screen.
    static bool ScreenIsTaken();
    void ShowWaitingNotices();
    void ShowDeadMenu();
    void HideDeadMenu();
    static void OpenLink(const std::string& address);

    std::unique_ptr<HttpRequest> m_request;
    bool m_giftAnimating { false };
    bool m_noticeWaiting { false };
    bool m_deadMenuWaiting { false };
};

} // namespace pixelora
