/*
 * Loads the wall and obstacles of the walled road and checks that they can be driven through and
 * that the crash test can rely on their last dots. ReadObstacle applies the checks that concern
 * one obstacle. Read adds those that need more: the first obstacle against the car's starting
 * place, ids across the whole file, and pieces for the levels.
 */
#include "games/racing/RacingTwoSetup.h"

#include "data/DataError.h"
#include "data/DataReader.h"
#include "data/SetupData.h"
#include "games/racing/RacingSetup.h"
#include "games/racing/RoadPieceReader.h"

#include <algorithm>
#include <map>
#include <set>

namespace pixelora {

namespace {

// Must equal the column at which RacingTwoManager::StartGame places the car, or the start check
// below tests the wrong cells.
constexpr float carStartColumn { 4.0f };

// Both ends are allowed values.
int IntInRange(const DataReader& reader, std::string_view key, int low, int high)
{
    const int value = reader.Int(key);
    if (value < low || value > high)
        reader.Fail(key, "must be from " + std::to_string(low) + " to " + std::to_string(high));
    return value;
}

// The crash test looks at the front of every column only: the lowest dot of each.
void CheckLastDots(const DataReader& reader, const DotArt& art, const std::vector<Vector2>& lastDots)
{
    // Maps each column to its lowest lit row. Columns without a lit cell get no entry, so no last
    // dot may be given for them.
    std::map<float, float> lowest;
    for (const Vector2 cell : art.cells) {
        const auto found = lowest.find(cell.x);
        if (found == lowest.end() || cell.y < found->second)
            lowest[cell.x] = cell.y;
    }
    // Sets make the comparison independent of the order in the file and of repeated cells. Lit
    // cells (2, 0), (2, 1) and (3, 1) call for exactly (2, 0) and (3, 1).
    std::set<std::pair<float, float>> expected;
    for (const auto& [column, row] : lowest)
        expected.emplace(column, row);
    std::set<std::pair<float, float>> given;
    for (const Vector2 cell : lastDots)
        given.emplace(cell.x, cell.y);
    if (given != expected)
        reader.Fail("lastDots", "must hold the lowest lit cell of every column of the picture, and nothing else");
}

} // namespace

std::unique_ptr<Obstacle> RacingTwoSetup::ReadObstacle(const DataReader& reader, bool pooled)
{
    auto obstacle = std::make_unique<Obstacle>("Obstacle");
    obstacle->id = IntInRange(reader, "id", 0, mostId);
    const std::optional<ObstacleType> type = ObstacleTypeNamed(reader.String("type"));
    if (!type)
        reader.Fail("type", "must be one of Type12, Type21, Type30, Type03");
    // Reading the optional relies on Fail not returning when the name is unknown.
    obstacle->type = *type;
    // The next obstacle starts this many rows higher. A height of 0 would put it on the same row,
    // and FillRoad could loop without ever getting above the screen.
    obstacle->height = IntInRange(reader, "height", 1, girdMaxHeight);
    obstacle->leftPos = IntInRange(reader, "leftPos", 0, boardWidth - 1);
    obstacle->rightPos = IntInRange(reader, "rightPos", 0, boardWidth - 1);
    // leftPos and rightPos are the edges and do not count as free: 3 and 7 leave columns 4, 5 and
    // 6, just the width of a car.
    if (obstacle->rightPos - obstacle->leftPos < 4)
        reader.Fail("rightPos", "the opening between leftPos and rightPos must leave at least three free columns");

    const DotArt art = DotArt::Read(reader, "rows");
    // The picture may be shorter than the height; the rows left over stay empty and separate it
    // from the next obstacle.
    if (art.width != boardWidth || art.height > obstacle->height)
        reader.Fail("rows", "must be " + std::to_string(boardWidth) + " columns wide and at most `height` rows tall");
    for (const Vector2 cell : art.cells) {
        if (cell.x == 0.0f || cell.x == static_cast<float>(boardWidth - 1))
            reader.Fail("rows", "a dot stands on a road wall (column 0 or 9)");
        if (cell.x > static_cast<float>(obstacle->leftPos) && cell.x < static_cast<float>(obstacle->rightPos))
            reader.Fail("rows", "a dot stands in the opening between leftPos and rightPos");
    }
    obstacle->lastDots = RoadPieceReader::ReadLitCells(reader, "lastDots", art);
    CheckLastDots(reader, art, obstacle->lastDots);
    if (pooled)
        obstacle->countInLevel = RoadPieceReader::ReadCountInLevel(reader);
    RoadPieceReader::AddDots(*obstacle, art);
    return obstacle;
}

std::shared_ptr<const RacingTwoSetup> RacingTwoSetup::Read(const SetupData& data)
{
    const DataReader reader = RoadPieceReader::Open(data, file);
    auto setup = std::make_shared<RacingTwoSetup>();

    const DotArt wall = RoadPieceReader::ReadArt(reader, "wall", 1, girdMaxHeight);
    auto wallTemplate = std::make_unique<Object>("RoadWall");
    RoadPieceReader::AddDots(*wallTemplate, wall);
    setup->wallTemplate = std::move(wallTemplate);

    setup->firstObstacleTemplate = ReadObstacle(reader.Child("firstObstacle"), false);
    // It starts on row 0, around the car.
    for (const auto& dot : setup->firstObstacleTemplate->Children()) {
        // Turns the dot's place on the board into a cell of the car picture. A dot at (3, 0)
        // becomes (0, 0), inside the 3 x 4 box, while one at (6, 1) becomes (3, 1), just outside.
        // The whole box counts, even cells the car leaves unlit.
        const Vector2 offset = dot->LocalPosition() - Vector2 { carStartColumn, 2.0f } + RacingSetup::carOrigin;
        if (offset.x >= 0.0f && offset.x < RacingSetup::carWidth && offset.y >= 0.0f && offset.y < RacingSetup::carHeight)
            reader.Child("firstObstacle").Fail("rows", "a dot stands where the car starts");
    }

    // Starting with the first obstacle's id keeps the pool from reusing it, so an id in the log or
    // the state dump points to one obstacle.
    std::set<int> ids { setup->firstObstacleTemplate->id };
    for (const DataReader& entry : reader.Children("obstacles")) {
        std::unique_ptr<Obstacle> obstacle = ReadObstacle(entry, true);
        if (!ids.insert(obstacle->id).second)
            entry.Fail("id", std::to_string(obstacle->id) + " is used twice");
        setup->obstacles.push_back(std::move(obstacle));
    }
    RoadPieceReader::CheckEveryLevelHasPieces(reader, "obstacles", setup->obstacles);
    return setup;
}

} // namespace pixelora
