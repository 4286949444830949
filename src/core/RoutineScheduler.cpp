#include "core/RoutineScheduler.h"

#include "core/GameClock.h"

#include <algorithm>

namespace pixelora {

namespace {

// Absorbs the float representation of a wait (0.2f is slightly above 0.2), so that a wait of a
// whole number of frames ends in that frame. Relative, so that a tiny wait is not let through.
constexpr double waitTolerance { 1e-6 };

} // namespace

RoutineScheduler::~RoutineScheduler()
{
    for (auto& state : m_states)
        DestroyFrame(*state);
}

std::shared_ptr<RoutineState> RoutineScheduler::Adopt(Routine routine)
{
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.Release();
    if (!state->handle) {
        state->finished = true;
        return state;
    }
    state->handle.promise().state = state.get();
    state->waitStartFrame = m_clock.FrameCount();
    m_states.push_back(state);
    return state;
}

RoutineHandle RoutineScheduler::Start(Routine routine)
{
    auto state = Adopt(std::move(routine));
    Step(state);
    return RoutineHandle(state);
}

void RoutineScheduler::Step(const std::shared_ptr<RoutineState>& state)
{
    if (state->stopped || state->finished || !state->handle)
        return;
    state->wait = RoutineWait::None;
    state->running = true;
    state->handle.resume();
    state->running = false;
    if (state->handle.done()) {
        state->finished = true;
        m_anyEnded = true;
        DestroyFrame(*state);
        ResumeWaitersOf(*state);
    } else if (state->stopped) {
        DestroyFrame(*state);
    }
}

void RoutineScheduler::ResumeWaitersOf(const RoutineState& ended)
{
    // A routine waiting for this one goes on in the same frame, as if the inner steps were its own.
    for (std::size_t index = 0; index < m_states.size(); ++index) {
        const RoutineState& waiter = *m_states[index];
        if (waiter.wait == RoutineWait::OtherRoutine && !waiter.running && !waiter.stopped && !waiter.finished
            && waiter.awaited.lock().get() == &ended)
            StepAt(index);
    }
}

void RoutineScheduler::Stop(RoutineState& state)
{
    if (state.stopped || state.finished)
        return;
    state.stopped = true;
    m_anyEnded = true;
    if (state.wait == RoutineWait::OtherRoutine) {
        if (auto awaited = state.awaited.lock())
            Stop(*awaited);
    }
    if (!state.running)
        DestroyFrame(state);
}

void RoutineScheduler::DestroyFrame(RoutineState& state)
{
    if (!state.handle)
        return;
    Routine::Handle handle = state.handle;
    state.handle = nullptr;
    state.until = nullptr;
    handle.destroy();
}

bool RoutineScheduler::SecondsWaitEnded(const RoutineState& state, double time)
{
    const double elapsed = time - state.waitStartTime;
    return elapsed > 0.0 && elapsed + waitTolerance * state.waitSeconds >= state.waitSeconds;
}

bool RoutineScheduler::IsReady(const RoutineState& state) const
{
    const bool laterFrame = m_clock.FrameCount() > state.waitStartFrame;
    switch (state.wait) {
    case RoutineWait::Seconds:
        // No wait ends while the clock is stopped, and every wait needs some game time to pass.
        return laterFrame && !m_clock.IsStopped() && SecondsWaitEnded(state, m_clock.Time());
    case RoutineWait::NextFrame:
        return laterFrame;
    case RoutineWait::Until:
        return laterFrame && state.until && state.until();
    case RoutineWait::OtherRoutine: {
        auto awaited = state.awaited.lock();
        return !awaited || awaited->finished || awaited->stopped;
    }
    case RoutineWait::EndOfFrame:
    case RoutineWait::None:
        return false;
    }
    return false;
}

std::uint64_t RoutineScheduler::FramesUntilReady(std::uint64_t limit) const
{
    std::uint64_t soonest = std::max<std::uint64_t>(limit, 1);
    for (const auto& held : m_states) {
        const RoutineState& state = *held;
        if (state.stopped || state.finished || state.running)
            continue;
        switch (state.wait) {
        case RoutineWait::Seconds: {
            // Frozen while the clock is stopped: only what starts it again (some other act) ends it.
            if (m_clock.IsStopped())
                break;
            // Every later frame is later than the one the wait began in, so time alone decides.
            GameClock::Ahead ahead(m_clock);
            for (std::uint64_t frames = 1; frames < soonest; ++frames) {
                if (SecondsWaitEnded(state, ahead.NextFrameTime())) {
                    soonest = frames;
                    break;
                }
            }
            break;
        }
        case RoutineWait::OtherRoutine: {
            // Ends with the other routine's own step; one stopped meanwhile lets it go on at once.
            const auto awaited = state.awaited.lock();
            if (!awaited || awaited->finished || awaited->stopped)
                return 1;
            break;
        }
        case RoutineWait::NextFrame:
        case RoutineWait::Until:
        case RoutineWait::EndOfFrame:
        case RoutineWait::None:
            return 1;
        }
        if (soonest == 1)
            return 1;
    }
    return soonest;
}

void RoutineScheduler::StepAt(std::size_t index)
{
    // A copy keeps the state alive while its step starts or ends other routines.
    const std::shared_ptr<RoutineState> state = m_states[index];
    Step(state);
}

void RoutineScheduler::ResumeReady()
{
    // Routines started during this pass began in this frame and wait for a later one.
    const std::size_t count = m_states.size();
    for (std::size_t index = 0; index < count; ++index) {
        const RoutineState& state = *m_states[index];
        if (!state.stopped && !state.finished && IsReady(state))
            StepAt(index);
    }
    RemoveEnded();
}

void RoutineScheduler::ResumeEndOfFrame()
{
    // Most frames nobody waits for their end: no pass over every routine then.
    if (m_endOfFrameWaits) {
        m_endOfFrameWaits = false;
        for (std::size_t index = 0; index < m_states.size(); ++index) {
            const RoutineState& state = *m_states[index];
            if (!state.stopped && !state.finished && state.wait == RoutineWait::EndOfFrame)
                StepAt(index);
        }
    }
    RemoveEnded();
}

void RoutineScheduler::RemoveEnded()
{
    if (!m_anyEnded)
        return;
    m_anyEnded = false;
    std::erase_if(m_states, [this](const std::shared_ptr<RoutineState>& state) {
        const bool ended = state->stopped || state->finished;
        // One that is still running goes in a later pass.
        if (ended && state->running)
            m_anyEnded = true;
        return ended && !state->running;
    });
}

} // namespace pixelora
