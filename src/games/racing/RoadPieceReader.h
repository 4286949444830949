#pragma once

#include "core/Vector2.h"
#include "data/DataReader.h"
#include "data/DotArt.h"
#include "games/racing/PoolPiece.h"

#include <memory>
#include <string_view>
#include <vector>

namespace pixelora {

class SetupData;

// Reading the parts of racing set-up files that the games share: cells, weights per level and
// pictures put on an object, each checked with a `file: what is wrong` error.
class RoadPieceReader {
public:
    // The reader of a set-up file; a missing file is a DataError.
    static DataReader Open(const SetupData& data, std::string_view file);
    // A picture of exactly width x height cells.
    static DotArt ReadArt(const DataReader& reader, std::string_view key, int width, int height);
    // A list of [column, row] pairs, each a lit cell of the picture.
    static std::vector<Vector2> ReadLitCells(const DataReader& reader, std::string_view key, const DotArt& art);
    // Ten whole numbers from 0 to 10: the copies in the pool at levels 1 to 10.
    static std::array<int, PoolPiece::levelCount> ReadCountInLevel(const DataReader& reader);
    // Every level's pool must hold at least one piece.
    static void CheckEveryLevelHasPieces(
        const DataReader& reader, std::string_view key, const std::vector<std::unique_ptr<PoolPiece>>& pieces);
    // Dots on the lit cells, less `origin` (the picture's cell that becomes the object's origin).
    static void AddDots(Object& target, const DotArt& art, Vector2 origin = {});
};

} // namespace pixelora
