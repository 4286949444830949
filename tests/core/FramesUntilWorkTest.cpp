/*
 * Checks the number of frames World::FramesUntilWork foretells before something has to be done.
 * One test goes through a table of single causes and mixtures of them, where the soonest cause
 * must win and the given limit caps the answer. The other starts real waits, runs the world and
 * compares the frame in which the routine goes on with the foretold one. The helpers above the
 * tests supply a handler with a chosen forecast and routines that wait for time, for a condition
 * or for the next frame.
 */
#include "core/World.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace pixelora {
namespace {

// Both the furthest look ahead and the answer when nothing is due within it, so a result of 120
// does not mean that work comes in frame 120.
constexpr std::uint64_t limit { 120 };

// A handler that says when it acts next, and counts its runs.
class Foretelling : public Object {
public:
    // The forecast is a fixed number that does not count down: built with 7, the object still
    // answers 7 after the first frame.
    explicit Foretelling(std::uint64_t frames)
        : Object("foretelling")
        , foretold(frames)
    {
        EnableUpdate();
    }
    void Update() override { ++runs; }
    std::uint64_t FramesUntilUpdateActs() const override { return foretold; }

    std::uint64_t foretold;
    int runs { 0 };
};

Routine WaitSecondsThenMark(float seconds, std::uint64_t* resumedIn)
{
    // The frame number is stored only once the wait is over, so until then the caller's variable
    // keeps its starting value.
    co_await WaitSeconds(seconds);
    *resumedIn = World::Current().Clock().FrameCount();
}

Routine WaitForever(bool* ready)
{
    // The world cannot know when a condition will turn true, so it has to be tried each frame and
    // the forecast is 1.
    co_await WaitUntil([ready] { return *ready; });
}

Routine NextFrameForever()
{
    for (;;)
        co_await NextFrame();
}

TEST(FramesUntilWork, TheSoonestOfInputHandlersAndRoutinesDecides)
{
    // Static, so that the lambdas in the table can use them without a capture and the routines'
    // pointers stay valid.
    static bool never = false;
    static std::uint64_t ignored = 0;
    struct Case {
        const char* what;
        // Before the first frame (objects start in it), and after it.
        std::function<void(World&)> arrange;
        std::function<void(World&)> then;
        std::uint64_t expected;
    };
    const auto none = [](World&) { };
    const Case cases[] = {
        { "nothing at all", none, none, limit },
        { "an input event queued", none, [](World& world) { world.QueueInput([] { }); }, 1 },
        { "a handler that acts every frame", [](World& world) { world.Create<Object>()->EnableUpdate(); }, none, 1 },
        { "a handler that acts in 7 frames", [](World& world) { world.Create<Foretelling>(7); }, none, 7 },
        { "the sooner of two handlers", [](World& world) {
              // The order of creation must not matter: the sooner handler is made second and still
              // decides.
              world.Create<Foretelling>(40);
              world.Create<Foretelling>(9); }, none, 9 },
        { "a handler with nothing to do until told", [](World& world) { world.Create<Foretelling>(Object::noFrameSoon); }, none, limit },
        { "a handler switched off", [](World& world) { world.Create<Foretelling>(1); },
              [](World& world) { world.Roots().back()->DisableUpdate(); }, limit },
        { "a handler on an inactive object", [](World& world) { world.Create<Foretelling>(1)->SetActive(false); }, none, limit },
        { "an object made between frames, not started yet", none, [](World& world) { world.Create<Foretelling>(50); }, 1 },
        { "a routine waiting for the next frame", [](World& world) { world.Create<Object>()->StartRoutine(NextFrameForever()); }, none, 1 },
        { "a routine waiting on a condition", [](World& world) { world.Create<Object>()->StartRoutine(WaitForever(&never)); }, none, 1 },
        // Begun in frame 0, a 0.5 s wait ends in frame 30: 29 frames after the first.
        { "a routine waiting 0.5 s", [](World& world) { world.Create<Object>()->StartRoutine(WaitSecondsThenMark(0.5f, &ignored)); },
              none, 29 },
        { "a routine waiting 0.5 s and a handler acting in 10 frames", [](World& world) {
              // The wait alone would give 29, so the handler's 10 is the smaller and wins.
              world.Create<Object>()->StartRoutine(WaitSecondsThenMark(0.5f, &ignored));
              world.Create<Foretelling>(10); }, none, 10 },
        { "a routine waiting 0.5 s while the clock is stopped", [](World& world) {
              // The same wait gave 29 with the clock running. Stopped, it cannot end, so only the
              // limit is left.
              world.Create<Object>()->StartRoutine(WaitSecondsThenMark(0.5f, &ignored)); },
              [](World& world) { world.Clock().SetTimeScale(0.0f); }, limit },
        { "a routine waiting 10 s, beyond the limit", [](World& world) {
              // At 60 frames a second this wait takes about 600 frames, far past the limit of 120.
              world.Create<Object>()->StartRoutine(WaitSecondsThenMark(10.0f, &ignored)); }, none, limit },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        World world;
        test.arrange(world);
        world.RunFrame();
        test.then(world);
        EXPECT_EQ(world.FramesUntilWork(limit), test.expected);
        // With a limit of 1 each case must answer 1, since the result is capped by the limit and
        // is never 0 here.
        EXPECT_EQ(world.FramesUntilWork(1), 1u);
    }
}

TEST(FramesUntilWork, AForetoldWaitForSecondsEndsInExactlyThatFrame)
{
    // Waits that are whole frames, just over or under them, and float values that are not what
    // they say: the frame foreseen is the frame the routine goes on in, never one later or sooner.
    for (const float seconds : { 0.0001f, 1.0f / 60.0f, 0.1f, 0.2f, 0.25f, 0.3f, 0.35f, 0.5f, 0.7f, 1.0f, 1.05f, 1.9f }) {
        // The longest wait, 1.9 s, is about 114 frames and so stays below the limit: a capped
        // answer cannot pass for a forecast.
        SCOPED_TRACE(seconds);
        World world;
        // One frame is run first, so a routine can only go on in a later frame and 0 can stand for
        // "not yet" in resumedIn.
        world.RunFrame();
        std::uint64_t resumedIn = 0;
        world.Create<Object>()->StartRoutine(WaitSecondsThenMark(seconds, &resumedIn));
        const std::uint64_t frames = world.FramesUntilWork(limit);
        const std::uint64_t expected = world.Clock().FrameCount() + frames;
        // Runs up to five frames past the forecast, so a wait that ends a little late is reported
        // with its real frame. One that has not ended by then leaves 0, which fails as well.
        while (resumedIn == 0 && world.Clock().FrameCount() < expected + 5)
            world.RunFrame();
        EXPECT_EQ(resumedIn, expected);
    }
}

} // namespace
} // namespace pixelora
