#pragma once

#include "games/brickpuzzle/FallingPiece.h"

#include <vector>

namespace pixelora {

// The falling piece of brick puzzle V: instead of turning about its pivot it steps through a list
// of explicit layouts (each gives every cell's offset, cells in the same order).
class TetrisFiveMino : public FallingPiece {
public:
    using Layout = std::vector<Vector2>;

    explicit TetrisFiveMino(std::string name = "TetrisFiveMino")
        : FallingPiece(std::move(name))
    {
    }
    TetrisFiveMino(const TetrisFiveMino&) = default;

    // Puts every cell at its offset in the current state.
    void ChangeState();
    std::string Orientation() const override { return std::to_string(indexState); }

    // Entry 0 is the layout the piece is made with.
    std::vector<Layout> listState;
    int indexState { 0 };

    PIXELORA_CLONEABLE(TetrisFiveMino)

protected:
    void OnBecameFalling() override;
    bool TurnForward() override;
    void TurnBack() override;

private:
    Layout firstState;
};

} // namespace pixelora
