/*
 * Keeps a list of open SDL controllers in step with devices coming and going. Added is given a
 * device index and Removed an instance id, so both match open controllers by instance id. The
 * joystick count is separate from the list, since it also covers joysticks SDL does not know as
 * game controllers.
 */
#include "GameControllers.h"

#include "platform/Log.h"

#include <algorithm>
#include <string>

namespace pixelora {

GameControllers::~GameControllers() { CloseAll(); }

void GameControllers::CloseAll()
{
    for (SDL_GameController* controller : m_controllers)
        SDL_GameControllerClose(controller);
    m_controllers.clear();
    m_joysticks = 0;
}

void GameControllers::OpenAttached()
{
    CountJoysticks();
    for (int index = 0; index < m_joysticks; ++index)
        Added(index);
}

// SDL_NumJoysticks returns a negative code on failure, which counts as no joysticks here.
void GameControllers::CountJoysticks() { m_joysticks = std::max(0, SDL_NumJoysticks()); }

void GameControllers::Added(int deviceIndex)
{
    if (!SDL_IsGameController(deviceIndex))
        return;
    // Device indexes shift as devices come and go, but an instance id stays with one attachment.
    // Comparing it keeps a controller from being opened twice when OpenAttached and SDL's added
    // event both report it.
    const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (SDL_GameController* controller : m_controllers) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) == instance)
            return;
    }
    if (SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex)) {
        m_controllers.push_back(controller);
        const char* name = SDL_GameControllerName(controller);
        Log::Write(std::string("Game controller attached: ") + (name != nullptr ? name : "unnamed"));
    }
}

void GameControllers::Removed(SDL_JoystickID instance)
{
    const auto found = std::find_if(m_controllers.begin(), m_controllers.end(), [instance](SDL_GameController* controller) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) == instance;
    });
    if (found == m_controllers.end())
        return;
    // Erasing the pointer alone would leave the SDL handle open, so it is closed first.
    SDL_GameControllerClose(*found);
    m_controllers.erase(found);
}

SDL_GameController* GameControllers::FirstWithRumble() const
{
    for (SDL_GameController* controller : m_controllers) {
        if (SDL_GameControllerHasRumble(controller))
            return controller;
    }
    return nullptr;
}

} // namespace pixelora
