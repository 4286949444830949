/*
 * Coroutines that hold a callback back until game time has passed or the fill sheet is gone.
 */
#include "core/FunctionLibrary.h"

#include "core/World.h"

namespace pixelora {

Routine FunctionLibrary::CallWithDelay(std::function<void()> callback, float delay)
{
    co_await WaitSeconds(delay);
    callback();
}

Routine FunctionLibrary::CallAfterShowGridEnd(std::function<void()> callback)
{
    for (;;) {
        // Read afresh on each pass, so a sheet destroyed during the wait counts as hidden.
        const Object* sheet = World::Current().fillSheet.Get();
        if (sheet == nullptr || !sheet->ActiveInHierarchy()) {
            callback();
            co_return;
        }
        co_await NextFrame();
    }
}

} // namespace pixelora
