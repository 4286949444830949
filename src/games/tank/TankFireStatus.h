#pragma once

#include <string_view>

namespace pixelora {

// The fire command the buttons give a player tank.
enum class TankFireStatus {
    Idle = 0,
    StartFire = 1,
    EndFire = 2,
};

constexpr std::string_view ToString(TankFireStatus status)
{
    switch (status) {
    case TankFireStatus::Idle: return "Idle";
    case TankFireStatus::StartFire: return "StartFire";
    case TankFireStatus::EndFire: return "EndFire";
    }
    return "Idle";
}

} // namespace pixelora
