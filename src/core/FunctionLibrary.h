#pragma once

#include "core/Routine.h"
#include "core/Vector2.h"

#include <cmath>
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
    static Vector2 Round(Vector2 position) { return { Round(position.x), Round(position.y) }; }
    static float Round(float value)
    {
        // What std::nearbyint gives in the default rounding mode, without a library call on every
        // cell looked up: below 2^23 a float added to 2^23 keeps no fraction, so the addition
        // itself rounds, half to even, and taking 2^23 away again is exact.
        constexpr float noFraction { 8388608.0f };
        if (!(std::fabs(value) < noFraction))
            return value; // whole already, or not a number
        const float rounded = value >= 0.0f ? (value + noFraction) - noFraction : (value - noFraction) + noFraction;
        return std::copysign(rounded, value);
    }
};

} // namespace pixelora
