#pragma once

#include "ConsoleControl.h"

#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>

#include <optional>
#include <vector>

namespace pixelora {

// Things a key does to the window rather than to the console.
enum class WindowAction {
    None,
    ToggleFullscreen,
    ToggleHelp,
};

struct KeyBinding {
    SDL_Keycode keycode;
    const char* keyLabel;
    ConsoleControl control;
    WindowAction action { WindowAction::None };
    const char* description;
    // What it does while a menu or card is on top: only this key, which moves, chooses or goes
    // back (so Enter there is not also start/pause for the game under the menu).
    std::optional<Key> menuKey {};
};

struct ControllerBinding {
    SDL_GameControllerButton button;
    const char* buttonLabel;
    ConsoleControl control;
    const char* description;
    std::optional<Key> menuKey {};
};

// The keyboard and game-controller bindings: one table each, shown in the help overlay and the
// README. A bound key raises the same console-button events as the on-screen button; the arrows
// and the fire keys also reach the games' own keyboard reads.
class KeyBindings {
public:
    static const std::vector<KeyBinding>& Keyboard();
    static const std::vector<ControllerBinding>& Controller();

    // Alt+Enter is the fullscreen toggle, not the start button.
    static const KeyBinding* FindKey(SDL_Keycode keycode, Uint16 modifiers);
    static const ControllerBinding* FindControllerButton(SDL_GameControllerButton button);
    // The left stick as directions: the console control for a stick direction.
    static ConsoleControl StickDirection(bool horizontal, bool positive);
    // The control a binding holds now: its menu key while a menu is on top, else its control.
    static ConsoleControl ControlFor(const ConsoleControl& control, std::optional<Key> menuKey, bool menuOnTop);
};

} // namespace pixelora
