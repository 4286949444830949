#pragma once

#include "core/Singleton.h"
#include "games/ball/BallGameManager.h"

#include <memory>
#include <string_view>

namespace pixelora {

class PaddleEnemy;
class SetupData;

// Ping pong (game 16): the dots of the layout and the sweeping enemy paddle only turn the ball; a
// ball that gets out past the top row is a kick, and ten kicks end the level.
class PingPongManager : public BallGameManager, public Singleton<PingPongManager> {
public:
    static constexpr std::string_view layoutsFile { "ball/pingPongLayouts.json" };
    static constexpr int goal { 10 };

    explicit PingPongManager(std::shared_ptr<const BallSetup> setup);

    // Reads and checks the pieces and the ping pong layouts; throws DataError.
    static std::shared_ptr<const BallSetup> ReadSetup(const SetupData& data);

    void UpdateScore() override;
    bool ScoresAtTop() const override { return true; }
    void HasScore() override;
    Routine IHasScore();
    bool DotsStay() const override { return true; }
    // Empties the enemy paddle's row of the grid and enters its dots again.
    void UpdatePaddleEnemyInGrid();
    PaddleEnemy* Enemy() const;

    // Kicks scored in this level.
    int currentKick { 0 };

protected:
    void SpawnObstacle() override;
    void ShowKeptLayout() override;
    void HideKeptLayout() override;
    void OnHit(const std::vector<Vector2>& cells) override;
    void ResetCounters() override { currentKick = 0; }
    void ShowStatus() override;
    void ResetForNextLife() override;
    void AddDumpState(std::vector<std::pair<std::string, std::string>>& lines) const override;
};

} // namespace pixelora
