/*
 * Reads and checks the JSON of the racing games' set-up files. A reader from Open goes to each
 * Read method, which hands back a result only when the whole entry passes; the code after each
 * Fail relies on Fail not returning. A picture from ReadArt serves twice: ReadLitCells tests
 * listed cells against it, and AddDots turns its cells into child dots. CheckEveryLevelHasPieces
 * comes last, as it needs the whole pool.
 */
#include "games/racing/RoadPieceReader.h"

#include "core/Dot.h"
#include "data/SetupData.h"

#include <algorithm>

namespace pixelora {

DataReader RoadPieceReader::Open(const SetupData& data, std::string_view file)
{
    if (!data.Has(file))
        throw DataError(std::string(file) + ": missing");
    return DataReader(std::string(file), data.Document(file));
}

DotArt RoadPieceReader::ReadArt(const DataReader& reader, std::string_view key, int width, int height)
{
    DotArt art = DotArt::Read(reader, key);
    if (art.width != width || art.height != height)
        reader.Fail(key, "must be " + std::to_string(width) + " columns by " + std::to_string(height) + " rows, not "
                + std::to_string(art.width) + " by " + std::to_string(art.height));
    return art;
}

std::vector<Vector2> RoadPieceReader::ReadLitCells(const DataReader& reader, std::string_view key, const DotArt& art)
{
    const nlohmann::json& list = reader.Raw(key);
    if (!list.is_array())
        reader.Fail(key, "must be a list of [column, row] pairs");
    std::vector<Vector2> cells;
    for (const nlohmann::json& value : list) {
        // The tests run left to right, so value[0] and value[1] are touched only in an array of
        // two. A number written 3.0 is refused too, as it is parsed as a float.
        if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() || !value[1].is_number_integer())
            reader.Fail(key, "must be a list of [column, row] pairs of whole numbers");
        const Vector2 cell { static_cast<float>(value[0].get<int>()), static_cast<float>(value[1].get<int>()) };
        if (std::find(art.cells.begin(), art.cells.end(), cell) == art.cells.end())
            reader.Fail(key, "[" + std::to_string(value[0].get<int>()) + ", " + std::to_string(value[1].get<int>())
                    + "] is not a lit cell of the picture");
        if (std::find(cells.begin(), cells.end(), cell) != cells.end())
            reader.Fail(key, "names a cell twice");
        cells.push_back(cell);
    }
    return cells;
}

std::array<int, PoolPiece::levelCount> RoadPieceReader::ReadCountInLevel(const DataReader& reader)
{
    const nlohmann::json& list = reader.Raw("countInLevel");
    if (!list.is_array() || list.size() != PoolPiece::levelCount)
        reader.Fail("countInLevel", "must list the copies at each of the levels 1 to 10");
    std::array<int, PoolPiece::levelCount> counts {};
    for (std::size_t level = 0; level < counts.size(); ++level) {
        const nlohmann::json& value = list[level];
        // The range is checked on a long long, before narrowing: 4294967297 is refused here, while
        // read straight into an int it could pass as 1. Zero is allowed and keeps a piece out of
        // that level.
        if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > PoolPiece::mostCopies)
            reader.Fail("countInLevel", "level " + std::to_string(level + 1) + ": the copies must be a whole number from 0 to "
                    + std::to_string(PoolPiece::mostCopies));
        counts[level] = value.get<int>();
    }
    return counts;
}

void RoadPieceReader::CheckEveryLevelHasPieces(
    const DataReader& reader, std::string_view key, const std::vector<std::unique_ptr<PoolPiece>>& pieces)
{
    for (int level = 1; level <= PoolPiece::levelCount; ++level) {
        // Levels count from 1 here, though the array of ReadCountInLevel starts at 0. An empty
        // list of pieces fails at level 1, as any_of finds nothing in it.
        const bool any = std::any_of(pieces.begin(), pieces.end(),
            [level](const std::unique_ptr<PoolPiece>& piece) { return piece->CountInLevel(level) > 0; });
        if (!any)
            reader.Fail(key, "the pool of level " + std::to_string(level) + " is empty: no entry counts a copy there");
    }
}

void RoadPieceReader::AddDots(Object& target, const DotArt& art, Vector2 origin)
{
    for (const Vector2 cell : art.cells) {
        auto dot = std::make_unique<Dot>();
        // With origin (1, 1), the cell (3, 2) gives a dot at (2, 1).
        dot->SetLocalPosition(cell - origin);
        target.AddChild(std::move(dot));
    }
}

} // namespace pixelora
