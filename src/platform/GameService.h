#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace pixelora {

// An online game service: sign-in of the local player, score reports to leaderboards and the
// service's own leaderboard screens. Answers may come on any thread, inside a call or long
// after it; the caller hands them over to the frame loop itself (ServicesManager does).
class GameService {
public:
    using Answer = std::function<void(bool success)>;

    virtual ~GameService() = default;

    virtual void Activate() = 0;
    // Asks to sign the local player in; answers once.
    virtual void Authenticate(Answer answer) = 0;
    virtual bool IsAuthenticated() const = 0;
    // Reports a score to one leaderboard; answers once.
    virtual void ReportScore(std::int64_t score, const std::string& leaderboardId, Answer answer) = 0;
    virtual void ShowAllLeaderboards() = 0;
    virtual void ShowLeaderboard(const std::string& leaderboardId) = 0;
    virtual void SignOut() = 0;
};

} // namespace pixelora
