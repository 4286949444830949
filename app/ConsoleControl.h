#pragma once

#include "core/Keyboard.h"

#include <optional>
#include <string>

namespace pixelora {

// What one physical control (a key, a controller button, a finger on a console button) holds:
// a console button, a keyboard key the games read directly, or both.
struct ConsoleControl {
    std::string button;
    std::optional<Key> key;

    bool operator==(const ConsoleControl&) const = default;
};

} // namespace pixelora
