#pragma once

#include "core/Object.h"
#include "core/Vector2.h"

#include <memory>
#include <string_view>

namespace pixelora {

class BulletTankEnemyController;
class BulletTankPlayerController;
class DataReader;
class SetupData;
class TankEnemyBossController;
class TankEnemyController;
class TankPlayerController;
class TankPlayerHorizontalController;

// The set-up data of tank battle: the tank templates (facing up, dots around the centre), the
// two explosion pictures, the bullets and the tuning values. Shared by every manager made from it.
class TankSetup {
public:
    static constexpr std::string_view file { "tank/tanks.json" };
    // The places an explosion can be given (the adjusted centre of a destroyed player tank,
    // the adjusted column of the boss in row 17); its picture is checked to stay on the screen.
    static constexpr int tankEffectFirstColumn { 1 };
    static constexpr int tankEffectLastColumn { 7 };
    static constexpr int tankEffectFirstRow { 2 };
    static constexpr int tankEffectLastRow { 18 };
    static constexpr int bossEffectFirstColumn { 2 };
    static constexpr int bossEffectLastColumn { 7 };
    static constexpr int bossEffectRow { 17 };

    // Reads and checks the file; throws DataError naming what is wrong.
    static std::shared_ptr<const TankSetup> Read(const SetupData& data);
    static std::shared_ptr<const TankSetup> ReadDocument(const DataReader& reader);

    TankSetup();
    ~TankSetup();

    std::unique_ptr<TankPlayerController> playerTemplate;
    std::unique_ptr<TankEnemyController> enemyTemplate;
    std::unique_ptr<TankPlayerHorizontalController> horizontalTemplate;
    std::unique_ptr<TankEnemyBossController> bossTemplate;
    std::unique_ptr<BulletTankPlayerController> playerBulletTemplate;
    std::unique_ptr<BulletTankEnemyController> enemyBulletTemplate;
    // Their dots stand around their origin, which goes on the explosion's place.
    std::unique_ptr<Object> tankExplosionTemplate;
    std::unique_ptr<Object> bossExplosionTemplate;

    int scoreDestroy1Tank { 100 };
    float minBulletSpawnTimer { 1.0f };
    float maxBulletSpawnTimer { 3.0f };
};

} // namespace pixelora
