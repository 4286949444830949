/*
 * Picks the rules object for a game number and supplies the empty default for the step after the
 * row check.
 */
#include "games/brickpuzzle/TetrisVariantRules.h"

#include "games/brickpuzzle/BombAndSingleBrickRules.h"
#include "games/brickpuzzle/ClassicRules.h"
#include "games/brickpuzzle/HiddenStackRules.h"
#include "games/brickpuzzle/RisingFloorRules.h"
#include "games/brickpuzzle/ShiftingStackRules.h"
#include "games/brickpuzzle/UpsideDownRules.h"

namespace pixelora {

// The co_return makes this a coroutine that ends without waiting, so it adds no delay of its own.
Routine TetrisVariantRules::AfterRowCheckProcess(TetrisManager*) { co_return; }

std::unique_ptr<TetrisVariantRules> TetrisVariantRules::For(PlayGameStatus game)
{
    switch (game) {
    case PlayGameStatus::PlayTetrisTwo:
        return std::make_unique<ShiftingStackRules>();
    case PlayGameStatus::PlayTetrisThree:
        return std::make_unique<HiddenStackRules>();
    case PlayGameStatus::PlayTetrisFour:
        return std::make_unique<RisingFloorRules>();
    case PlayGameStatus::PlayTetrisSix:
        return std::make_unique<UpsideDownRules>();
    case PlayGameStatus::PlayTetrisSeven:
        return std::make_unique<BombAndSingleBrickRules>();
    // Any other game number gets the classic rules, so the result is never null.
    default:
        return std::make_unique<ClassicRules>();
    }
}

} // namespace pixelora
