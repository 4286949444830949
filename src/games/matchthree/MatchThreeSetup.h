#pragma once

#include "core/Object.h"
#include "data/DataReader.h"

#include <memory>
#include <string_view>
#include <vector>

namespace pixelora {

class SetupData;

// The set-up data of match three: the piece shapes (a piece's shape is its index here) and the
// burst over a piece that did not match. Read and checked once, shared by every manager.
class MatchThreeSetup {
public:
    static constexpr std::string_view file { "matchthree/pieces.json" };
    // Fewer than two shapes leave nothing to choose (every row would match); more than eight make
    // a change cycle too long to play.
    static constexpr int fewestPieces { 2 };
    static constexpr int mostPieces { 8 };
    // Two shapes differ on this many dots at least, so the player tells them apart at a glance.
    static constexpr int fewestDifferentDots { 2 };
    // The rows a burst can stand on: row 2 for a piece below it, else one above the piece, which
    // is at most one row above the player row of level 10 when a row is lost.
    static constexpr int burstFirstRow { 2 };
    static constexpr int burstLastRow { 11 };

    // Reads and checks the file; throws DataError naming the file and the problem.
    static std::shared_ptr<const MatchThreeSetup> Read(const SetupData& data);
    void ReadPieces(const DataReader& reader);

    // Each a group whose dots stand in the three columns around its origin, on or above its row.
    std::vector<std::unique_ptr<Object>> pieceTemplates;
    // Its dots stand around its origin, which goes where the burst is shown.
    std::unique_ptr<Object> burstTemplate;
};

} // namespace pixelora
