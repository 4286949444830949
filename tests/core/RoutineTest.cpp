/*
 * Checks when a routine's steps run against the frames of a World: at the start, after a wait in
 * game time, on the next frame or at the end of one, and not at all once it is stopped or its
 * owner destroyed. The routines report through pointers to locals of the test, which must outlive
 * the frames run there. Frames last 1/60 s, so 0.1 s is 6 frames, and a negative time means not
 * resumed yet.
 */
#include "core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pixelora {
namespace {

struct RoutineTest : ::testing::Test {
    World world;
    Object* owner { world.Create<Object>("owner") };

    void RunFrames(int count)
    {
        for (int frame = 0; frame < count; ++frame)
            world.RunFrame();
    }
};

Routine WaitThenMark(float seconds, double* resumedAt)
{
    co_await WaitSeconds(seconds);
    *resumedAt = World::Current().Clock().Time();
}

TEST_F(RoutineTest, StartRunsTheFirstStepInsideTheCall)
{
    std::vector<std::string> steps;
    // The log comes in as a parameter because a coroutine keeps copies of its parameters, while
    // captures stay in the lambda object and die with it.
    auto routine = [](std::vector<std::string>* log) -> Routine {
        log->push_back("first");
        co_await NextFrame();
        log->push_back("second");
    };
    owner->StartRoutine(routine(&steps));
    EXPECT_EQ(steps, std::vector<std::string> { "first" });
    RunFrames(1);
    EXPECT_EQ(steps, (std::vector<std::string> { "first", "second" }));
}

TEST_F(RoutineTest, WaitPausedAfterPointFourSecondsResumesPointSixAfterTheResume)
{
    double resumedAt = -1.0;
    owner->StartRoutine(WaitThenMark(1.0f, &resumedAt));
    RunFrames(24); // 0.4 s
    world.Clock().SetTimeScale(0.0f);
    RunFrames(600); // 10 s of real time, no game time
    EXPECT_LT(resumedAt, 0.0);
    world.Clock().SetTimeScale(1.0f);
    RunFrames(35);
    EXPECT_LT(resumedAt, 0.0);
    RunFrames(1); // the 36th frame after the resume: 0.6 s
    EXPECT_NEAR(resumedAt, 1.0, 1e-9);
}

TEST_F(RoutineTest, WholeFrameWaitsEndInTheirFrame)
{
    struct Case {
        float seconds;
        int frames;
    };
    // 0.2f is slightly more than 0.2, yet its wait must end on frame 12 and not on a 13th.
    for (const Case& test : { Case { 0.0001f, 1 }, Case { 0.0125f, 1 }, Case { 0.2f, 12 }, Case { 0.5f, 30 },
             Case { 1.0f, 60 }, Case { 0.0f, 1 } }) {
        // The world is shared by the cases, so the time written depends on the ones before and
        // only its sign is checked. With 1 frame expected, the first check follows RunFrames(0)
        // and shows that even a wait of 0 s does not end inside StartRoutine.
        double resumedAt = -1.0;
        owner->StartRoutine(WaitThenMark(test.seconds, &resumedAt));
        RunFrames(test.frames - 1);
        EXPECT_LT(resumedAt, 0.0) << test.seconds;
        RunFrames(1);
        EXPECT_GE(resumedAt, 0.0) << test.seconds;
    }
}

TEST_F(RoutineTest, NextFrameWaitsGoOnWhileTheClockIsStopped)
{
    int frames = 0;
    auto counter = [](int* count) -> Routine {
        for (;;) {
            co_await NextFrame();
            ++*count;
        }
    };
    owner->StartRoutine(counter(&frames));
    world.Clock().SetTimeScale(0.0f);
    RunFrames(5);
    EXPECT_EQ(frames, 5);
}

Routine DestroyOwnerThenContinue(Object* self, int* stepsAfter)
{
    co_await NextFrame();
    World::Current().Destroy(self);
    // The step finishes safely: the object is dead but its memory lives until the frame ends.
    ++*stepsAfter;
    co_await NextFrame();
    ++*stepsAfter;
}

TEST_F(RoutineTest, RoutineThatDestroysItsOwnerFinishesItsStepAndStops)
{
    int stepsAfter = 0;
    const ObjectHandle<Object> handle = owner->Handle();
    owner->StartRoutine(DestroyOwnerThenContinue(owner, &stepsAfter));
    RunFrames(1);
    EXPECT_EQ(stepsAfter, 1);
    EXPECT_FALSE(handle.IsAlive());
    RunFrames(3);
    EXPECT_EQ(stepsAfter, 1);
    EXPECT_EQ(world.Routines().ActiveCount(), 0u);
}

// The first step runs inside StartRoutine, so the stop comes before that call has returned.
Routine StopAllFromInside(Object* self, int* steps)
{
    ++*steps;
    self->StopAllRoutines();
    co_await NextFrame();
    ++*steps;
}

TEST_F(RoutineTest, StopAllFromInsideARoutineStopsItAtItsNextWait)
{
    int steps = 0;
    double otherResumed = -1.0;
    owner->StartRoutine(WaitThenMark(0.1f, &otherResumed));
    owner->StartRoutine(StopAllFromInside(owner, &steps));
    RunFrames(20);
    EXPECT_EQ(steps, 1);
    EXPECT_LT(otherResumed, 0.0);
}

TEST_F(RoutineTest, StoppedOneByOneOrWithTheOwner)
{
    double first = -1.0;
    double second = -1.0;
    // Both waits are 6 frames long, so 10 frames are enough to tell the stopped routine from the
    // running one.
    RoutineHandle stopped = owner->StartRoutine(WaitThenMark(0.1f, &first));
    owner->StartRoutine(WaitThenMark(0.1f, &second));
    owner->StopRoutine(stopped);
    EXPECT_FALSE(stopped.IsRunning());
    RunFrames(10);
    EXPECT_LT(first, 0.0);
    EXPECT_GE(second, 0.0);

    double third = -1.0;
    owner->StartRoutine(WaitThenMark(0.1f, &third));
    world.Destroy(owner);
    RunFrames(10);
    EXPECT_LT(third, 0.0);
}

Routine Inner(std::vector<int>* log)
{
    log->push_back(1);
    co_await WaitSeconds(0.05f);
    log->push_back(2);
}

Routine Outer(std::vector<int>* log)
{
    // The inner routine takes its first step at once, so 1 is logged before StartRoutine returns;
    // its 0.05 s then lasts 3 frames.
    co_await WaitForRoutine(Inner(log));
    log->push_back(3);
}

TEST_F(RoutineTest, WaitForRoutineResumesWhenTheInnerOneEnds)
{
    std::vector<int> log;
    owner->StartRoutine(Outer(&log));
    EXPECT_EQ(log, std::vector<int> { 1 });
    RunFrames(2);
    EXPECT_EQ(log, std::vector<int> { 1 });
    RunFrames(1); // the inner wait ends and the outer routine goes on in the same frame
    EXPECT_EQ(log, (std::vector<int> { 1, 2, 3 }));
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrame)
{
    std::uint64_t resumedInFrame = 0;
    auto routine = [](std::uint64_t* frame) -> Routine {
        co_await NextFrame();
        co_await EndOfFrame();
        *frame = World::Current().Clock().FrameCount();
    };
    owner->StartRoutine(routine(&resumedInFrame));
    // A resume one frame late would leave the value at 0 here.
    RunFrames(1);
    EXPECT_EQ(resumedInFrame, 1u);
}

} // namespace
} // namespace pixelora
