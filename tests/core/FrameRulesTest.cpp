// The rules of one frame that the games rely on: a pause delivered as input takes the frame it
// arrives in, no wait ends while the clock is stopped, and what is created or destroyed during a
// frame behaves the same whoever made it.

#include "core/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pixelora {
namespace {

struct FrameRulesTest : ::testing::Test {
    World world;
    Object* owner { world.Create<Object>("owner") };

    void RunFrames(int count)
    {
        for (int frame = 0; frame < count; ++frame)
            world.RunFrame();
    }
    void QueueTimeScale(float scale)
    {
        world.QueueInput([this, scale] { world.Clock().SetTimeScale(scale); });
    }
};

Routine WaitThenMark(float seconds, bool* resumed)
{
    co_await WaitSeconds(seconds);
    *resumed = true;
}

TEST_F(FrameRulesTest, APauseArrivingInTheFrameAWaitEndsHoldsTheWait)
{
    bool resumed = false;
    owner->StartRoutine(WaitThenMark(1.2f, &resumed));
    RunFrames(71); // the 72nd frame would end the wait
    ASSERT_FALSE(resumed);
    const double before = world.Clock().Time();
    QueueTimeScale(0.0f);
    world.RunFrame();
    EXPECT_FALSE(resumed);
    // Time, delta and the stopped flag agree in the pause frame.
    EXPECT_TRUE(world.Clock().IsStopped());
    EXPECT_EQ(world.Clock().DeltaTime(), 0.0f);
    EXPECT_EQ(world.Clock().Time(), before);
    RunFrames(300);
    EXPECT_FALSE(resumed);
    QueueTimeScale(1.0f);
    world.RunFrame();
    // The resume frame runs: its time moves on and the wait ends in it.
    EXPECT_GT(world.Clock().Time(), before);
    EXPECT_TRUE(resumed);
}

TEST_F(FrameRulesTest, NoWaitEndsWhileTheClockIsStoppedHoweverShort)
{
    for (const float seconds : { 0.0f, 0.00001f, 0.0001f }) {
        bool resumed = false;
        world.Clock().SetTimeScale(0.0f);
        owner->StartRoutine(WaitThenMark(seconds, &resumed));
        RunFrames(10);
        EXPECT_FALSE(resumed) << seconds;
        world.Clock().SetTimeScale(1.0f);
        world.RunFrame();
        EXPECT_TRUE(resumed) << seconds;
    }
}

TEST_F(FrameRulesTest, DestroyingATemplateIsRefusedHarmlessly)
{
    Object objectTemplate("template");
    objectTemplate.AddChild(std::make_unique<Object>("part"));
    world.Destroy(&objectTemplate);
    EXPECT_NO_THROW(world.RunFrame());
    EXPECT_TRUE(objectTemplate.IsAlive());
    // The template still makes live copies.
    Object* copy = world.Instantiate(objectTemplate, {});
    EXPECT_TRUE(copy->IsAlive());
}

TEST_F(FrameRulesTest, AChildMadeUnderADestroyedParentIsDeadAtOnce)
{
    Object* parent = world.Create<Object>("parent");
    world.Destroy(parent);
    Object* child = parent->AddChild(std::make_unique<Object>("late child"));
    EXPECT_FALSE(child->IsAlive());
    EXPECT_EQ(world.FindFirst<Object>()->Name(), "owner");
    EXPECT_NO_THROW(world.RunFrame());
}

Routine StopOwnerRoutines(Object* stopped)
{
    stopped->StopAllRoutines();
    co_return;
}

Routine OuterStoppedByItsInner(Object* self, std::vector<std::string>* steps)
{
    steps->push_back("outer begins");
    co_await WaitForRoutine(StopOwnerRoutines(self));
    steps->push_back("outer goes on");
}

TEST_F(FrameRulesTest, AnInnerRoutineThatStopsItsOuterEndsItThere)
{
    std::vector<std::string> steps;
    owner->StartRoutine(OuterStoppedByItsInner(owner, &steps));
    RunFrames(3);
    EXPECT_EQ(steps, std::vector<std::string> { "outer begins" });
}

// Counts its per-frame handler calls.
class Counter : public Object {
public:
    explicit Counter(int* updates)
        : Object("counter")
        , m_updates(updates)
    {
        EnableUpdate();
    }
    void Update() override { ++*m_updates; }

private:
    int* m_updates;
};

Routine CreateCounterNextFrame(int* updates)
{
    co_await NextFrame();
    World::Current().Create<Counter>(updates);
}

TEST_F(FrameRulesTest, ObjectsGetTheirFirstUpdateInTheFrameAfterTheirCreationWhoeverMadeThem)
{
    int madeByInput = 0;
    world.QueueInput([&madeByInput] { World::Current().Create<Counter>(&madeByInput); });
    world.RunFrame();
    EXPECT_EQ(madeByInput, 0);
    world.RunFrame();
    EXPECT_EQ(madeByInput, 1);

    int madeByRoutine = 0;
    owner->StartRoutine(CreateCounterNextFrame(&madeByRoutine));
    world.RunFrame();
    EXPECT_EQ(madeByRoutine, 0);
    world.RunFrame();
    EXPECT_EQ(madeByRoutine, 1);
}

// Writes its name when its handler runs, then does what it was given to do.
class Recorder : public Object {
public:
    Recorder(std::string name, std::string* log)
        : Object(std::move(name))
        , m_log(log)
    {
        EnableUpdate();
    }
    void Update() override
    {
        *m_log += Name();
        if (then)
            then();
    }
    std::function<void()> then;

private:
    std::string* m_log;
};

TEST_F(FrameRulesTest, AHandlerSwitchedOffAndOnRunsInItsOldPlaceFromTheMomentItIsOn)
{
    std::string log;
    auto* a = world.Create<Recorder>("a", &log);
    auto* b = world.Create<Recorder>("b", &log);
    auto* c = world.Create<Recorder>("c", &log);
    const auto frame = [&] {
        log.clear();
        world.RunFrame();
        return log;
    };
    frame();
    b->DisableUpdate();
    EXPECT_EQ(frame(), "ac");
    b->EnableUpdate();
    EXPECT_EQ(frame(), "abc");
    a->DisableUpdate();
    c->DisableUpdate();
    EXPECT_EQ(frame(), "b");
    // Switched on by a handler of the pass: the one behind it runs in this frame, the one before
    // it from the next, each in its old place.
    b->then = [a, c] {
        a->EnableUpdate();
        c->EnableUpdate();
    };
    EXPECT_EQ(frame(), "bc");
    EXPECT_EQ(frame(), "abc");
    // Off and on again within one frame: as if it had stayed on.
    b->then = [c] {
        c->DisableUpdate();
        c->EnableUpdate();
    };
    EXPECT_EQ(frame(), "abc");
    EXPECT_EQ(frame(), "abc");
}

} // namespace
} // namespace pixelora
