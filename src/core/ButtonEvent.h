#pragma once

#include <cstddef>
#include <string_view>

namespace pixelora {

// The ten routed events of the direction buttons and the rotate/fire button.
enum class ButtonEvent {
    StartMoveRight,
    EndMoveRight,
    StartMoveLeft,
    EndMoveLeft,
    StartMoveUp,
    EndMoveUp,
    StartMoveDown,
    EndMoveDown,
    StartEnter,
    EndEnter,
};

constexpr std::size_t buttonEventCount { 10 };

constexpr bool IsPressEvent(ButtonEvent event) { return static_cast<int>(event) % 2 == 0; }

std::string_view ToString(ButtonEvent event);

} // namespace pixelora
