#pragma once

#include "core/Singleton.h"
#include "games/racing/RacingManagerBase.h"

#include <array>

namespace pixelora {

class SetupData;

// Racing (game 3): two lanes, five enemy cars coming down them, markers on both sides.
class RacingManager : public RacingManagerBase, public Singleton<RacingManager> {
public:
    static constexpr int gridWidth { 8 };
    static constexpr int SeperatorsMaxCount { 10 };
    static constexpr int RacerEnemiesMaxCount { 5 };
    // Enemy cars test for the player's car once their origin is this low.
    static constexpr int approachRow { 5 };
    // An enemy car whose origin reaches this row has passed.
    static constexpr int passedRow { -2 };

    explicit RacingManager(std::shared_ptr<const RacingSetup> setup);

    static const RacingRules& Rules();

    void StartGame() override;
    void ResetAllObj() override;
    std::vector<std::pair<std::string, std::string>> DumpState() const override;

    void SpawnSeparators();
    void SpawnRacerEnemies();
    void RePositionRacerEnemy(int indexRacerEnemy);
    // One step of the enemy cars.
    void StepRacerEnemies();
    const std::vector<ObjectHandle<Object>>& RacerEnemies() const { return racerEnemies; }

    int leftPosRacer { 3 };
    int rightPosRacer { 6 };

private:
    Routine MoveRacerEnemies();

    std::vector<ObjectHandle<Object>> listSparatorsLeft;
    std::vector<ObjectHandle<Object>> listSparatorsRight;
    std::vector<ObjectHandle<Object>> racerEnemies;
};

} // namespace pixelora
