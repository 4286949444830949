#pragma once

#include <SDL.h>

#include <vector>

namespace pixelora {

// The game controllers attached now; SDL's device events keep the list current (hot-plugging).
class GameControllers {
public:
    GameControllers() = default;
    ~GameControllers();
    GameControllers(const GameControllers&) = delete;
    GameControllers& operator=(const GameControllers&) = delete;

    void OpenAttached();
    void CloseAll();
    void Added(int deviceIndex);
    void Removed(SDL_JoystickID instance);
    // Joysticks of any kind attached, as counted when a device last came or went (SDL locks its
    // joystick list to count them, too dear for every frame).
    int JoysticksAttached() const { return m_joysticks; }
    // A joystick or controller came or went: counted again.
    void CountJoysticks();
    // The first controller that can rumble, or nullptr.
    SDL_GameController* FirstWithRumble() const;

private:
    std::vector<SDL_GameController*> m_controllers;
    int m_joysticks { 0 };
};

} // namespace pixelora
