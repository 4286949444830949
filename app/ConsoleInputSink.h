#pragma once

#include "core/Keyboard.h"

#include <string>

namespace pixelora {

// Where the front end's input goes: the console's own button, key and click events, exactly the
// ones a pixelora-sim script can express, so a recorded game replays.
class ConsoleInputSink {
public:
    virtual ~ConsoleInputSink() = default;
    virtual void PressButton(const std::string& button) = 0;
    virtual void ReleaseButton(const std::string& button) = 0;
    virtual void KeyEvent(Key key, bool down) = 0;
    virtual void Click(const std::string& element) = 0;
};

} // namespace pixelora
