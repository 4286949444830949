#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace pixelora {

struct RoutineState;
struct ObjectLife;

// A resumable sequence of steps written as a C++20 coroutine:
//     Routine Blink() { for (;;) { co_await WaitSeconds(0.5f); ... } }
// Parameters are taken by value; capturing lambdas must not be coroutines.
// A Routine does nothing until an object starts it (Object::StartRoutine).
class Routine {
public:
    struct promise_type {
        RoutineState* state { nullptr };

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() { }
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle)
        : m_handle(handle)
    {
    }
    Routine(Routine&& other) noexcept
        : m_handle(other.m_handle)
    {
        other.m_handle = nullptr;
    }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool IsValid() const { return static_cast<bool>(m_handle); }
    Handle Release()
    {
        Handle handle = m_handle;
        m_handle = nullptr;
        return handle;
    }

private:
    Handle m_handle;
};

enum class RoutineWait {
    None,
    Seconds,
    NextFrame,
    EndOfFrame,
    Until,
    OtherRoutine,
};

// Book-keeping of one started routine; owned by the scheduler.
struct RoutineState {
    Routine::Handle handle;
    RoutineWait wait { RoutineWait::None };
    double waitSeconds { 0.0 };
    double waitStartTime { 0.0 };
    std::uint64_t waitStartFrame { 0 };
    std::function<bool()> until;
    std::weak_ptr<RoutineState> awaited;
    // The owning object's life, so a nested routine can join its owner's routines.
    std::weak_ptr<ObjectLife> owner;
    bool running { false };
    bool stopped { false };
    bool finished { false };
};

// What an owner keeps to stop one of its routines later.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state)
        : m_state(std::move(state))
    {
    }

    // Not finished and not stopped.
    bool IsRunning() const;
    void Stop();
    const std::weak_ptr<RoutineState>& State() const { return m_state; }

private:
    std::weak_ptr<RoutineState> m_state;
};

// Resumes in the first frame in which at least `seconds` of game time have passed; never in
// the frame it began, and not while the game clock is stopped.
struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float secondsToWait)
        : seconds(secondsToWait)
    {
    }
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept { }
};

// Resumes in the next frame, whatever the game clock.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept { }
};

// Resumes at the end of the current frame, after every routine of the frame has run.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept { }
};

// Resumes in the first frame (checked once per frame, after this one) where the condition holds;
// does not wait at all when it already holds.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> conditionToMeet)
        : condition(std::move(conditionToMeet))
    {
    }
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle handle);
    void await_resume() const noexcept { }
};

// Runs another routine (with the same owner) and resumes once it has ended.
struct WaitForRoutine {
    Routine routine;
    explicit WaitForRoutine(Routine inner)
        : routine(std::move(inner))
    {
    }
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle handle);
    void await_resume() const noexcept { }
};

} // namespace pixelora
