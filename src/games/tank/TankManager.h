#pragma once

#include "core/Board.h"
#include "core/GameManagerBase.h"
#include "core/ObjectHandle.h"
#include "core/Routine.h"
#include "core/Singleton.h"
#include "games/tank/TankType.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pixelora {

class TankBullet;
class TankEnemyBossController;
class TankEnemyController;
class TankPlayerController;
class TankPlayerHorizontalController;
class TankSetup;

// Tank battle (game 2): waves of 50 enemy tanks, at most four at once, then a boss fight that
// raises the level or the speed. The manager owns the board of tank dots, the board of bullets
// and the table of tank centres, sends the enemies, decides every hit, scores, and ends a life
// or the game. The tanks and bullets move by their own routines and call back here.
class TankManager : public GameManagerBase, public Singleton<TankManager> {
public:
    static constexpr int gridWidth { 10 };
    static constexpr int gridHeight { 20 };
    static constexpr int goal { 50 };
    static constexpr int enemySlots { 4 };
    static constexpr Vector2 absentPosition { -2.0f, -2.0f };
    static constexpr Vector2 playerStart { 4.0f, 9.0f };
    static constexpr Vector2 bossStart { 5.0f, 16.0f };
    static constexpr Vector2 horizontalStart { 4.0f, 1.0f };
    // Only a hit on the boss's lowest row hurts it (its centre row minus 3).
    static constexpr float bossHitRow { 13.0f };
    static constexpr std::array<Vector2, 6> SpawnPointEnemy { { { 1, 1 }, { 8, 1 }, { 8, 18 }, { 1, 18 }, { 1, 9 }, { 8, 9 } } };

    explicit TankManager(std::shared_ptr<const TankSetup> setup);
    ~TankManager() override;

    void StartGame() override;
    void FinishGame(float delay) override;
    void FinishGame() { FinishGame(0.0f); }
    const OperationTable& Operations() const override;
    std::vector<std::pair<std::string, std::string>> DumpState() const override;
    std::string_view ClassName() const override { return "TankManager"; }

    // Button handlers: they address the player tank, else the horizontal tank, else nothing;
    // up and down only ever the player tank.
    void StartMoveRight();
    void StartMoveLeft();
    void StartMoveUp();
    void StartMoveDown();
    void EndMove();
    void StartFire();
    void EndFire();

    void SpawnTankPlayer();
    void SpawnEnemies(int count);
    // The enemy of one slot after a delay; the enemy is counted as sent when this starts.
    Routine SpawnEnemyWithDelay(TankType type, float delay);
    void SpawnEnemy(TankType type);

    void UpdateGrid(Object& tank) { grid.UpdateGrid(tank); }
    // The tank dot on a cell, or nothing (also off the board).
    Object* Lookup(Vector2 cell) const { return grid.Lookup(cell); }
    Vector2 GetTankPlayerPos() const { return arrayTankPos[SlotOf(TankType::Player)]; }
    std::array<Vector2, 4> GetOthersTankPos(TankType type) const;
    void UpdateArrayTankPos(TankType type, Vector2 position);
    bool CheckIsValidPosition(const Object& tank, TankType type) const;
    bool CheckIsInsideGrid(const Object& tank) const;
    bool CheckIsOverlapOtherTank(const Object& tank) const;
    bool CheckAvaiableDistanceToOtherTank(Vector2 position, TankType type, int distance) const;

    void UpdateGridBullet(TankBullet& bullet);
    TankBullet* BulletAt(Vector2 cell) const;
    bool CheckBulletInsideGrid(Vector2 position) const;
    // Each is true when the bullet has hit something (and is spent), false when it flies on.
    bool BulletPlayerCollisionWithEnemy(Vector2 position);
    bool BulletPlayerCollisionWithEnemyBoss(Vector2 position);
    bool BulletEnemyCollisionWithPlayer(Vector2 position);
    bool BulletEnemyCollisionWithPlayerHorizontal(Vector2 position);
    bool BulletEnemyCollisionWithEnemy(Vector2 position) const;
    bool BulletCollisionWithOtherBullet(TankBullet& bullet);

    void UpdateScore();
    void FightWithBoss();
    void LevelSpeedUp();
    Routine TankPlayerIsDestroyProcess();
    void ShowDestroyTankEffect(const Object& tank);
    void ShowDestroyTankBossEffect(const Object& boss);
    void ResetGameData();
    bool IsCompleteSpawnEnemies() const { return numberEnemiesIsSpawn == goal; }
    bool IsCompleteDefeateEnemies() const { return numberEnemiesIsDefeat == goal; }

    TankPlayerController* TankPlayer() const;
    TankEnemyController* TankEnemy(TankType type) const;
    TankEnemyBossController* TankEnemyBoss() const;
    TankPlayerHorizontalController* TankPlayerHorizontal() const;
    // The explosion pictures still shown.
    int ExplosionCount() const;

    // Set-up values.
    int scoreDestroy1Tank { 100 };
    float minBulletSpawnTimer { 1.0f };
    float maxBulletSpawnTimer { 3.0f };

    int currentScore { 0 };
    int tankPlayerHealth { 4 };
    int numberEnemiesIsSpawn { 0 };
    int numberEnemiesIsDefeat { 0 };
    int enemyHP { 0 };
    bool isFightWithBoss { false };
    bool moveBullet { true };
    bool levelIsUp { false };
    std::array<Vector2, tankTypeCount> arrayTankPos {};

private:
    // The slot of the enemy a dot belongs to, or the player's slot when it is no enemy's.
    TankType EnemyOwning(const Object* dot) const;
    void ShowGoal();
    void ShowExplosion(const Object& explosionTemplate, Vector2 place, float time);
    void RemoveEnemy(TankType type);

    std::shared_ptr<const TankSetup> setup;
    Board<> grid { gridWidth, gridHeight };
    Board<TankBullet> gridBullet { gridWidth, gridHeight };
    ObjectHandle<TankPlayerController> tankPlayer;
    std::array<ObjectHandle<TankEnemyController>, enemySlots> tankEnemies;
    ObjectHandle<TankEnemyBossController> tankEnemyBoss;
    ObjectHandle<TankPlayerHorizontalController> tankPlayerHorizontal;
    std::vector<ObjectHandle<Object>> explosions;
    // The enemies destroyed when the last life was lost; the wave goes on from there.
    int defeatedWhenHit { 0 };
};

} // namespace pixelora
