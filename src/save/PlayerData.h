#pragma once

#include <cstdint>
#include <string>

namespace pixelora {

// The record written to the saved data file. Each field means the SaveManager field of
// the same name. These record defaults never reach the file: SaveFile fills every field.
class PlayerData {
public:
    std::int32_t highScoreTetris { 0 };
    std::int32_t highScoreTank { 0 };
    std::int32_t highScoreRacing { 0 };
    std::int32_t highScoreSnake { 0 };
    std::int32_t highScoreSupplementShooting { 0 };
    std::int32_t highScoreShootingPlayers { 0 };
    std::int32_t highScoreBrickBreaker { 0 };
    std::int32_t highScoreFrog { 0 };
    std::int32_t highScoreMatchThree { 0 };
    std::int32_t highScoreTetrisTwo { 0 };
    std::int32_t highScoreTetrisThree { 0 };
    std::int32_t highScoreTetrisFour { 0 };
    std::int32_t highScoreTetrisFive { 0 };
    std::int32_t highScoreTetrisSix { 0 };
    std::int32_t highScoreRacingTwo { 0 };
    std::int32_t highScorePingPong { 0 };
    std::int32_t highScoreRacingThree { 0 };
    std::int32_t highScoreSnakeTwo { 0 };
    std::int32_t highScoreTetrisSeven { 0 };
    std::int32_t audioEnabled { 1 };
    std::int32_t playCounts { 0 };
    std::int32_t versionCode { 1 };
    std::string gift {};
    std::int32_t deadGame { 0 };
    std::int32_t skin { 1 };
    std::int32_t vibration { 0 };
    std::int32_t loggedPlayService { 0 };
    std::int32_t brickRotate { -90 };
    std::int64_t vibrateDuration { 25 };

    bool operator==(const PlayerData&) const = default;
};

} // namespace pixelora
