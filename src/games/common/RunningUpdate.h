#pragma once

#include "core/World.h"

#include <cstdint>

namespace pixelora {

// The pause guard of a game object's per-frame handler: per-frame handlers run while the game is
// paused too, and a paused game must not move. Derive from RunningUpdate<Object> (or <Dot>) and
// write UpdateWhileRunning instead of Update.
template<typename Base>
class RunningUpdate : public Base {
public:
    using Base::Base;

    void Update() final
    {
        if (!World::Current().Clock().IsStopped())
            UpdateWhileRunning();
    }

    // Paused, the handler does nothing: only what starts the clock again (input, or something
    // else acting) gives it work, so a paused game lets the window sleep.
    std::uint64_t FramesUntilUpdateActs() const override
    {
        return World::Current().Clock().IsStopped() ? Object::noFrameSoon : 1;
    }

protected:
    virtual void UpdateWhileRunning() = 0;
};

} // namespace pixelora
