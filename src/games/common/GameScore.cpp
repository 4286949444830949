/*
 * Updates the caller's score in place and shows it; only a higher score replaces the high score,
 * so 95 plus 10 against 100 stores 105, while a total of exactly 100 leaves it.
 */
#include "games/common/GameScore.h"

#include "screen/GUIManager.h"

namespace pixelora {

void GameScore::Add(int& currentScore, int points, std::int32_t& highScore)
{
    currentScore += points;
    GUIManager& gui = GUIManager::Instance();
    gui.UpdateScore(currentScore);
    if (currentScore > highScore) {
        highScore = currentScore;
        gui.UpdateGUI();
    }
}

void GameScore::Reset(int& currentScore)
{
    currentScore = 0;
    GUIManager::Instance().UpdateScore(0);
}

} // namespace pixelora
