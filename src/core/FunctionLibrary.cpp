#include "core/FunctionLibrary.h"

#include "core/World.h"

#include <cmath>

namespace pixelora {

Routine FunctionLibrary::CallWithDelay(std::function<void()> callback, float delay)
{
    co_await WaitSeconds(delay);
    callback();
}

Routine FunctionLibrary::CallAfterShowGridEnd(std::function<void()> callback)
{
    for (;;) {
        const Object* sheet = World::Current().fillSheet.Get();
        if (sheet == nullptr || !sheet->ActiveInHierarchy()) {
            callback();
            co_return;
        }
        co_await NextFrame();
    }
}

// nearbyint follows the current rounding mode, which is round-half-to-even by default.
float FunctionLibrary::Round(float value) { return std::nearbyint(value); }

Vector2 FunctionLibrary::Round(Vector2 position) { return { Round(position.x), Round(position.y) }; }

} // namespace pixelora
