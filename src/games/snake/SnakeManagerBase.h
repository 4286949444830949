#pragma once

#include "core/Board.h"
#include "core/GameManagerBase.h"
#include "core/ObjectHandle.h"
#include "games/snake/SnakePlayerController.h"
#include "games/snake/SnakeRules.h"
#include "games/snake/SnakeSetup.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pixelora {

// The snake game both snakes play: the start of a level or a life, the button handlers, the
// snake's step with growth and food, scoring, the level rise, the destruction, lives and the
// finish. What differs between the two games is in their SnakeRules.
class SnakeManagerBase : public GameManagerBase {
public:
    static constexpr int gridWidth { 10 };
    static constexpr int gridHeight { 20 };
    static constexpr int goal { 22 };

    // The manager is named after its rules' class name.
    SnakeManagerBase(const SnakeRules& rules, std::shared_ptr<const SnakeSetup> setup);

    void StartGame() override;
    void FinishGame(float delay) override;
    void FinishGame() { FinishGame(0.0f); }
    const OperationTable& Operations() const override;
    std::vector<std::pair<std::string, std::string>> DumpState() const override;
    std::string_view ClassName() const override { return rules.managerClass; }

    // Button handlers; each does nothing while there is no head.
    void StartMoveRight() { StartMove(SnakePlayerStatus::MoveRight); }
    void StartMoveLeft() { StartMove(SnakePlayerStatus::MoveLeft); }
    void StartMoveUp() { StartMove(SnakePlayerStatus::MoveUp); }
    void StartMoveDown() { StartMove(SnakePlayerStatus::MoveDown); }
    void EndMoveRight() { EndMove(SnakePlayerStatus::MoveRight); }
    void EndMoveLeft() { EndMove(SnakePlayerStatus::MoveLeft); }
    void EndMoveUp() { EndMove(SnakePlayerStatus::MoveUp); }
    void EndMoveDown() { EndMove(SnakePlayerStatus::MoveDown); }
    void StartMoveFast();
    void EndMoveFast();

    // The snake's step, called by the head.
    void RePositionSnake(SnakePlayerStatus direction);

    void SpawnSnakePlayer();
    void SpawnListPartSnakePlayer();
    Object* AppendToListSnake();
    void UpdateScore();
    void LevelSpeedUp();
    void SpawnFood();
    void SnakePlayerIsDestroy();
    void ShowDestroySnakeEffect(Vector2 position);
    void ResetAllObj();
    // The dot in a cell, or nothing (also off the board).
    Object* Lookup(Vector2 position) const { return grid.Lookup(position); }
    void UpdateGrid(Object& object) { grid.UpdateGrid(object); }

    SnakePlayerController* SnakePlayer() const { return snakePlayer.Get(); }
    const std::vector<ObjectHandle<Object>>& Parts() const { return listPartSnakePlayer; }
    Object* Food() const { return food.Get(); }
    Object* Obstacle() const { return obstacle.Get(); }

    // Set-up values.
    Vector2 firstHeadSnakePlayerPos { 4.0f, 0.0f };
    int firstNumberPart { SnakeSetup::firstNumberPart };
    int snakePlayerHealth { 4 };
    int currentScore { 0 };
    int ateFoodNumber { 0 };
    bool moveFastThroughDirectionBtn { false };
    bool moveFastThroughEnter { false };

protected:
    const SnakeRules& rules;

private:
    void StartMove(SnakePlayerStatus direction);
    void EndMove(SnakePlayerStatus direction);
    void ShowGoal();
    void SpawnObstacle(int level);
    // A head that left the board comes back at the opposite edge where the rules wrap around;
    // false when it is off the board for good.
    bool KeepHeadOnBoard(Object& head) const;
    bool IsFood(const Object* dot) const;
    // Grows the snake into the tail's old cell and scores; true when it completed the level.
    bool EatFood(Vector2 tailCell);

    std::shared_ptr<const SnakeSetup> setup;
    Board<> grid { gridWidth, gridHeight };
    ObjectHandle<SnakePlayerController> snakePlayer;
    ObjectHandle<Object> food;
    ObjectHandle<Object> obstacle;
    std::vector<ObjectHandle<Object>> listPartSnakePlayer;
};

} // namespace pixelora
