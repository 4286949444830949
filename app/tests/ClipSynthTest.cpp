#include "ClipSynth.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pixelora {
namespace {

TEST(ClipSynth, EveryClipOfTheSoundManagerIsMadeShortAndWithinRange)
{
    const ClipSynth synth(44100);
    for (const std::string& name : ClipSynth::ClipNames()) {
        const std::vector<float> samples = synth.Make(name);
        ASSERT_FALSE(samples.empty()) << name;
        EXPECT_LE(samples.size(), 44100u * 2) << name; // a console beep, not a song
        const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
        EXPECT_GE(*low, -1.0f) << name;
        EXPECT_LE(*high, 1.0f) << name;
        EXPECT_GT(*high - *low, 0.1f) << name; // audible
    }
    EXPECT_TRUE(synth.Make("noSuchClip").empty());
}

TEST(ClipSynth, TheFastDriveHumLoopsWithoutAClick)
{
    EXPECT_TRUE(ClipSynth::Loops("highSpeed"));
    EXPECT_FALSE(ClipSynth::Loops("land"));
    const std::vector<float> hum = ClipSynth(48000).Make("highSpeed");
    // A whole number of periods: the waveform repeats exactly, so the end runs on into the start.
    const std::size_t period = hum.size() / 45;
    ASSERT_EQ(hum.size() % 45, 0u);
    for (const std::size_t index : { std::size_t { 0 }, period / 3, period / 2, period - 1 })
        EXPECT_EQ(hum[index], hum[index + 44 * period]) << index;
}

} // namespace
} // namespace pixelora
