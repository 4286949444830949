#pragma once

#include <string_view>

namespace pixelora {

// The move command the buttons give the gun (the same values in both shooting games).
enum class GunMoveStatus {
    Idle = 0,
    MoveLeft = 1,
    MoveRight = 2,
    EndMoveHorizontal = 5,
};

// The fire command the buttons give the gun.
enum class GunFireStatus {
    Idle = 0,
    StartFire = 1,
    EndFire = 2,
};

constexpr std::string_view ToString(GunMoveStatus status)
{
    switch (status) {
    case GunMoveStatus::Idle: return "Idle";
    case GunMoveStatus::MoveLeft: return "MoveLeft";
    case GunMoveStatus::MoveRight: return "MoveRight";
    case GunMoveStatus::EndMoveHorizontal: return "EndMoveHorizontal";
    }
    return "Idle";
}

constexpr std::string_view ToString(GunFireStatus status)
{
    switch (status) {
    case GunFireStatus::Idle: return "Idle";
    case GunFireStatus::StartFire: return "StartFire";
    case GunFireStatus::EndFire: return "EndFire";
    }
    return "Idle";
}

} // namespace pixelora
