/*
 * Turns steady-clock time into a number of fixed steps. Start sets the base time, StepsDue uses up
 * the deadlines that have passed, and NextDeadline looks ahead from the same counter without
 * moving it.
 */
#include "FramePacer.h"

#include <algorithm>

namespace pixelora {

FramePacer::FramePacer(int framesPerSecond, int maxCatchUp)
    : m_framesPerSecond(framesPerSecond > 0 ? framesPerSecond : 60)
    , m_maxCatchUp(std::max(0, maxCatchUp))
{
}

void FramePacer::Start(Clock::time_point now)
{
    m_base = now;
    m_nextStep = 1;
}

FramePacer::Clock::time_point FramePacer::DeadlineOf(std::int64_t step) const
{
    // Multiplying before dividing, always from the base, keeps rounding from adding up: at 60 a
    // second, step 1 is due after 16,666,666 ns and step 60 after exactly 1,000,000,000.
    const std::int64_t nanoseconds = step * 1'000'000'000LL / m_framesPerSecond;
    return m_base + std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(nanoseconds));
}

FramePacer::Clock::time_point FramePacer::NextDeadline(int steps) const { return DeadlineOf(m_nextStep + std::max(1, steps) - 1); }

int FramePacer::StepsDue(Clock::time_point now, int planned)
{
    const int allowed = std::max(1, planned) + m_maxCatchUp;
    int steps = 0;
    while (DeadlineOf(m_nextStep) <= now) {
        ++steps;
        ++m_nextStep;
        if (steps >= allowed) {
            // A stall: drop the time still owed and start counting afresh from now.
            Start(now);
            break;
        }
    }
    return steps;
}

} // namespace pixelora
