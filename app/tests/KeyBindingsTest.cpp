/*
 * Looks up the binding of a key or controller button, sends its control through an InputRouter and
 * compares what reaches a recording sink with the expected words. A control is an on-screen button
 * name and an optional game key, and either may be absent; ControlFor turns a binding's control
 * into the one that applies while a menu is open. The router tells its sources apart by a number
 * the caller gives, so the last tests drive it with several sources at once.
 */
#include "InputRouter.h"
#include "KeyBindings.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pixelora {
namespace {

// Collects what reaches the console, one line per event, in the sim's words.
class EventLog final : public ConsoleInputSink {
public:
    void PressButton(const std::string& button) override { lines.push_back("press " + button); }
    void ReleaseButton(const std::string& button) override { lines.push_back("release " + button); }
    void KeyEvent(Key key, bool down) override
    {
        // Looked up by the enumerator's number, so the order has to follow that of Key, and a key
        // appended there needs a word here or the index runs past the array.
        static const char* names[] = { "left", "right", "up", "down", "b", "escape", "enter" };
        lines.push_back(std::string(down ? "key down " : "key up ") + names[static_cast<int>(key)]);
    }
    void Click(const std::string& element) override { lines.push_back("click " + element); }
    std::vector<std::string> lines;
};

// One row of the table: a key with its modifiers, the lines expected when it goes down and when it
// comes up, and its window action. The rows with an action expect no lines, as such a key sends
// nothing to the console.
struct KeyCase {
    SDL_Keycode keycode;
    Uint16 modifiers;
    std::vector<std::string> onPress;
    std::vector<std::string> onRelease;
    WindowAction action;
};

TEST(KeyBindings, EachBoundKeyRaisesTheOnScreenButtonAndTheGamesKey)
{
    // Return stands here twice: alone it presses start, with the left Alt it toggles fullscreen,
    // so the lookup must weigh the modifiers too. Escape raises a key but no on-screen button.
    const std::vector<KeyCase> cases {
        { SDLK_LEFT, 0, { "press left", "key down left" }, { "release left", "key up left" }, WindowAction::None },
        { SDLK_RIGHT, 0, { "press right", "key down right" }, { "release right", "key up right" }, WindowAction::None },
        { SDLK_UP, 0, { "press up", "key down up" }, { "release up", "key up up" }, WindowAction::None },
        { SDLK_DOWN, 0, { "press down", "key down down" }, { "release down", "key up down" }, WindowAction::None },
        { SDLK_SPACE, 0, { "press fire", "key down b" }, { "release fire", "key up b" }, WindowAction::None },
        { SDLK_b, 0, { "press fire", "key down b" }, { "release fire", "key up b" }, WindowAction::None },
        { SDLK_RETURN, 0, { "press start" }, { "release start" }, WindowAction::None },
        { SDLK_KP_ENTER, 0, { "press start" }, { "release start" }, WindowAction::None },
        { SDLK_ESCAPE, 0, { "key down escape" }, { "key up escape" }, WindowAction::None },
        { SDLK_BACKSPACE, 0, { "press exit" }, { "release exit" }, WindowAction::None },
        { SDLK_l, 0, { "press level" }, { "release level" }, WindowAction::None },
        { SDLK_s, 0, { "press speed" }, { "release speed" }, WindowAction::None },
        { SDLK_n, 0, { "press next" }, { "release next" }, WindowAction::None },
        { SDLK_PAGEDOWN, 0, { "press next" }, { "release next" }, WindowAction::None },
        { SDLK_p, 0, { "press prev" }, { "release prev" }, WindowAction::None },
        { SDLK_PAGEUP, 0, { "press prev" }, { "release prev" }, WindowAction::None },
        { SDLK_m, 0, { "press sound" }, { "release sound" }, WindowAction::None },
        { SDLK_o, 0, { "press settings" }, { "release settings" }, WindowAction::None },
        { SDLK_h, 0, {}, {}, WindowAction::ToggleHelp },
        { SDLK_F1, 0, {}, {}, WindowAction::ToggleHelp },
        { SDLK_F11, 0, {}, {}, WindowAction::ToggleFullscreen },
        { SDLK_RETURN, KMOD_LALT, {}, {}, WindowAction::ToggleFullscreen },
    };
    for (const KeyCase& keyCase : cases) {
        SCOPED_TRACE(SDL_GetKeyName(keyCase.keycode));
        const KeyBinding* binding = KeyBindings::FindKey(keyCase.keycode, keyCase.modifiers);
        ASSERT_NE(binding, nullptr);
        EXPECT_EQ(binding->action, keyCase.action);
        // A fresh log and router for each row, so nothing still held from one row can swallow the
        // press of the next, as could happen with Space and B, which both press fire.
        EventLog log;
        InputRouter router(log);
        router.Press(1, binding->control);
        EXPECT_EQ(log.lines, keyCase.onPress);
        // Emptied so that the second comparison sees the release alone.
        log.lines.clear();
        router.Release(1);
        EXPECT_EQ(log.lines, keyCase.onRelease);
    }
    // An unbound key gives null, so a caller has to test the result before using it.
    EXPECT_EQ(KeyBindings::FindKey(SDLK_q, 0), nullptr);
}

// With a menu or card on top, the keys that move, choose and go back press only their key, so
// Enter there is not also start/pause for a game under the menu; the others keep their button.
TEST(KeyBindings, OverAMenuTheNavigationKeysAreOnlyKeys)
{
    // Each pair holds the control expected with a menu open. An empty name means no on-screen
    // button: Return, which presses start during a game, gives only the Enter key, while Backspace
    // stays exit and gains no key.
    const std::vector<std::pair<SDL_Keycode, ConsoleControl>> keys {
        { SDLK_LEFT, { "", Key::Left } },
        { SDLK_RIGHT, { "", Key::Right } },
        { SDLK_UP, { "", Key::Up } },
        { SDLK_DOWN, { "", Key::Down } },
        { SDLK_SPACE, { "", Key::B } },
        { SDLK_b, { "", Key::B } },
        { SDLK_RETURN, { "", Key::Enter } },
        { SDLK_KP_ENTER, { "", Key::Enter } },
        { SDLK_ESCAPE, { "", Key::Escape } },
        { SDLK_BACKSPACE, { "exit", std::nullopt } },
        { SDLK_m, { "sound", std::nullopt } },
        { SDLK_o, { "settings", std::nullopt } },
    };
    for (const auto& [keycode, control] : keys) {
        const KeyBinding* binding = KeyBindings::FindKey(keycode, 0);
        ASSERT_NE(binding, nullptr);
        // The same binding is asked for both states. With the flag set, a menu key replaces the
        // whole control, button included; with it clear, the control comes back as bound.
        EXPECT_EQ(KeyBindings::ControlFor(binding->control, binding->menuKey, true), control) << binding->keyLabel;
        EXPECT_EQ(KeyBindings::ControlFor(binding->control, binding->menuKey, false), binding->control) << binding->keyLabel;
    }
    // The controller follows the same rule: Start turns from the start button into the Enter key,
    // while X has no menu form and stays level.
    const std::vector<std::pair<SDL_GameControllerButton, ConsoleControl>> buttons {
        { SDL_CONTROLLER_BUTTON_DPAD_DOWN, { "", Key::Down } },
        { SDL_CONTROLLER_BUTTON_A, { "", Key::B } },
        { SDL_CONTROLLER_BUTTON_START, { "", Key::Enter } },
        { SDL_CONTROLLER_BUTTON_BACK, { "", Key::Escape } },
        { SDL_CONTROLLER_BUTTON_X, { "level", std::nullopt } },
    };
    for (const auto& [button, control] : buttons) {
        const ControllerBinding* binding = KeyBindings::FindControllerButton(button);
        ASSERT_NE(binding, nullptr);
        EXPECT_EQ(KeyBindings::ControlFor(binding->control, binding->menuKey, true), control) << binding->buttonLabel;
    }
}

TEST(KeyBindings, ControllerButtonsAndStick)
{
    struct ControllerCase {
        SDL_GameControllerButton button;
        ConsoleControl control;
    };
    const std::vector<ControllerCase> cases {
        { SDL_CONTROLLER_BUTTON_DPAD_LEFT, { "left", Key::Left } },
        { SDL_CONTROLLER_BUTTON_DPAD_RIGHT, { "right", Key::Right } },
        { SDL_CONTROLLER_BUTTON_DPAD_UP, { "up", Key::Up } },
        { SDL_CONTROLLER_BUTTON_DPAD_DOWN, { "down", Key::Down } },
        { SDL_CONTROLLER_BUTTON_A, { "fire", Key::B } },
        { SDL_CONTROLLER_BUTTON_START, { "start", std::nullopt } },
        { SDL_CONTROLLER_BUTTON_BACK, { "", Key::Escape } },
        { SDL_CONTROLLER_BUTTON_LEFTSHOULDER, { "prev", std::nullopt } },
        { SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, { "next", std::nullopt } },
    };
    for (const ControllerCase& controllerCase : cases) {
        const ControllerBinding* binding = KeyBindings::FindControllerButton(controllerCase.button);
        ASSERT_NE(binding, nullptr) << controllerCase.button;
        EXPECT_EQ(binding->control, controllerCase.control) << binding->buttonLabel;
    }
    // The first argument picks the axis, true for the horizontal one, and the second the end of
    // it, true for right or down, which are the positive ends of SDL's stick axes.
    EXPECT_EQ(KeyBindings::StickDirection(true, false), (ConsoleControl { "left", Key::Left }));
    EXPECT_EQ(KeyBindings::StickDirection(true, true), (ConsoleControl { "right", Key::Right }));
    EXPECT_EQ(KeyBindings::StickDirection(false, false), (ConsoleControl { "up", Key::Up }));
    EXPECT_EQ(KeyBindings::StickDirection(false, true), (ConsoleControl { "down", Key::Down }));
}

TEST(InputRouter, AButtonHeldTwiceIsPressedOnceAndReleasedByTheLastHolder)
{
    EventLog log;
    InputRouter router(log);
    const ConsoleControl space = KeyBindings::FindKey(SDLK_SPACE, 0)->control;
    const ConsoleControl b = KeyBindings::FindKey(SDLK_b, 0)->control;
    router.Press(1, space);
    router.Press(1, space); // the key's auto-repeat
    router.Press(2, b);
    // This source holds the button without the key, so fire now has three holders and the B key
    // two.
    router.Press(3, { "fire", std::nullopt }); // the mouse on the on-screen button
    EXPECT_EQ(log.lines, (std::vector<std::string> { "press fire", "key down b" }));
    // Source 2 still holds both the button and the key after these two releases, so no line is
    // added. Its own release sends both, and releasing it once more finds nothing held and is
    // ignored.
    router.Release(1);
    router.Release(3);
    EXPECT_EQ(log.lines.size(), 2u);
    router.Release(2);
    router.Release(2);
    EXPECT_EQ(log.lines, (std::vector<std::string> { "press fire", "key down b", "release fire", "key up b" }));
}

TEST(InputRouter, ReleaseAllLetsGoOfEverything)
{
    EventLog log;
    InputRouter router(log);
    router.Press(1, { "left", Key::Left });
    router.Press(2, { "start", std::nullopt });
    router.ReleaseAll();
    EXPECT_FALSE(router.IsButtonHeld("left"));
    EXPECT_FALSE(router.IsButtonHeld("start"));
    // Left gives four lines, a press and a release each for the button and the key, and start
    // gives two, which makes six.
    EXPECT_EQ(log.lines.size(), 6u);
    EXPECT_EQ(log.lines.back(), "release start");
}

} // namespace
} // namespace pixelora
