#pragma once

#include "core/Routine.h"
#include "games/brickpuzzle/FallingPiece.h"

namespace pixelora {

// The falling piece of brick puzzle I to IV, VI and VII: cells at fixed offsets from a pivot,
// turned a quarter turn at a time about it. Brick puzzle VII adds the bomb and the single brick.
class TetrisMino : public FallingPiece {
public:
    explicit TetrisMino(std::string name = "TetrisMino")
        : FallingPiece(std::move(name))
    {
    }
    TetrisMino(const TetrisMino&) = default;

    void OnCreated() override;
    std::string Orientation() const override;

    void MoveDownSingleBrick();
    // The turn from the template orientation, counter-clockwise, in [0, 360) degrees.
    float Angle() const;
    // One turn of brickRotate, or the two-orientation toggle for a piece with limitRotation.
    float TurnOfOnePress() const;
    void TurnBy(float degrees);

    bool allowRotation { true };
    bool limitRotation { false };
    bool isBomb { false };
    bool isSingle { false };

    PIXELORA_CLONEABLE(TetrisMino)

protected:
    void FallStep() override;
    bool TurnForward() override;
    void TurnBack() override;

private:
    void ShowCells(bool shown);
    void ShowSingleImage(bool restingImage);
    Routine BombOnOff();
    Routine SingleBrickOnOff();

    RoutineHandle singleOnOffCourtine;
};

} // namespace pixelora
