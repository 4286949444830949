#include "games/brickpuzzle/TetrisVariantRules.h"

#include "games/brickpuzzle/ClassicRules.h"

namespace pixelora {

Routine TetrisVariantRules::AfterRowCheckProcess(TetrisManager*) { co_return; }

std::unique_ptr<TetrisVariantRules> TetrisVariantRules::For(PlayGameStatus game)
{
    switch (game) {
    default:
        return std::make_unique<ClassicRules>();
    }
}

} // namespace pixelora
