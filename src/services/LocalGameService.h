#pragma once

#include "platform/GameService.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace pixelora {

// The game service of this build: the local player, who always signs in, and one local
// leaderboard per identifier holding the best score reported to it (never lowered). It answers
// inside each call; ServicesManager hands the answers to the next frame. Its screens are the
// console's own leaderboard menu, opened through the given function (an empty identifier: all).
class LocalGameService final : public GameService {
public:
    using ScreenOpener = std::function<void(const std::string& leaderboardId)>;

    explicit LocalGameService(ScreenOpener openScreen = {});

    void Activate() override { m_activated = true; }
    void Authenticate(Answer answer) override;
    bool IsAuthenticated() const override { return m_authenticated; }
    void ReportScore(std::int64_t score, const std::string& leaderboardId, Answer answer) override;
    void ShowAllLeaderboards() override;
    void ShowLeaderboard(const std::string& leaderboardId) override;
    void SignOut() override { m_authenticated = false; }

    void SetScreenOpener(ScreenOpener openScreen) { m_openScreen = std::move(openScreen); }
    // The best score reported to a leaderboard, if any was.
    std::optional<std::int64_t> BestScore(const std::string& leaderboardId) const;

private:
    ScreenOpener m_openScreen;
    std::map<std::string, std::int64_t, std::less<>> m_boards;
    bool m_activated { false };
    bool m_authenticated { false };
};

} // namespace pixelora
