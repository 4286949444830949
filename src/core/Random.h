#pragma once

#include <cstdint>

namespace pixelora {

// The one seedable random source of the game. Same seed, same inputs: same game.
class Random {
public:
    static void Seed(std::uint64_t seed);
    // A whole number from a to b - 1 (a when b <= a).
    static int Range(int a, int b);
    // A real number from a to b, both ends possible.
    static float Range(float a, float b);

private:
    static std::uint64_t Next();
};

} // namespace pixelora
