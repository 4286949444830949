#pragma once

#include <cstdint>

namespace pixelora {

// Vibration strengths in milliseconds.
struct Constant {
    static constexpr std::int64_t lightImpact { 1 };
    static constexpr std::int64_t mediumImpact { 25 };
    static constexpr std::int64_t heavyImpact { 35 };
};

} // namespace pixelora
