/*
 * Turns a button event into its name by using the enumerator's value as an index, so the names
 * must keep the enum's order.
 */
#include "core/ButtonEvent.h"

#include <array>

namespace pixelora {

std::string_view ToString(ButtonEvent event)
{
    static constexpr std::array<std::string_view, buttonEventCount> names { "StartMoveRight", "EndMoveRight",
        "StartMoveLeft", "EndMoveLeft", "StartMoveUp", "EndMoveUp", "StartMoveDown", "EndMoveDown", "StartEnter",
        "EndEnter" };
    return names[static_cast<std::size_t>(event)];
}

} // namespace pixelora
