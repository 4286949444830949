#pragma once

#include <cstddef>
#include <string_view>

namespace pixelora {

// Which tank of a wave: the player's (also the horizontal tank of the boss fight) or an enemy
// slot. It indexes the table of tank positions.
enum class TankType {
    Player = 0,
    Enemy1 = 1,
    Enemy2 = 2,
    Enemy3 = 3,
    Enemy4 = 4,
};

constexpr std::size_t tankTypeCount { 5 };

constexpr std::size_t SlotOf(TankType type) { return static_cast<std::size_t>(type); }
constexpr TankType EnemyOfSlot(std::size_t slot) { return static_cast<TankType>(slot); }

constexpr std::string_view ToString(TankType type)
{
    switch (type) {
    case TankType::Player: return "Player";
    case TankType::Enemy1: return "Enemy1";
    case TankType::Enemy2: return "Enemy2";
    case TankType::Enemy3: return "Enemy3";
    case TankType::Enemy4: return "Enemy4";
    }
    return "Player";
}

} // namespace pixelora
