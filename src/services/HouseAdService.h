#pragma once

#include "core/Object.h"
#include "platform/AdService.h"

#include <array>
#include <atomic>

namespace pixelora {

class UIElement;

// The advertising service of this build: our own full-screen cards instead of an outside
// network. The interstitial card promotes another of the games; the rewarded card counts
// down and grants its reward when the count runs out. With the configuration value
// `ads` = `none` every load fails; otherwise every load succeeds at once.
class HouseAdService : public Object, public AdService {
public:
    // The rewarded card's countdown, in frames: it counts real time, so it runs while paused.
    static constexpr int rewardedFrames { 5 * 60 };

    HouseAdService();

    void Initialize(const std::string& appId) override;
    void SetListener(AdListener* listener) override { m_listener.store(listener); }
    void Load(AdFormat format, const std::string& adUnitId, const AdRequest& request) override;
    bool IsLoaded(AdFormat format) const override;
    void Show(AdFormat format) override;
    void Hide(AdFormat format) override;
    void Destroy(AdFormat format) override;

    // The card's close button: ends the card shown now (a rewarded card without its reward).
    void CloseAd();
    bool IsShowingCard() const { return m_card != Card::None; }

    void Update() override;
    std::uint64_t FramesUntilUpdateActs() const override;

private:
    enum class Card { None, Interstitial, Rewarded };

    static std::size_t Index(AdFormat format) { return static_cast<std::size_t>(format); }
    void Raise(AdFormat format, AdEvent event);
    void FindElements();
    void ShowInterstitialCard();
    void ShowRewardedCard();
    void EndCard();
    void ShowRewardedCountDown();

    std::array<std::atomic<bool>, 3> m_loaded {};
    std::atomic<bool> m_bannerHidden { false };
    std::atomic<AdListener*> m_listener { nullptr };
    Card m_card { Card::None };
    int m_framesLeft { 0 };
    int m_cardsShown { 0 };
    UIElement* bannerAd { nullptr };
    UIElement* interstitialAd { nullptr };
    UIElement* interstitialAdTitle { nullptr };
    UIElement* interstitialAdPreview { nullptr };
    UIElement* rewardedAd { nullptr };
    UIElement* rewardedAdCountDown { nullptr };
    UIElement* closeAd { nullptr };
};

} // namespace pixelora
