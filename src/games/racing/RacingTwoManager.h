#pragma once

#include "core/Singleton.h"
#include "games/racing/Obstacle.h"
#include "games/racing/RacingTwoSetup.h"
#include "games/racing/RoadPieceManagerBase.h"

namespace pixelora {

// Racing II (game 15): the car steers a column at a time between two road walls; obstacles
// chained by their openings come down the road.
class RacingTwoManager : public RoadPieceManagerBase, public Singleton<RacingTwoManager> {
public:
    static constexpr int gridWidth { 10 };

    RacingTwoManager(std::shared_ptr<const RacingSetup> cars, std::shared_ptr<const RacingTwoSetup> road);

    static const RacingRules& Rules();

    void StartGame() override;
    void ResetAllObj() override;
    std::vector<std::pair<std::string, std::string>> DumpState() const override;
    const std::vector<std::unique_ptr<PoolPiece>>& BaseTemplates() const override { return road->obstacles; }

    void SpawnSeperators();
    void SpawnFirstObstacle();
    // The obstacle that may follow `last`: drawn evenly among the pool's entries that fit it.
    const Obstacle* ChooseNextObstacle(const Obstacle& last) const;

    float obstacleMoveTimer { 0.11f };

protected:
    int CollisionRowsBelow() const override { return 0; }
    int PieceHeight(const PoolPiece& piece) const override { return static_cast<const Obstacle&>(piece).height; }
    void SpawnNexObstacle() override;
    float StepTimer() const override { return obstacleMoveTimer; }
    void CopyNormalTimers() override;
    void CopyFastTimers() override;
    std::vector<std::pair<std::string, std::string>> TimerState() const override
    {
        return { { "obstacleMoveTimer", TimerText(obstacleMoveTimer) } };
    }

private:
    std::shared_ptr<const RacingTwoSetup> road;
    ObjectHandle<Object> seperatorLeft;
    ObjectHandle<Object> seperatorRight;
};

} // namespace pixelora
