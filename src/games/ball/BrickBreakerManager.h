#pragma once

#include "core/Singleton.h"
#include "games/ball/BallGameManager.h"

#include <memory>
#include <string_view>

namespace pixelora {

class SetupData;

// Brick breaker (game 7): a brick next to the ball in its direction of travel is removed and
// turns the ball back; the last brick of a layout ends the level.
class BrickBreakerManager : public BallGameManager, public Singleton<BrickBreakerManager> {
public:
    static constexpr std::string_view layoutsFile { "ball/brickLayouts.json" };

    explicit BrickBreakerManager(std::shared_ptr<const BallSetup> setup);

    // Reads and checks the pieces and the brick layouts; throws DataError.
    static std::shared_ptr<const BallSetup> ReadSetup(const SetupData& data);

    void UpdateScore() override;
    // The bricks still standing in the layout.
    int BricksLeft() const;

protected:
    void OnHit(const std::vector<Vector2>& cells) override;
    void AddDumpState(std::vector<std::pair<std::string, std::string>>& lines) const override;
};

} // namespace pixelora
