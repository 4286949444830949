/*
 * Connects coroutines to the scheduler: each co_await records in the routine's state what it waits
 * for, and the scheduler later resumes it. A coroutine frame belongs to its Routine until Release
 * hands it over; afterwards handles only observe the state weakly.
 */
#include "core/Routine.h"

#include "core/Object.h"
#include "core/World.h"
#include "platform/Log.h"

#include <exception>

namespace pixelora {

void Routine::promise_type::unhandled_exception()
{
    Log::Write("a routine threw an exception; stopping");
    std::terminate();
}

Routine& Routine::operator=(Routine&& other) noexcept
{
    if (this != &other) {
        // The frame held so far is destroyed first, or it would leak when the handle is
        // overwritten.
        if (m_handle)
            m_handle.destroy();
        m_handle = other.m_handle;
        other.m_handle = nullptr;
    }
    return *this;
}

Routine::~Routine()
{
    // Only a routine that was never started still owns its frame.
    if (m_handle)
        m_handle.destroy();
}

bool RoutineHandle::IsRunning() const
{
    // An expired state counts as ended, so old handles can still be asked.
    auto state = m_state.lock();
    return state && !state->stopped && !state->finished;
}

void RoutineHandle::Stop()
{
    auto state = m_state.lock();
    if (state)
        World::Current().Routines().Stop(*state);
}

namespace {

// The promise's state must be set before the routine reaches its first co_await.
RoutineState& StateOf(Routine::Handle handle) { return *handle.promise().state; }

void BeginWait(Routine::Handle handle, RoutineWait wait)
{
    RoutineState& state = StateOf(handle);
    const GameClock& clock = World::Current().Clock();
    state.wait = wait;
    state.waitStartTime = clock.Time();
    state.waitStartFrame = clock.FrameCount();
}

} // namespace

void WaitSeconds::await_suspend(Routine::Handle handle) const
{
    BeginWait(handle, RoutineWait::Seconds);
    StateOf(handle).waitSeconds = seconds;
}

void NextFrame::await_suspend(Routine::Handle handle) const { BeginWait(handle, RoutineWait::NextFrame); }

void EndOfFrame::await_suspend(Routine::Handle handle) const
{
    BeginWait(handle, RoutineWait::EndOfFrame);
    World::Current().Routines().NoteEndOfFrameWait();
}

void WaitUntil::await_suspend(Routine::Handle handle)
{
    BeginWait(handle, RoutineWait::Until);
    // The condition moves into the state, where it can be checked again while the routine is
    // suspended.
    StateOf(handle).until = std::move(condition);
}

bool WaitForRoutine::await_suspend(Routine::Handle handle)
{
    RoutineScheduler& scheduler = World::Current().Routines();
    auto inner = scheduler.Adopt(std::move(routine));
    // Set before the first step so deeper nested routines inherit the owner; tracking lets
    // StopAllRoutines reach the inner routine as well.
    inner->owner = StateOf(handle).owner;
    if (auto life = inner->owner.lock(); life && life->object)
        life->object->TrackRoutine(RoutineHandle(inner));
    scheduler.Step(inner);
    // The inner routine may have stopped this one: then it stays suspended and is destroyed.
    if (StateOf(handle).stopped)
        return true;
    // Returning false resumes the outer routine at once, so an inner one that ends in its first
    // step costs no frame.
    if (inner->finished || inner->stopped)
        return false;
    BeginWait(handle, RoutineWait::OtherRoutine);
    StateOf(handle).awaited = inner;
    return true;
}

} // namespace pixelora
