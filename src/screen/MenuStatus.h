#pragma once

#include <cstdint>
#include <string_view>

namespace pixelora {

// Which screen is up: a game or a menu after it (None), the logo, or the game selection.
enum class MenuStatus : std::int32_t {
    None = 0,
    ShowingLogo = 1,
    SelectingGame = 2,
};

constexpr std::string_view ToString(MenuStatus status)
{
    switch (status) {
    case MenuStatus::ShowingLogo:
        return "ShowingLogo";
    case MenuStatus::SelectingGame:
        return "SelectingGame";
    case MenuStatus::None:
        break;
    }
    return "None";
}

} // namespace pixelora
