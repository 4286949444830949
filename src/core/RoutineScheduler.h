#pragma once

#include "core/Routine.h"

#include <memory>
#include <vector>

namespace pixelora {

class GameClock;

// Runs the started routines of one world. A stopped routine's coroutine frame is destroyed
// only while it is suspended, never while it runs.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const GameClock& clock)
        : m_clock(clock)
    {
    }
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Registers the routine and runs its first step.
    RoutineHandle Start(Routine routine);
    // Registers the routine without running it (used by WaitForRoutine, which runs it itself).
    std::shared_ptr<RoutineState> Adopt(Routine routine);
    void Step(const std::shared_ptr<RoutineState>& state);
    void Stop(RoutineState& state);

    // After the per-frame handlers: resume every routine whose wait has ended.
    void ResumeReady();
    // Then the routines waiting for the end of the frame.
    void ResumeEndOfFrame();
    // Called by a routine as it begins to wait for the end of the frame.
    void NoteEndOfFrameWait() { m_endOfFrameWaits = true; }

    // The frames from the end of this one until the first in which a routine may go on, if
    // nothing else acts before (1: the next frame), at most `limit`. A routine waiting on a
    // condition (checked every frame) or for the next frame counts as going on in the next one.
    std::uint64_t FramesUntilReady(std::uint64_t limit) const;

    std::size_t ActiveCount() const { return m_states.size(); }
    const GameClock& Clock() const { return m_clock; }

private:
    bool IsReady(const RoutineState& state) const;
    // Whether a wait for seconds begun at `state` has ended at the given game time.
    static bool SecondsWaitEnded(const RoutineState& state, double time);
    void DestroyFrame(RoutineState& state);
    void ResumeWaitersOf(const RoutineState& ended);
    void RemoveEnded();
    void StepAt(std::size_t index);

    const GameClock& m_clock;
    std::vector<std::shared_ptr<RoutineState>> m_states;
    // Set when a routine begins to wait for a frame's end; the pass at the end of the frame is
    // skipped while it is clear.
    bool m_endOfFrameWaits { false };
    // Set when a routine stops or finishes, so the list is tidied only when there is something to tidy.
    bool m_anyEnded { false };
};

} // namespace pixelora
