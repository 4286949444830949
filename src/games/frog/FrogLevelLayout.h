#pragma once

namespace pixelora {

// The river of one level: how many lanes, how many of them hold one, two or three crocodiles,
// and the row of the far bank (one lane-step above the top lane).
struct FrogLevelLayout {
    static constexpr int firstLevel { 1 };
    static constexpr int lastLevel { 10 };
    // One river-side picture serves two levels: 1-2, 3-4, ... 9-10.
    static constexpr int riverSideCount { 5 };
    // The most lanes of each kind any level asks for; the template lists must hold as many,
    // since a layout never uses one template twice.
    static constexpr int mostOneCrocodileLanes { 3 };
    static constexpr int mostTwoCrocodileLanes { 5 };
    static constexpr int mostThreeCrocodileLanes { 2 };

    int lanes { 0 };
    int oneCrocodile { 0 };
    int twoCrocodile { 0 };
    int threeCrocodile { 0 };
    int farBankRow { 0 };

    // Levels outside 1 to 10 take the nearest one.
    static FrogLevelLayout OfLevel(int level);
    // Lane k lies on row 2k + 2.
    static constexpr int LaneRow(int lane) { return 2 * lane + 2; }
    static int RiverSideIndex(int level);
};

} // namespace pixelora
