#pragma once

#include "core/Object.h"
#include "core/Singleton.h"
#include "platform/GameService.h"
#include "services/GPGSIds.h"
#include "services/LeaderboardMenu.h"
#include "services/LocalGameService.h"
#include "services/ServiceAnswerQueue.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace pixelora {

class UIElement;
class UITree;

// Sign-in to the game service, the high scores posted to its leaderboards, and its leaderboard
// screens. The service is the platform's online one where the front end supplies it, else the
// local one. Its answers run on the frame loop, in the frame after the one that asked.
class ServicesManager : public Object, public Singleton<ServicesManager> {
public:
    ServicesManager();

    void BindOperations(UITree& tree);

    // Signs in at the start when the player was signed in before.
    void Start() override;
    // Runs the service's answers.
    void Update() override;
    std::uint64_t FramesUntilUpdateActs() const override;

    void SignInGooglePlayServices();
    void SignOutGooglePlayServices();
    void PostHighScoreToLeaderBoard(std::int32_t hiScore, const std::string& leaderboardID);
    void PostAllHighScoreToLeaderBoard();
    // 0: every leaderboard; any other type: the game now selected.
    void ShowLeaderBoard(int leaderBoardType);

    // Another service (an online one, the tests); nullptr goes back to the local one.
    void SetService(GameService* service);
    GameService& Service() const { return *m_service; }
    LocalGameService& LocalService() { return m_local; }
    const GPGSIds& Ids() const { return m_ids; }

    UIElement* SignInBtn { nullptr };
    UIElement* SignOutBtn { nullptr };

private:
    GameService::Answer OnFrameLoop(std::function<void(bool)> handler);
    void BeginSignIn();
    void OnSignInAnswer(int signOutsWhenAsked, bool success);
    void ShowSignedIn(bool signedIn);
    void OpenLeaderBoard(int leaderBoardType);

    GPGSIds m_ids;
    LocalGameService m_local;
    GameService* m_service { &m_local };
    std::unique_ptr<LeaderboardMenu> m_menu;
    // Shared with the answers in flight, which may outlive this manager.
    std::shared_ptr<ServiceAnswerQueue> m_answers { std::make_shared<ServiceAnswerQueue>() };
    // Counts sign-outs: an answer to a sign-in asked before the last one is stale.
    int m_signOuts { 0 };
    bool m_signingIn { false };
    // The sign-in was the player's own (or the start's), not a leaderboard's.
    bool m_announceSignIn { false };
    // The leaderboard a sign-in was begun for; the last request wins.
    std::optional<int> m_requestedBoard;
};

} // namespace pixelora
