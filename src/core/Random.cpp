/*
 * Produces the game's random numbers from one shared four-word state that each draw advances, so
 * results depend on the seed and on the order and number of draws.
 */
#include "core/Random.h"

namespace pixelora {

namespace {

// xoshiro256** seeded through splitmix64: small, fast and the same on every platform.
std::uint64_t stateWords[4] { 1, 2, 3, 4 };

std::uint64_t SplitMix(std::uint64_t& value)
{
    // The caller's value moves on with each call, which gives the four state words different
    // inputs even for seed 0.
    std::uint64_t result = (value += 0x9E3779B97F4A7C15ull);
    result = (result ^ (result >> 30)) * 0xBF58476D1CE4E5B9ull;
    result = (result ^ (result >> 27)) * 0x94D049BB133111EBull;
    return result ^ (result >> 31);
}

// Bits must be from 1 to 63, since shifting a 64-bit value by 64 is undefined.
std::uint64_t RotateLeft(std::uint64_t value, int bits) { return (value << bits) | (value >> (64 - bits)); }

struct DefaultSeed {
    DefaultSeed() { Random::Seed(1); }
} defaultSeed;

} // namespace

void Random::Seed(std::uint64_t seed)
{
    std::uint64_t mix = seed;
    for (auto& word : stateWords)
        word = SplitMix(mix);
}

std::uint64_t Random::Next()
{
    const std::uint64_t result = RotateLeft(stateWords[1] * 5, 7) * 9;
    const std::uint64_t shifted = stateWords[1] << 17;
    stateWords[2] ^= stateWords[0];
    stateWords[3] ^= stateWords[1];
    stateWords[1] ^= stateWords[2];
    stateWords[0] ^= stateWords[3];
    stateWords[2] ^= shifted;
    stateWords[3] = RotateLeft(stateWords[3], 45);
    return result;
}

int Random::Range(int a, int b)
{
    // An empty range returns without drawing, so it leaves the sequence as it was.
    if (b <= a)
        return a;
    // Widened before subtracting, as b - a can overflow an int. For Range(3, 7) the span is 4, and
    // a draw of 10 gives 3 + 2 = 5.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    return static_cast<int>(a + static_cast<std::int64_t>(Next() % span));
}

float Random::Range(float a, float b)
{
    // 24 bits fill a float's mantissa; dividing by 2^24 - 1 lets both ends occur.
    const float unit = static_cast<float>(Next() >> 40) / 16777215.0f;
    return a + (b - a) * unit;
}

} // namespace pixelora
