/*
 * Sends a vibration request to the page in a browser build, and to the first controller that can
 * rumble, looked up anew on each call.
 */
#include "ControllerVibrator.h"

#include <algorithm>

#ifdef __EMSCRIPTEN__
#include "WebPage.h"
#endif

namespace pixelora {

void ControllerVibrator::Vibrate(std::int64_t milliseconds)
{
#ifdef __EMSCRIPTEN__
    // A phone's own vibration, where the browser offers it.
    WebPage::Vibrate(static_cast<int>(std::clamp<std::int64_t>(milliseconds, 0, 5000)));
#endif
    if (SDL_GameController* controller = m_controllers.FirstWithRumble()) {
        // Clamped before the cast to unsigned: -1 gives 0 instead of about 49 days.
        const auto duration = static_cast<Uint32>(std::clamp<std::int64_t>(milliseconds, 0, 5000));
        SDL_GameControllerRumble(controller, 0xA000, 0xC000, duration);
    }
}

void ControllerVibrator::Cancel()
{
    if (SDL_GameController* controller = m_controllers.FirstWithRumble())
        SDL_GameControllerRumble(controller, 0, 0, 0);
}

} // namespace pixelora
