#pragma once

#include "core/Singleton.h"
#include "games/racing/EnemyRacingThree.h"
#include "games/racing/RacingThreeSetup.h"
#include "games/racing/RoadPieceManagerBase.h"

namespace pixelora {

// Racing III (game 17): three lanes, a lane per press; groups of enemy cars come down the road
// with markers on its right side.
class RacingThreeManager : public RoadPieceManagerBase, public Singleton<RacingThreeManager> {
public:
    static constexpr int gridWidth { RacingThreeSetup::gridWidth };
    static constexpr int SeperatorsMaxCount { 5 };

    RacingThreeManager(std::shared_ptr<const RacingSetup> cars, std::shared_ptr<const RacingThreeSetup> road);

    static const RacingRules& Rules();

    void StartGame() override;
    void ResetAllObj() override;
    std::vector<std::pair<std::string, std::string>> DumpState() const override;
    const std::vector<std::unique_ptr<PoolPiece>>& BaseTemplates() const override { return road->groups; }

    void SpawnSeparators();
    void SpawnFirstObstacle();
    // Rows from the newest group's origin to the next one's.
    int NextGap(const EnemyRacingThree& last) const;

    int leftPosRacer { 1 };
    int centerPosRacer { 4 };
    int rightPosRacer { 7 };

protected:
    int CollisionRowsBelow() const override { return 2; }
    int PieceHeight(const PoolPiece&) const override { return EnemyRacingThree::height; }
    void SpawnNexObstacle() override;
    float StepTimer() const override { return racerEnemyMoveTimer; }
    // A crash stops the markers at once (and the enemies, when the lane change crashed).
    void StopStepRoutines() override;

private:
    std::shared_ptr<const RacingThreeSetup> road;
    std::vector<ObjectHandle<Object>> listSparatorsRight;
    RoutineHandle moveSeperatorsRoutine;
};

} // namespace pixelora
