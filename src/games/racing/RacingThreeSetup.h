#pragma once

#include "games/racing/EnemyRacingThree.h"
#include "games/racing/PoolPiece.h"

#include <memory>
#include <string_view>
#include <vector>

namespace pixelora {

class DataReader;
class SetupData;

// Racing III's road: the three lanes, the first group of enemy cars and the base groups of the pool.
class RacingThreeSetup {
public:
    static constexpr std::string_view file { "racing/racingThree.json" };
    static constexpr int gridWidth { 9 };
    // The car starts in the middle lane and jumps a lane at a time.
    static constexpr int startColumn { 4 };
    static constexpr int laneStep { 3 };

    // Reads and checks the file; throws DataError.
    static std::shared_ptr<const RacingThreeSetup> Read(const SetupData& data);

    int leftPosRacer { 1 };
    int centerPosRacer { 4 };
    int rightPosRacer { 7 };
    std::unique_ptr<EnemyRacingThree> firstGroupTemplate;
    // Every one an EnemyRacingThree.
    std::vector<std::unique_ptr<PoolPiece>> groups;

private:
    std::unique_ptr<EnemyRacingThree> ReadGroup(const DataReader& reader, bool pooled) const;
};

} // namespace pixelora
