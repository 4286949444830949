#pragma once

#include "ConsoleControl.h"
#include "ConsoleInputSink.h"

#include <cstdint>
#include <map>
#include <string>

namespace pixelora {

// Turns presses and releases of physical controls into console events. A console button or key
// held by several controls at once (the mouse and the arrow key) is pressed once and released
// when the last of them lets go, and a control's auto-repeat presses nothing again.
class InputRouter {
public:
    using SourceId = std::int64_t;

    explicit InputRouter(ConsoleInputSink& sink)
        : m_sink(sink)
    {
    }

    void Press(SourceId source, const ConsoleControl& control);
    void Release(SourceId source);
    // Focus lost: nothing stays held behind the player's back.
    void ReleaseAll();

    bool IsButtonHeld(const std::string& button) const;

private:
    ConsoleInputSink& m_sink;
    std::map<SourceId, ConsoleControl> m_held;
    std::map<std::string, int> m_buttonHolders;
    std::map<Key, int> m_keyHolders;
};

} // namespace pixelora
