/*
 * Lists the fivePieces templates as plain pointers, which the setup goes on owning, and hands out
 * the saved high score by reference.
 */
#include "games/brickpuzzle/TetrisFiveManager.h"

#include "games/brickpuzzle/BrickPuzzleSetup.h"
#include "games/brickpuzzle/TetrisFiveMino.h"
#include "save/SaveManager.h"

namespace pixelora {

BrickPuzzleManager::PieceList TetrisFiveManager::FirstPieceList() const
{
    PieceList list;
    for (const auto& pieceTemplate : Setup().fivePieces)
        list.push_back(pieceTemplate.get());
    return list;
}

std::int32_t& TetrisFiveManager::HighScore() { return SaveManager::highScoreTetrisFive; }

} // namespace pixelora
