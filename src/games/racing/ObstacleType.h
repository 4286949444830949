#pragma once

#include <optional>
#include <string_view>

namespace pixelora {

// The shape class of a racing II obstacle; two obstacles in a row are never of the same class.
enum class ObstacleType {
    Type12 = 0,
    Type21 = 1,
    Type30 = 2,
    Type03 = 3,
};

constexpr std::string_view ToString(ObstacleType type)
{
    switch (type) {
    case ObstacleType::Type12: return "Type12";
    case ObstacleType::Type21: return "Type21";
    case ObstacleType::Type30: return "Type30";
    case ObstacleType::Type03: return "Type03";
    }
    return "Type12";
}

constexpr std::optional<ObstacleType> ObstacleTypeNamed(std::string_view name)
{
    for (const ObstacleType type : { ObstacleType::Type12, ObstacleType::Type21, ObstacleType::Type30, ObstacleType::Type03 }) {
        if (ToString(type) == name)
            return type;
    }
    return std::nullopt;
}

} // namespace pixelora
