#pragma once

#include "core/Routine.h"
#include "core/Singleton.h"
#include "games/shooting/ShootingManagerBase.h"
#include "save/SaveManager.h"

namespace pixelora {

// Supplement shooting (game 5): every shot flies up to the mass and sticks there as a new dot;
// a row that becomes full clears from its middle outwards and the part of the mass below it
// moves up into its place. Each row scores; every 20 rows raise the speed. No enemy bullet.
class SupplementShootingManager : public ShootingManagerBase, public Singleton<SupplementShootingManager> {
public:
    static constexpr int goal { 20 };
    // One pair of the full row is hidden per step.
    static constexpr float clearingStepTime { 0.025f };

    // Rows of 3 to 6 dots.
    static constexpr ShootingRules shootingRules { .managerClass = "SupplementShootingManager",
        .setupSection = "supplementShooting", .fewestDotsInRow = 3, .mostDotsInRowExcluded = 7, .goal = goal,
        .goalCountName = "currentLines", .descentStepTime = &SaveManager::timeFallDownSupplementShooting,
        .highScore = &SaveManager::highScoreSupplementShooting };

    explicit SupplementShootingManager(std::shared_ptr<const ShootingSetup> setup);

    // No shot while a dot stands right above the cell or a row is being cleared.
    bool Shoot(Vector2 cell) override;
    // The shot is on the screen and not on another dot.
    bool CheckIsValidPosition(const Object& shot) const;
    bool CheckIsOverlapOtherMino(const Object& shot) const;
    // A shot has stuck in row y: clear the row if it is full.
    void CheckFullRow(int y);
    bool IsFullRowAt(int y) const;
    void GetMinoInFullRow(int y);
    // Rows y down to 0 move one row up.
    void MoveAllRowsUp(int y);
    void MoveRowUp(int y) { MoveRow(y, 1); }
    // A full row was cleared.
    void UpdateScore();
    void ResetGameData() override;

    int& currentLines { goalCount };
    // Shots in flight, new shots and the descent wait while it is set.
    bool isClearingRow { false };
    // 1 from the moment a full row is found until it has been scored.
    int numberOfRowsIsCleard { 0 };
    // The row just below the row being cleared.
    int _y { 0 };

protected:
    bool DescentMayStep() const override { return !isClearingRow && GridAvaibleToMoveDown(); }
    void AddDumpState(std::vector<std::pair<std::string, std::string>>& lines) const override;

private:
    Routine CheckFullRowProcess(int y);

    // The ten dots of the row being cleared, columns 0 to 9.
    std::vector<ObjectHandle<Object>> listMinoFullRow;
    RoutineHandle clearing;
};

} // namespace pixelora
