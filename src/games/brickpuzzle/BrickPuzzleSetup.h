#pragma once

#include "core/Object.h"

#include <memory>
#include <vector>

namespace pixelora {

class SetupData;
class TetrisMino;
class TetrisFiveMino;

// The brick puzzles' set-up data: the piece templates, the garbage dot and the explosion picture.
// Read and checked once at start-up; every manager of a game shares it.
struct BrickPuzzleSetup {
    static constexpr const char* piecesFile { "brickpuzzle/pieces.json" };
    static constexpr const char* fivePiecesFile { "brickpuzzle/fivePieces.json" };
    // The variant VII list keeps its bomb and its single brick here.
    static constexpr int bombIndex { 7 };
    static constexpr int singleBrickIndex { 8 };

    std::vector<std::unique_ptr<TetrisMino>> standardPieces;
    std::vector<std::unique_ptr<TetrisMino>> sevenPieces;
    std::vector<std::unique_ptr<TetrisFiveMino>> fivePieces;
    std::unique_ptr<Object> dotTemplate;
    std::unique_ptr<Object> explosionTemplate;

    BrickPuzzleSetup();
    ~BrickPuzzleSetup();
    BrickPuzzleSetup(BrickPuzzleSetup&&) noexcept;

    // Throws DataError("file: what is wrong") on anything missing or malformed.
    static BrickPuzzleSetup Read(const SetupData& data);
};

} // namespace pixelora
