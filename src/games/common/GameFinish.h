#pragma once

#include <functional>

namespace pixelora {

class GameManagerBase;

// What one game clears at its finish; the rest is the same for all.
struct FinishSteps {
    int* currentScore { nullptr };
    // The game's lives field, set back to its start; nullptr for a game without lives.
    int* playerHealth { nullptr };
    int startHealth { 4 };
    // Removes the game's objects and resets its counters.
    std::function<void()> resetAllObj {};
};

// The finish every game shares: its routines stop, score 0, the status line and the life display
// cleared, its objects gone, and the registry forgets the game (the manager is destroyed).
class GameFinish {
public:
    static void Run(GameManagerBase& manager, const FinishSteps& steps);
};

} // namespace pixelora
