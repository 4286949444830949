#pragma once

#include <chrono>
#include <cstdint>

namespace pixelora {

// Fixed game steps on real time: every step is 1/rate s of game time, due at an absolute
// deadline, so sleeping until the next deadline keeps the rate without drift or a busy loop.
// After a stall at most `maxCatchUp` extra steps run; the rest of the lost time is dropped.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(int framesPerSecond = 60, int maxCatchUp = 3);

    void Start(Clock::time_point now);
    // The number of steps due now (0 before the next deadline); moves the deadline on. `planned`
    // steps were meant to be due at once (the caller slept until the last one's deadline): only
    // more than those and the catch-up are a stall.
    int StepsDue(Clock::time_point now, int planned = 1);
    // When `steps` more steps are due (1: the next one).
    Clock::time_point NextDeadline(int steps = 1) const;

private:
    Clock::time_point DeadlineOf(std::int64_t step) const;

    int m_framesPerSecond { 60 };
    int m_maxCatchUp { 3 };
    Clock::time_point m_base {};
    // Steps counted from m_base; the deadline of step n is m_base + n / rate, exactly.
    std::int64_t m_nextStep { 1 };
};

} // namespace pixelora
