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
    // The first controller that can rumble, or nullptr.
    SDL_GameController* FirstWithRumble() const;

private:
    std::vector<SDL_GameController*> m_controllers;
};

} // namespace pixelora
