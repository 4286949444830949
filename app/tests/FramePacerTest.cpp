#include "AppOptions.h"
#include "FramePacer.h"

#include <gtest/gtest.h>

#include <sstream>

namespace pixelora {
namespace {

using namespace std::chrono_literals;

TEST(FramePacer, StepsFollowAbsoluteDeadlinesWithoutDrift)
{
    FramePacer pacer(60);
    const auto start = FramePacer::Clock::time_point {} + 10s;
    pacer.Start(start);
    EXPECT_EQ(pacer.StepsDue(start + 16ms), 0);
    EXPECT_EQ(pacer.StepsDue(start + 17ms), 1);
    EXPECT_EQ(pacer.StepsDue(start + 17ms), 0);
    // One step per deadline, however late within it the loop wakes: 60 steps in a second.
    int steps = 1;
    for (int millisecond = 18; millisecond <= 1000; ++millisecond)
        steps += pacer.StepsDue(start + std::chrono::milliseconds(millisecond));
    EXPECT_EQ(steps, 60);
    EXPECT_EQ(pacer.NextDeadline(), start + 61 * 1'000'000'000ns / 60);
    // Two steps ahead: waking then finds both due.
    EXPECT_EQ(pacer.NextDeadline(2), start + 62 * 1'000'000'000ns / 60);
    EXPECT_EQ(pacer.StepsDue(pacer.NextDeadline(2)), 2);
}

TEST(FramePacer, AfterAStallOnlyAFewStepsCatchUpAndTheRestIsDropped)
{
    FramePacer pacer(60, 3);
    const auto start = FramePacer::Clock::time_point {} + 10s;
    pacer.Start(start);
    EXPECT_EQ(pacer.StepsDue(start + 50ms), 3); // three deadlines passed: all run
    EXPECT_EQ(pacer.StepsDue(start + 2s), 4);   // two seconds lost: one step and three more
    EXPECT_EQ(pacer.StepsDue(start + 2s + 10ms), 0);
    EXPECT_EQ(pacer.StepsDue(start + 2s + 17ms), 1);
}

TEST(FramePacer, AfterASleepPlannedForManyStepsEveryOneOfThemRuns)
{
    FramePacer pacer(60, 3);
    const auto start = FramePacer::Clock::time_point {} + 10s;
    pacer.Start(start);
    // Slept until the 30th deadline (and woke a little late): all 30 run, none is dropped, and
    // the deadlines after them keep their times.
    EXPECT_EQ(pacer.StepsDue(pacer.NextDeadline(30) + 2ms, 30), 30);
    EXPECT_EQ(pacer.NextDeadline(), start + 31 * 1'000'000'000ns / 60);
    // Woken early (input) after 12 of them: those 12, then the rest at their times.
    EXPECT_EQ(pacer.StepsDue(pacer.NextDeadline(12), 30), 12);
    EXPECT_EQ(pacer.StepsDue(pacer.NextDeadline(18), 18), 18);
    EXPECT_EQ(pacer.NextDeadline(), start + 61 * 1'000'000'000ns / 60);
    // Late beyond the plan and its catch-up: a stall, as without a plan.
    EXPECT_EQ(pacer.StepsDue(pacer.NextDeadline() + 2s, 30), 33);
    EXPECT_EQ(pacer.StepsDue(pacer.NextDeadline() - 1ms, 30), 0);
}

TEST(AppOptions, CommandLines)
{
    std::ostringstream err;
    const auto shot = AppOptions::Parse({ "--screenshot", "a.png", "--frames", "30", "--window-size", "360x640",
                                           "--seed", "5", "--set", "ads=none", "script.txt" },
        err);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->screenshotFile, "a.png");
    EXPECT_EQ(shot->screenshotFrames, 30);
    EXPECT_EQ(shot->windowWidth, 360);
    EXPECT_EQ(shot->windowHeight, 640);
    EXPECT_EQ(shot->seed, 5u);
    EXPECT_EQ(shot->script, "script.txt");
    ASSERT_EQ(shot->settings.size(), 1u);
    EXPECT_EQ(shot->settings[0].second, "none");

    for (const std::vector<std::string>& wrong : std::vector<std::vector<std::string>> { { "--screenshot", "a.png" },
             { "--frames", "3" }, { "script.txt" }, { "--seed", "-1" }, { "--window-size", "10x10" }, { "--set", "=x" },
             { "--record" }, { "--record", "r.txt", "--screenshot", "a.png", "--frames", "1" }, { "--jump" } }) {
        EXPECT_FALSE(AppOptions::Parse(wrong, err)) << wrong[0];
    }
}

} // namespace
} // namespace pixelora
