/*
 * Holds the keyboard and controller tables and the lookups over them. FindKey and
 * FindControllerButton return pointers into static data, or nullptr for an unbound input.
 * ControlFor then narrows a binding to its menu key when a menu is on top, and the resulting
 * control has the form InputRouter takes.
 */
#include "KeyBindings.h"

namespace pixelora {

namespace {

ConsoleControl Button(const char* name) { return { name, std::nullopt }; }
ConsoleControl ButtonAndKey(const char* name, Key key) { return { name, key }; }
// InputRouter takes an empty name as no button and an empty optional as no key, so this control
// raises a key event alone.
ConsoleControl KeyOnly(Key key) { return { "", key }; }
ConsoleControl Nothing() { return { "", std::nullopt }; }

} // namespace

const std::vector<KeyBinding>& KeyBindings::Keyboard()
{
    // Built on the first call and kept for the program's life, so pointers to its rows stay valid.
    // Rows that end after the description have no menu key. Several rows may share a control, as
    // Space and B do; InputRouter counts them as two holders of one button.
    static const std::vector<KeyBinding> table {
        { SDLK_LEFT, "Left", ButtonAndKey("left", Key::Left), WindowAction::None, "left", Key::Left },
        { SDLK_RIGHT, "Right", ButtonAndKey("right", Key::Right), WindowAction::None, "right", Key::Right },
        { SDLK_UP, "Up", ButtonAndKey("up", Key::Up), WindowAction::None, "up", Key::Up },
        { SDLK_DOWN, "Down", ButtonAndKey("down", Key::Down), WindowAction::None, "down", Key::Down },
        { SDLK_SPACE, "Space", ButtonAndKey("fire", Key::B), WindowAction::None, "rotate / fire", Key::B },
        { SDLK_b, "B", ButtonAndKey("fire", Key::B), WindowAction::None, "rotate / fire", Key::B },
        { SDLK_RETURN, "Enter", Button("start"), WindowAction::None, "start / pause", Key::Enter },
        { SDLK_KP_ENTER, "Keypad Enter", Button("start"), WindowAction::None, "start / pause", Key::Enter },
        { SDLK_ESCAPE, "Escape", KeyOnly(Key::Escape), WindowAction::None, "back (closes a menu)", Key::Escape },
        { SDLK_BACKSPACE, "Backspace", Button("exit"), WindowAction::None, "exit button" },
        { SDLK_l, "L", Button("level"), WindowAction::None, "level" },
        { SDLK_s, "S", Button("speed"), WindowAction::None, "speed" },
        { SDLK_n, "N", Button("next"), WindowAction::None, "next game" },
        { SDLK_PAGEDOWN, "Page Down", Button("next"), WindowAction::None, "next game" },
        { SDLK_p, "P", Button("prev"), WindowAction::None, "previous game" },
        { SDLK_PAGEUP, "Page Up", Button("prev"), WindowAction::None, "previous game" },
        { SDLK_m, "M", Button("sound"), WindowAction::None, "sound on / off" },
        { SDLK_o, "O", Button("settings"), WindowAction::None, "settings" },
        { SDLK_h, "H", Nothing(), WindowAction::ToggleHelp, "this help" },
        { SDLK_F1, "F1", Nothing(), WindowAction::ToggleHelp, "this help" },
        { SDLK_F11, "F11", Nothing(), WindowAction::ToggleFullscreen, "fullscreen" },
    };
    return table;
}

const std::vector<ControllerBinding>& KeyBindings::Controller()
{
    // A sends the fire button and Key::B in a game but only Key::B in a menu, while Back sends
    // Escape in both.
    static const std::vector<ControllerBinding> table {
        { SDL_CONTROLLER_BUTTON_DPAD_LEFT, "D-pad left", ButtonAndKey("left", Key::Left), "left", Key::Left },
        { SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "D-pad right", ButtonAndKey("right", Key::Right), "right", Key::Right },
        { SDL_CONTROLLER_BUTTON_DPAD_UP, "D-pad up", ButtonAndKey("up", Key::Up), "up", Key::Up },
        { SDL_CONTROLLER_BUTTON_DPAD_DOWN, "D-pad down", ButtonAndKey("down", Key::Down), "down", Key::Down },
        { SDL_CONTROLLER_BUTTON_A, "A", ButtonAndKey("fire", Key::B), "rotate / fire; chooses in a menu", Key::B },
        { SDL_CONTROLLER_BUTTON_START, "Start", Button("start"), "start / pause", Key::Enter },
        { SDL_CONTROLLER_BUTTON_BACK, "Back", KeyOnly(Key::Escape), "back / exit", Key::Escape },
        { SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "Left shoulder", Button("prev"), "previous game" },
        { SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "Right shoulder", Button("next"), "next game" },
        { SDL_CONTROLLER_BUTTON_X, "X", Button("level"), "level" },
        { SDL_CONTROLLER_BUTTON_Y, "Y", Button("speed"), "speed" },
    };
    return table;
}

const KeyBinding* KeyBindings::FindKey(SDL_Keycode keycode, Uint16 modifiers)
{
    // Tested before the table, whose Enter rows would otherwise match and press start. KMOD_ALT
    // covers the left and right Alt keys, so either one is enough.
    if ((keycode == SDLK_RETURN || keycode == SDLK_KP_ENTER) && (modifiers & KMOD_ALT) != 0) {
        // Static, so the returned pointer stays valid. Its keycode is SDLK_RETURN even when the
        // keypad's Enter was pressed.
        static const KeyBinding altEnter { SDLK_RETURN, "Alt+Enter", Nothing(), WindowAction::ToggleFullscreen, "fullscreen" };
        return &altEnter;
    }
    for (const KeyBinding& binding : Keyboard()) {
        if (binding.keycode == keycode)
            return &binding;
    }
    return nullptr;
}

const ControllerBinding* KeyBindings::FindControllerButton(SDL_GameControllerButton button)
{
    for (const ControllerBinding& binding : Controller()) {
        if (binding.button == button)
            return &binding;
    }
    return nullptr;
}

ConsoleControl KeyBindings::ControlFor(const ConsoleControl& control, std::optional<Key> menuKey, bool menuOnTop)
{
    // Both conditions must hold. With a menu on top, Enter becomes Key::Enter without the start
    // button, but L has no menu key and still presses level.
    return menuOnTop && menuKey ? KeyOnly(*menuKey) : control;
}

ConsoleControl KeyBindings::StickDirection(bool horizontal, bool positive)
{
    // Positive means right or down, as on SDL's stick axes, where y grows downwards. The controls
    // equal those of the arrow keys and the D-pad, so a stick and a key held the same way count as
    // two holders of one button.
    if (horizontal)
        return positive ? ButtonAndKey("right", Key::Right) : ButtonAndKey("left", Key::Left);
    return positive ? ButtonAndKey("down", Key::Down) : ButtonAndKey("up", Key::Up);
}

} // namespace pixelora
