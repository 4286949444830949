/*
 * Looks up a level's river in a fixed table, clamping first so that level 0 reads as 1 and 12 as
 * 10.
 */
#include "games/frog/FrogLevelLayout.h"

#include <algorithm>
#include <array>

namespace pixelora {

namespace {

// lanes, one-, two- and three-crocodile lanes; the far bank follows from the lanes.
constexpr std::array<std::array<int, 4>, 10> mixOfLevel { {
    { 4, 3, 1, 0 },
    { 4, 2, 2, 0 },
    { 5, 3, 2, 0 },
    { 5, 2, 3, 0 },
    { 6, 3, 3, 0 },
    { 6, 2, 4, 0 },
    { 7, 3, 4, 0 },
    { 7, 2, 5, 0 },
    { 8, 3, 4, 1 },
    { 8, 2, 4, 2 },
} };

int ClampedLevel(int level) { return std::clamp(level, FrogLevelLayout::firstLevel, FrogLevelLayout::lastLevel); }

} // namespace

FrogLevelLayout FrogLevelLayout::OfLevel(int level)
{
    const auto& mix = mixOfLevel[static_cast<std::size_t>(ClampedLevel(level) - firstLevel)];
    // Lanes count from 0, so the lane count serves as the index one past the top: 4 lanes fill
    // rows 2 to 8 and the bank is row 10.
    return { .lanes = mix[0],
        .oneCrocodile = mix[1],
        .twoCrocodile = mix[2],
        .threeCrocodile = mix[3],
        .farBankRow = LaneRow(mix[0]) };
}

// Whole-number division pairs the levels: 1 and 2 give 0, 9 and 10 give 4.
int FrogLevelLayout::RiverSideIndex(int level) { return (ClampedLevel(level) - firstLevel) / 2; }

} // namespace pixelora
