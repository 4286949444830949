#pragma once

#include <array>
#include <string>
#include <string_view>

namespace pixelora {

// The game service's identifiers: one leaderboard per game and five achievements. Each is a
// configuration value under its constant's name (data/config.json gives the defaults).
class GPGSIds {
public:
    static constexpr int leaderboardCount { 19 };

    // The configuration keys of the leaderboards, in game-number order (game 1 first).
    static constexpr std::array<std::string_view, leaderboardCount> leaderboardKeys { "leaderboard_brick_puzzle",
        "leaderboard_tank", "leaderboard_racing", "leaderboard_snake", "leaderboard_supplement_shotting",
        "leaderboard_shooting_players", "leaderboard_brick_breaker", "leaderboard_frog_across_river",
        "leaderboard_match_three", "leaderboard_brick_puzzle_ii", "leaderboard_brick_puzzle_iii",
        "leaderboard_brick_puzzle_iv", "leaderboard_brick_puzzle_v", "leaderboard_brick_puzzle_vi",
        "leaderboard_racing_ii", "leaderboard_ping_pong", "leaderboard_racing_iii", "leaderboard_snake_ii",
        "leaderboard_brick_puzzle_vii" };
    static constexpr std::array<std::string_view, 5> achievementKeys { "achievement_play_5_games",
        "achievement_play_10_games", "achievement_get_2000_points", "achievement_get_5000_points",
        "achievement_get_20000_points" };

    // Reads every identifier from the configuration values (a missing one is empty).
    static GPGSIds FromConfig();

    // The leaderboard of game 1 to 19; empty for any other number.
    const std::string& LeaderboardOfGame(int game) const;
    // The game (1 to 19) whose leaderboard this is, or 0.
    int GameOfLeaderboard(std::string_view leaderboardId) const;

    std::array<std::string, leaderboardCount> leaderboards;
    std::string achievement_play_5_games;
    std::string achievement_play_10_games;
    std::string achievement_get_2000_points;
    std::string achievement_get_5000_points;
    std::string achievement_get_20000_points;
};

} // namespace pixelora
