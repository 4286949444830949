#pragma once

#include "core/Board.h"
#include "core/GameManagerBase.h"
#include "core/ObjectHandle.h"
#include "core/World.h"
#include "games/shooting/ShootingGunStatus.h"
#include "games/shooting/ShootingSetup.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pixelora {

class ShootingGun;

// What tells the two shooting games apart in the frame they share.
struct ShootingRules {
    std::string_view managerClass;
    // The game's own section of the set-up file.
    std::string_view setupSection;
    // A new row has this many dots or more, fewer than mostDotsInRowExcluded.
    int fewestDotsInRow { 0 };
    int mostDotsInRowExcluded { 0 };
    // What the status line's count runs to before the speed rises, and the count's name.
    int goal { 0 };
    std::string_view goalCountName;
    // The saved step time of the descent.
    const float* descentStepTime { nullptr };
    std::int32_t* highScore { nullptr };
};

// The frame both shooting games share: a mass of rows hanging from the top that steps down one
// row at a time with a new random row on top, the gun on the bottom rows, the shots in flight,
// the loss of the gun when the mass reaches row 1, lives, the speed rise at the goal and the
// finish. What a shot does and how a game scores is each game's own.
class ShootingManagerBase : public GameManagerBase {
public:
    static constexpr int gridWidth { 10 };
    static constexpr int gridHeight { 20 };
    static constexpr int startHealth { 4 };
    // The row the mass may not reach, and the row whose dots warn of it.
    static constexpr int lossRow { 1 };
    static constexpr int warningRow { 4 };
    static constexpr float destroyWait { 1.2f };

    ShootingManagerBase(const ShootingRules& rules, std::shared_ptr<const ShootingSetup> setup);

    void StartGame() override;
    void FinishGame(float delay) override;
    void FinishGame() { FinishGame(0.0f); }
    const OperationTable& Operations() const override;
    std::vector<std::pair<std::string, std::string>> DumpState() const override;
    std::string_view ClassName() const override { return rules.managerClass; }

    // Button handlers; each does nothing while there is no gun.
    void StartMoveRight();
    void StartMoveLeft();
    void EndMove();
    void StartFire();
    void EndFire();

    void GenerateMapLevel(int level);
    void GenerateRow(int countRow, int height);
    // A dot of the mass at a cell (entered on the board).
    Object* AddDot(Vector2 cell);
    void UpdateGrid(Object& dot) { grid.UpdateGrid(dot); }
    // The dot in a cell, or nothing (also off the board).
    Object* Lookup(Vector2 position) const { return grid.Lookup(position); }
    static bool CheckInsideGrid(Vector2 position);
    // Starts the descent.
    void MoveGridDown();
    // No shot in flight has a dot directly above it.
    bool GridAvaibleToMoveDown() const;
    void MoveRowDown(int y);
    void CheckWarningCollisionvsPlayer();
    void SpawnPlayer();
    void UpgradeSpeed();
    void PlayerIsDestroy();
    void ShowDestroyEffect(const Object& gun);
    virtual void ResetGameData();
    // Removes every dot entered on the board.
    void ClearDots();

    ShootingGun* Player() const;
    const std::vector<ObjectHandle<Object>>& Bullets() const { return listBulletClone; }
    void AddBullet(Object& bullet) { listBulletClone.push_back(bullet.Handle()); }
    void RemoveBullet(const Object& bullet);
    // A shot of the gun from a cell, once its gates have let it through; false when the game
    // refuses it.
    virtual bool Shoot(Vector2 cell) = 0;
    // A new shot of class Shot at a cell, in flight upwards (its first step taken at once).
    template<typename Shot>
    void LaunchShot(Vector2 cell)
    {
        Shot* shot = World::Current().Add(std::make_unique<Shot>(), this);
        shot->SetLocalPosition(cell);
        AddBullet(*shot);
        shot->Move({ 0.0f, 1.0f });
    }
    // Takes a shot out of flight and removes it.
    void DestroyBullet(Object& bullet);
    int DotCount() const;

    int scoreOneLine { 0 };
    int playerHealth { startHealth };
    int currentScore { 0 };
    // Counts the points that carry the level bonus; 1 after every reset.
    int levelMultiScore { 1 };
    bool isPlaying { false };

protected:
    // The game's count towards the next speed rise (dots or rows), named by each game.
    int goalCount { 0 };
    // After the gun is placed at the start of a life.
    virtual void BeginLife() { }
    // Whether the due descent step may be taken in this frame.
    virtual bool DescentMayStep() const { return GridAvaibleToMoveDown(); }
    virtual void CountNewDots(int) { }
    // The game's own dump lines after the shared ones.
    virtual void AddDumpState(std::vector<std::pair<std::string, std::string>>&) const { }

    // One more towards the goal: at the goal the count starts over and the speed rises.
    void CountTowardsGoal();
    void ShowGoal();
    void AddScore(int points);
    const ShootingSetup& Setup() const { return *setup; }
    // Every dot of row y moves `rows` rows up (down when negative), cell and position.
    void MoveRow(int y, int rows);

    const ShootingRules& rules;
    Board<> grid { gridWidth, gridHeight };

private:
    // A command for the gun, when there is one.
    void Command(GunMoveStatus status);
    void Command(GunFireStatus status);
    Routine MoveGridDownProcess();
    // The mass one row down and a new row on top.
    void StepGridDown();
    bool IsAnyDotInRow(int y) const;

    std::shared_ptr<const ShootingSetup> setup;
    ObjectHandle<ShootingGun> player;
    std::vector<ObjectHandle<Object>> listBulletClone;
};

} // namespace pixelora
