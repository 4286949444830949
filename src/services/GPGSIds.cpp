/*
 * Copies the game service's identifiers out of the configuration and translates between game
 * numbers and leaderboard identifiers, in both directions.
 */
#include "services/GPGSIds.h"

#include "data/Config.h"

namespace pixelora {

GPGSIds GPGSIds::FromConfig()
{
    GPGSIds ids;
    for (std::size_t index = 0; index < leaderboardKeys.size(); ++index)
        ids.leaderboards[index] = Config::Get(leaderboardKeys[index]);
    ids.achievement_play_5_games = Config::Get(achievementKeys[0]);
    ids.achievement_play_10_games = Config::Get(achievementKeys[1]);
    ids.achievement_get_2000_points = Config::Get(achievementKeys[2]);
    ids.achievement_get_5000_points = Config::Get(achievementKeys[3]);
    ids.achievement_get_20000_points = Config::Get(achievementKeys[4]);
    return ids;
}

const std::string& GPGSIds::LeaderboardOfGame(int game) const
{
    // Static, so the returned reference outlives the call.
    static const std::string none;
    if (game < 1 || game > leaderboardCount)
        return none;
    // Game numbers start at 1 and indices at 0, so game 19 reads index 18.
    return leaderboards[static_cast<std::size_t>(game - 1)];
}

int GPGSIds::GameOfLeaderboard(std::string_view leaderboardId) const
{
    // Unset leaderboards are empty too, so an empty identifier would otherwise match the first of
    // them.
    if (leaderboardId.empty())
        return 0;
    for (std::size_t index = 0; index < leaderboards.size(); ++index) {
        if (leaderboards[index] == leaderboardId)
            return static_cast<int>(index) + 1;
    }
    return 0;
}

} // namespace pixelora
