#pragma once

#include "core/Object.h"
#include "games/racing/Obstacle.h"
#include "games/racing/PoolPiece.h"

#include <memory>
#include <string_view>
#include <vector>

namespace pixelora {

class DataReader;
class SetupData;

// Racing II's road: the wall picture, the first obstacle and the base obstacles of the pool.
class RacingTwoSetup {
public:
    static constexpr std::string_view file { "racing/racingTwo.json" };
    static constexpr int boardWidth { 10 };
    static constexpr int girdMaxHeight { 20 };
    static constexpr int mostId { 9999 };

    // Reads and checks the file; throws DataError.
    static std::shared_ptr<const RacingTwoSetup> Read(const SetupData& data);

    std::unique_ptr<Object> wallTemplate;
    std::unique_ptr<Obstacle> firstObstacleTemplate;
    // Every one an Obstacle.
    std::vector<std::unique_ptr<PoolPiece>> obstacles;

private:
    static std::unique_ptr<Obstacle> ReadObstacle(const DataReader& reader, bool pooled);
};

} // namespace pixelora
