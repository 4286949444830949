#pragma once

#include "core/Routine.h"
#include "core/Vector2.h"

#include <functional>

namespace pixelora {

class FunctionLibrary {
public:
    // Waits `delay` seconds of game time, then calls the callback once. The caller starts the
    // returned routine on itself, so it ends early with its owner.
    static Routine CallWithDelay(std::function<void()> callback, float delay);
    // Calls the callback once the fill sheet is hidden: checked at once, then once per frame.
    static Routine CallAfterShowGridEnd(std::function<void()> callback);
    // Nearest whole numbers; an exact half goes to the even neighbour.
    static Vector2 Round(Vector2 position);
    static float Round(float value);
};

} // namespace pixelora
