#pragma once

#include "core/Board.h"
#include "core/GameManagerBase.h"
#include "core/ObjectHandle.h"
#include "core/Singleton.h"
#include "games/frog/FrogLevelLayout.h"
#include "games/frog/FrogMoveStatus.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pixelora {

class Crocodile;
class FrogPlayer;
class FrogSetup;

// Frog across river (game 8): frogs hop from the near bank through lanes of drifting crocodiles
// to the far bank; ten across complete the level.
class FrogManager : public GameManagerBase, public Singleton<FrogManager> {
public:
    static constexpr int gridWidth { 10 };
    static constexpr int gridHeight { 20 };
    static constexpr int goal { 10 };
    static constexpr Vector2 frogStart { 4.0f, 0.0f };

    explicit FrogManager(std::shared_ptr<const FrogSetup> setup);

    void StartGame() override;
    void FinishGame(float delay) override;
    void FinishGame() { FinishGame(0.0f); }
    const OperationTable& Operations() const override;
    std::vector<std::pair<std::string, std::string>> DumpState() const override;
    std::string_view ClassName() const override { return "FrogManager"; }

    // Button handlers; each does nothing while there is no frog in play.
    void StartMoveRight();
    void StartMoveLeft();
    void StartMoveUp();
    void StartMoveDown();

    void SpawnPlayer();
    void SpawnRiverSide();
    // The lane mix of the current level.
    void SpawnCrocodiles();
    // Fills lanes 0 to crocodileNo - 1 in random order: one-crocodile templates first, then two,
    // then three; no template twice. A lane left over once the counts are used stays empty.
    void SpawnCrocodiles(int oneCrocodile, int twoCrocodile, int threeCrocodile, int crocodileNo);
    // A frog reached the far bank (called by the frog itself).
    void UpdateListFrogPlayer(FrogPlayer& frog);
    void UpdateScore();
    void LevelSpeedUp();
    // The frog in play is on a crocodile dot or on a frog that crossed before.
    bool CheckFrogCollisionVsCrocodile() const;
    void FrogCollisionVsCrocodile();
    void ShowDestroyFrogEffect(Vector2 position);
    void ResetAllObj();

    // Enters every dot of an object at its rounded cell, after clearing the cells it held.
    void UpdateGrid(Object& object) { grid.UpdateGrid(object); }
    // The same for one dot that stood at `from` before its step, without a search of the grid.
    void UpdateGridAfterStep(Object& dot, Vector2 from);
    // What stands in a cell: a crocodile dot, a crossed frog's dot, or nothing (also off the field).
    Object* Lookup(Vector2 position) const { return grid.Lookup(position); }

    int FarBankRow() const;
    FrogPlayer* Frog() const;
    const std::vector<ObjectHandle<Crocodile>>& Crocodiles() const { return listCrocodile; }
    const std::vector<ObjectHandle<FrogPlayer>>& ArrivedFrogs() const { return listFrogPlayer; }
    Object* RiverSide() const { return riverSide.Get(); }

    int scoreBreak1Brick { 50 };
    int healthPlayer { 4 };
    int currentScore { 0 };
    int acrossNumber { 0 };
    bool continuePlay { false };
    bool moveCrocodile { true };

private:
    void ShowGoal();
    void StartMove(FrogMoveStatus status);

    std::shared_ptr<const FrogSetup> setup;
    Board<> grid { gridWidth, gridHeight };
    ObjectHandle<FrogPlayer> frogPlayer;
    ObjectHandle<Object> riverSide;
    std::vector<ObjectHandle<FrogPlayer>> listFrogPlayer;
    std::vector<ObjectHandle<Crocodile>> listCrocodile;
};

} // namespace pixelora
