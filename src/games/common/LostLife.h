#pragma once

#include "core/Routine.h"

#include <functional>

namespace pixelora {

class GameManagerBase;

// What one game does at the points of the lost-life sequence; the rest is the same for all.
struct LostLifeSteps {
    // Seconds between the loss (its sound and effect, played by the game) and the life taken.
    float wait { 1.2f };
    // The game's own lives field.
    int* playerHealth { nullptr };
    // After the wait, before the life is taken (a game that must stop its other routines).
    std::function<void()> afterWait {};
    // After the life is taken and shown (counters and the status line).
    std::function<void()> afterLifeTaken {};
    // Clears the game's objects before the restart.
    std::function<void()> resetAllObj {};
};

// The lost life every game shares: the wait, one life less on the side panel, then either the
// rise-and-sink with StartGame once it has ended, or the game-over fill and the game's finish.
class LostLife {
public:
    // Start it on the manager: manager.StartRoutine(LostLife::Process(&manager, steps)).
    static Routine Process(GameManagerBase* manager, LostLifeSteps steps);
};

} // namespace pixelora
