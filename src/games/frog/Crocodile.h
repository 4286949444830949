#pragma once

#include "core/Object.h"
#include "core/Routine.h"
#include "core/Vector2.h"

namespace pixelora {

class FrogManager;

// One lane's crocodiles: a group of dots on one row that drifts a column at a time, each dot
// wrapping round the screen edges on its own. It is a child of the frog manager, whose grid it
// keeps up to date and whose frog it kills when a dot slides onto it.
class Crocodile : public Object {
public:
    Crocodile();
    Crocodile(const Crocodile&) = default;

    // Starts the drift in a direction ((1, 0) or (-1, 0)): the first step at once.
    void Move(Vector2 direction);
    Routine MoveProcess(Vector2 direction);

    Vector2 Direction() const { return m_direction; }

    // Drawn when the drift starts, after its first wait began, so groups drift out of step.
    float offsetTimeMove { 0.0f };

    PIXELORA_CLONEABLE(Crocodile)

private:
    FrogManager* Manager() const;
    // One column for every dot, each entered in the grid and tested against the frog in turn.
    void StepDots(FrogManager& manager, Vector2 direction);

    Vector2 m_direction {};
};

} // namespace pixelora
