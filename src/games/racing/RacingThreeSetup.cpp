/*
 * Loads the lanes and enemy-car groups of the three-lane road and rejects data that could not be
 * played. Read sets and checks the lanes first, because ReadGroup uses them to test that a group
 * can be passed. The first group and the pool's groups go through the same checks, but only the
 * latter carry a count per level.
 */
#include "games/racing/RacingThreeSetup.h"

#include "data/DataError.h"
#include "data/DataReader.h"
#include "data/SetupData.h"
#include "games/racing/RoadPieceReader.h"

#include <algorithm>
#include <array>

namespace pixelora {

std::unique_ptr<EnemyRacingThree> RacingThreeSetup::ReadGroup(const DataReader& reader, bool pooled) const
{
    auto group = std::make_unique<EnemyRacingThree>("EnemyRacingThree");
    const DotArt art = RoadPieceReader::ReadArt(reader, "rows", gridWidth, EnemyRacingThree::height);
    group->lastDots = RoadPieceReader::ReadLitCells(reader, "lastDots", art);
    if (group->lastDots.empty())
        reader.Fail("lastDots", "a group needs at least one last dot, or it never crashes");
    // A group across all three lanes could not be passed.
    const std::array<int, 3> lanes { leftPosRacer, centerPosRacer, rightPosRacer };
    // A lane is its centre column and one on each side, the width of a car. Lit cells in columns 0
    // to 5 block lanes 1 and 4 but leave lane 7, columns 6 to 8, free, so such a group passes.
    const bool laneFree = std::any_of(lanes.begin(), lanes.end(), [&art](int lane) {
            return std::none_of(art.cells.begin(), art.cells.end(),
                [lane](Vector2 cell) { return cell.x >= static_cast<float>(lane - 1) && cell.x <= static_cast<float>(lane + 1); });
        });
    if (!laneFree)
        reader.Fail("rows", "the group must leave one lane free");
    // The first group is placed directly and is not drawn from the pool, so it needs no count.
    if (pooled)
        group->countInLevel = RoadPieceReader::ReadCountInLevel(reader);
    RoadPieceReader::AddDots(*group, art);
    return group;
}

std::shared_ptr<const RacingThreeSetup> RacingThreeSetup::Read(const SetupData& data)
{
    const DataReader reader = RoadPieceReader::Open(data, file);
    auto setup = std::make_shared<RacingThreeSetup>();
    setup->leftPosRacer = reader.Int("leftPosRacer");
    setup->centerPosRacer = reader.Int("centerPosRacer");
    setup->rightPosRacer = reader.Int("rightPosRacer");
    if (setup->centerPosRacer != startColumn || setup->leftPosRacer != startColumn - laneStep
        || setup->rightPosRacer != startColumn + laneStep)
        reader.Fail("leftPosRacer", "the lanes must be at columns 1, 4 and 7: the car starts at column 4 and jumps 3");

    setup->firstGroupTemplate = setup->ReadGroup(reader.Child("firstGroup"), false);
    for (const DataReader& entry : reader.Children("groups"))
        setup->groups.push_back(setup->ReadGroup(entry, true));
    // The pool is built for one level at a time. If it came out empty, SpawnNexObstacle would
    // place nothing and the road would run dry.
    RoadPieceReader::CheckEveryLevelHasPieces(reader, "groups", setup->groups);
    return setup;
}

} // namespace pixelora
