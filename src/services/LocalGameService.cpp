/*
 * Keeps the sign-in state and the best scores in memory and passes screen requests to the opener
 * function. Activate and then Authenticate must run before ReportScore accepts a score.
 */
#include "services/LocalGameService.h"

#include <algorithm>

namespace pixelora {

LocalGameService::LocalGameService(ScreenOpener openScreen)
    : m_openScreen(std::move(openScreen))
{
}

void LocalGameService::Authenticate(Answer answer)
{
    // A service that was not activated first cannot sign anyone in.
    m_authenticated = m_activated;
    if (answer)
        answer(m_authenticated);
}

void LocalGameService::ReportScore(std::int64_t score, const std::string& leaderboardId, Answer answer)
{
    const bool accepted = m_authenticated && !leaderboardId.empty();
    if (accepted) {
        // A first score is stored as it is, even a negative one. After that only a higher one
        // counts: 500, then 300, stays 500.
        auto [board, inserted] = m_boards.try_emplace(leaderboardId, score);
        if (!inserted)
            board->second = std::max(board->second, score);
    }
    if (answer)
        answer(accepted);
}

void LocalGameService::ShowAllLeaderboards()
{
    // Without an opener the request does nothing.
    if (m_openScreen)
        m_openScreen({});
}

void LocalGameService::ShowLeaderboard(const std::string& leaderboardId)
{
    if (m_openScreen)
        m_openScreen(leaderboardId);
}

std::optional<std::int64_t> LocalGameService::BestScore(const std::string& leaderboardId) const
{
    const auto found = m_boards.find(leaderboardId);
    if (found == m_boards.end())
        return std::nullopt;
    return found->second;
}

} // namespace pixelora
