#pragma once

#include <cstdint>

namespace pixelora {

// The score of a game and its saved high score: every game scores the same way.
class GameScore {
public:
    // Adds points, shows the new score and raises the game's own high score when it passes it
    // (the side panel's high score follows).
    static void Add(int& currentScore, int points, std::int32_t& highScore);
    // Back to 0, shown (the finish of every game).
    static void Reset(int& currentScore);
};

} // namespace pixelora
