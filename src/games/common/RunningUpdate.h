#pragma once

#include "core/World.h"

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

protected:
    virtual void UpdateWhileRunning() = 0;
};

} // namespace pixelora
