/*
 * Plays a snake game under rules that a derived class supplies. StartGame places obstacles, snake
 * and food, and RePositionSnake then carries out each step: it moves the body and head, looks up
 * what the head has met on the board, and leads to a loss, a meal or a plain move. The board is a
 * second record of where the dots stand, and it is brought up to date only after that lookup. The
 * button methods only set the head's status and two hold flags. Losing a life, completing a level
 * and finishing the game all clear the objects through ResetAllObj.
 */
#include "games/snake/SnakeManagerBase.h"

#include "audio/AudioManager.h"
#include "core/FunctionLibrary.h"
#include "core/GameManager.h"
#include "core/Random.h"
#include "core/World.h"
#include "games/common/GameFinish.h"
#include "games/common/GameRestart.h"
#include "games/common/GameScore.h"
#include "games/common/LevelSpeedRise.h"
#include "games/common/LostLife.h"
#include "save/SaveManager.h"
#include "screen/GUIManager.h"
#include "games/common/StateText.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace pixelora {

namespace {

constexpr float destructionWait { 1.2f };
// The same length as the wait after a loss, so the effect lasts about as long as that wait.
constexpr float destroyEffectTime { 1.2f };

} // namespace

SnakeManagerBase::SnakeManagerBase(const SnakeRules& gameRules, std::shared_ptr<const SnakeSetup> gameSetup)
    : GameManagerBase(std::string(gameRules.managerClass))
    , rules(gameRules)
    , setup(std::move(gameSetup))
{
}

void SnakeManagerBase::StartGame()
{
    GUIManager& gui = GUIManager::Instance();
    gui.BoyAction();
    AudioManager::Instance().GameStart();
    ShowGoal();
    gui.ChangeStatePlayerHealth(true);
    gui.UpdatePlayerHealth(snakePlayerHealth);

    const int level = SaveManager::level;
    const SnakeStart start = rules.startOfLevel(level);
    // SpawnSnakePlayer reads this position, so it must be set first. Food comes last, when
    // obstacles and snake are on the board and their cells can no longer be drawn.
    firstHeadSnakePlayerPos = start.head;
    SpawnObstacle(level);
    SpawnSnakePlayer();
    SpawnListPartSnakePlayer();
    snakePlayer->currentSnakePlayerStatus = start.direction;
    SpawnFood();
}

void SnakeManagerBase::ShowGoal()
{
    GUIManager::Instance().UpdateStatusGame("g o a l", std::to_string(ateFoodNumber) + "/" + std::to_string(goal));
}

void SnakeManagerBase::SpawnObstacle(int level)
{
    const int number = rules.ObstacleLayoutNumber(level);
    // A number outside the list, negative ones included, means a level without obstacles.
    if (number < 0 || number >= static_cast<int>(setup->obstacleLayouts.size()))
        return;
    Object* layout = World::Current().Instantiate(*setup->obstacleLayouts[static_cast<std::size_t>(number)], {}, this);
    obstacle = layout->Handle();
    UpdateGrid(*layout);
}

void SnakeManagerBase::SpawnSnakePlayer()
{
    Object* head = World::Current().Instantiate(*setup->headTemplate, firstHeadSnakePlayerPos, this);
    snakePlayer = head->Handle<SnakePlayerController>();
    UpdateGrid(*head);
}

void SnakeManagerBase::SpawnListPartSnakePlayer()
{
    // The same cells the obstacle layouts were checked to leave free; the first is the head's.
    const std::vector<Vector2> cells = rules.StartCells(SaveManager::level, firstNumberPart);
    // Starts at 1 because the head already stands on cell 0.
    for (std::size_t index = 1; index < cells.size(); ++index) {
        Object* part = AppendToListSnake();
        part->SetLocalPosition(cells[index]);
        UpdateGrid(*part);
    }
}

Object* SnakeManagerBase::AppendToListSnake()
{
    // The part is created at the origin and not yet entered on the board; the caller must place
    // it. As the last in the list it is the new tail.
    Object* part = World::Current().Instantiate(*setup->partTemplate, {}, this);
    listPartSnakePlayer.push_back(part->Handle());
    return part;
}

void SnakeManagerBase::SpawnFood()
{
    // The draws go on until a free cell comes up; a board without one gets no food.
    bool anyFree = false;
    // The search stops at the first free cell. Without it, the drawing loop below would never end
    // on a full board.
    for (int y = 0; y < gridHeight && !anyFree; ++y) {
        for (int x = 0; x < gridWidth && !anyFree; ++x)
            anyFree = grid.Get(x, y) == nullptr;
    }
    if (!anyFree)
        return;
    for (;;) {
        const int x = Random::Range(0, gridWidth);
        const int y = Random::Range(0, gridHeight);
        if (grid.Get(x, y) != nullptr)
            continue;
        Object* placed = World::Current().Instantiate(
            *setup->foodTemplate, { static_cast<float>(x), static_cast<float>(y) }, this);
        food = placed->Handle();
        UpdateGrid(*placed);
        return;
    }
}

void SnakeManagerBase::StartMove(SnakePlayerStatus direction)
{
    SnakePlayerController* head = snakePlayer.Get();
    if (head == nullptr)
        return;
    // The status holds the direction being pressed, while currentSnakePlayerStatus is left alone
    // here.
    head->snakePlayerStatus = direction;
    moveFastThroughDirectionBtn = true;
}

void SnakeManagerBase::EndMove(SnakePlayerStatus direction)
{
    SnakePlayerController* head = snakePlayer.Get();
    // Only the latest direction pressed can end the hold. If right is held, up is pressed and
    // right is then released, the status is already MoveUp and the release is ignored.
    if (head == nullptr || head->snakePlayerStatus != direction)
        return;
    moveFastThroughDirectionBtn = false;
    // With the fast button still down the status stays, so letting go of a direction does not end
    // the fast movement.
    if (!moveFastThroughEnter)
        head->snakePlayerStatus = SnakePlayerStatus::EndMove;
}

void SnakeManagerBase::StartMoveFast()
{
    SnakePlayerController* head = snakePlayer.Get();
    if (head == nullptr)
        return;
    // The fast button has no direction of its own, so it takes the one the snake is travelling in.
    head->snakePlayerStatus = head->currentSnakePlayerStatus;
    moveFastThroughEnter = true;
}

void SnakeManagerBase::EndMoveFast()
{
    SnakePlayerController* head = snakePlayer.Get();
    if (head == nullptr)
        return;
    moveFastThroughEnter = false;
    // The mirror of EndMove: a direction button still held keeps the status as it is.
    if (!moveFastThroughDirectionBtn)
        head->snakePlayerStatus = SnakePlayerStatus::EndMove;
}

void SnakeManagerBase::RePositionSnake(SnakePlayerStatus direction)
{
    SnakePlayerController* head = snakePlayer.Get();
    if (head == nullptr)
        return;
    // Taken before anything moves, because a meal puts the new part on the cell the tail leaves.
    const Vector2 tailCell = listPartSnakePlayer.empty() ? head->LocalPosition() : listPartSnakePlayer.back()->LocalPosition();
    // Runs from the tail forwards so that no position is overwritten before it has been copied.
    // With three parts, part 2 takes the cell of part 1, then part 1 that of part 0.
    for (std::size_t index = listPartSnakePlayer.size(); index-- > 1;)
        listPartSnakePlayer[index]->SetLocalPosition(listPartSnakePlayer[index - 1]->LocalPosition());
    // The first part needs the head's old cell, so this must come before the head moves.
    if (!listPartSnakePlayer.empty())
        listPartSnakePlayer.front()->SetLocalPosition(head->LocalPosition());
    head->Translate(StepOf(direction));

    if (!KeepHeadOnBoard(*head)) {
        SnakePlayerIsDestroy();
        return;
    }
    // The board still holds every dot where it stood before this step, so the cell the tail is
    // leaving is still taken.
    bool ateFood = false;
    if (const Object* hit = Lookup(head->LocalPosition())) {
        // Anything but food is fatal: an obstacle, a part, or the tail's old cell. Four dots in a
        // 2 by 2 square are lost when the head steps onto the cell the tail is just leaving.
        if (!IsFood(hit)) {
            SnakePlayerIsDestroy();
            return;
        }
        // On a completed level EatFood has also destroyed the head, so neither it nor the parts
        // may be used after this.
        if (EatFood(tailCell))
            return; // the level is complete and the board already cleared
        ateFood = true;
    }
    for (const ObjectHandle<Object>& part : listPartSnakePlayer)
        UpdateGrid(*part.Get());
    UpdateGrid(*head);
    // The new food waits until the snake's new cells are on the board; drawn earlier, it could
    // land under the head.
    if (ateFood)
        SpawnFood();
}

bool SnakeManagerBase::KeepHeadOnBoard(Object& head) const
{
    const Vector2 cell = FunctionLibrary::Round(head.LocalPosition());
    const bool onBoard = cell.x >= 0.0f && cell.x < gridWidth && cell.y >= 0.0f && cell.y < gridHeight;
    if (onBoard)
        return true;
    // Without wrapping, leaving the board is a hit on the wall, and the caller ends the life.
    if (!rules.wrapsAround)
        return false;
    // The head is shifted by a whole board: x at gridWidth becomes 0, and x at -1 becomes
    // gridWidth - 1. One axis is corrected per call, which is enough for a step of one cell along
    // one axis.
    if (cell.y >= gridHeight)
        head.Translate({ 0.0f, -static_cast<float>(gridHeight) });
    else if (cell.y < 0.0f)
        head.Translate({ 0.0f, static_cast<float>(gridHeight) });
    else if (cell.x >= gridWidth)
        head.Translate({ -static_cast<float>(gridWidth), 0.0f });
    else
        head.Translate({ static_cast<float>(gridWidth), 0.0f });
    return true;
}

bool SnakeManagerBase::IsFood(const Object* dot) const
{
    const Object* current = food.Get();
    // The dot found may be the food object itself or a child of it, so its parent is compared too.
    // The null check comes first, or a dot without a parent would match food that is not there.
    return current != nullptr && (dot == current || dot->Parent() == current);
}

bool SnakeManagerBase::EatFood(Vector2 tailCell)
{
    // Added before the level check, so that when the level is complete ResetAllObj removes this
    // part with the rest.
    AppendToListSnake()->SetLocalPosition(tailCell);
    World::Current().Destroy(food.Get());
    food.Reset();
    // Scored before LevelSpeedUp, so the last food of a level still counts at the old level and
    // speed.
    UpdateScore();
    ateFoodNumber += 1;
    const bool levelComplete = ateFoodNumber >= goal;
    if (levelComplete) {
        ateFoodNumber = 0;
        LevelSpeedUp();
    }
    // Shown after the count may have gone back to 0, so a completed level displays 0 out of goal.
    ShowGoal();
    return levelComplete;
}

void SnakeManagerBase::UpdateScore()
{
    AudioManager::Instance().PlayLineClear();
    // Level 1 at speed 1 gives 100 points, level 3 at speed 2 gives 130.
    GameScore::Add(currentScore, (SaveManager::level + SaveManager::speed) * 10 + 80, *rules.highScore);
}

void SnakeManagerBase::LevelSpeedUp()
{
    ResetAllObj();
    GameRestart::AfterWinPicture(*this);
    GUIManager::Instance().BoyAction();
    LevelSpeedRise::RaiseLevelWrappingToSpeed(RiseCelebration::JingleOnly);
}

void SnakeManagerBase::SnakePlayerIsDestroy()
{
    moveFastThroughDirectionBtn = false;
    moveFastThroughEnter = false;
    AudioManager::Instance().PlayExpolosionPLayer();
    if (SnakePlayerController* head = snakePlayer.Get()) {
        // The effect needs the head's position, so it is placed before the head is destroyed.
        ShowDestroySnakeEffect(head->LocalPosition());
        World::Current().Destroy(head);
    }
    // With no head, the button methods and RePositionSnake return at once during the wait. The
    // parts, food and obstacles are not removed here; that is left to the resetAllObj callback.
    snakePlayer.Reset();
    StartRoutine(LostLife::Process(this,
        { .wait = destructionWait,
            .playerHealth = &snakePlayerHealth,
            .afterLifeTaken =
                [this] {
                    // The food count starts again from 0 after a lost life.
                    ateFoodNumber = 0;
                    ShowGoal();
                },
            .resetAllObj = [this] { ResetAllObj(); } }));
}

void SnakeManagerBase::ShowDestroySnakeEffect(Vector2 position)
{
    Vector2 cell = FunctionLibrary::Round(position);
    // A head that ran into a wall has already stepped off the board, to x = -1 for example.
    // Clamping brings the effect back into the range of cells meant for it.
    cell.x = std::clamp(cell.x, SnakeSetup::effectFirstColumn, SnakeSetup::effectLastColumn);
    cell.y = std::clamp(cell.y, SnakeSetup::effectFirstRow, SnakeSetup::effectLastRow);
    Object* effect = World::Current().Instantiate(*setup->destroyEffectTemplate, cell, this);
    // The callback keeps a handle instead of the pointer, since the effect may be gone before its
    // time is up.
    StartRoutine(FunctionLibrary::CallWithDelay(
        [effectHandle = effect->Handle()] { World::Current().Destroy(effectHandle.Get()); }, destroyEffectTime));
}

void SnakeManagerBase::ResetAllObj()
{
    // A button held as the head goes is released while there is no head to hear it; left set, its
    // hold would keep the next head racing after the other button is let go.
    moveFastThroughDirectionBtn = false;
    moveFastThroughEnter = false;
    // The board is emptied before the objects go, so it does not refer to dots being destroyed.
    grid.ClearAll();
    World& world = World::Current();
    world.Destroy(snakePlayer.Get());
    snakePlayer.Reset();
    for (const ObjectHandle<Object>& part : listPartSnakePlayer)
        world.Destroy(part.Get());
    listPartSnakePlayer.clear();
    world.Destroy(food.Get());
    food.Reset();
    world.Destroy(obstacle.Get());
    obstacle.Reset();
}

void SnakeManagerBase::FinishGame(float)
{
    // FinishGame ignores its argument. The food count is reset here because it is not among the
    // values handed to GameFinish.
    ateFoodNumber = 0;
    GameFinish::Run(*this,
        { .currentScore = &currentScore, .playerHealth = &snakePlayerHealth, .resetAllObj = [this] { ResetAllObj(); } });
}

const OperationTable& SnakeManagerBase::Operations() const
{
    using Op = GameOperation;
    // The table is built once and names methods, not an object, so one table serves all managers
    // derived from this class.
    static const OperationTable table = OperationTable::Of<SnakeManagerBase>({
        { Op::StartMoveRight, &SnakeManagerBase::StartMoveRight },
        { Op::EndMoveRight, &SnakeManagerBase::EndMoveRight },
        { Op::StartMoveLeft, &SnakeManagerBase::StartMoveLeft },
        { Op::EndMoveLeft, &SnakeManagerBase::EndMoveLeft },
        { Op::StartMoveUp, &SnakeManagerBase::StartMoveUp },
        { Op::EndMoveUp, &SnakeManagerBase::EndMoveUp },
        { Op::StartMoveDown, &SnakeManagerBase::StartMoveDown },
        { Op::EndMoveDown, &SnakeManagerBase::EndMoveDown },
        { Op::StartMoveFast, &SnakeManagerBase::StartMoveFast },
        { Op::EndMoveFast, &SnakeManagerBase::EndMoveFast },
    });
    return table;
}

std::vector<std::pair<std::string, std::string>> SnakeManagerBase::DumpState() const
{
    std::vector<std::pair<std::string, std::string>> lines {
        { "currentScore", std::to_string(currentScore) },
        { "ateFoodNumber", std::to_string(ateFoodNumber) },
        { "snakePlayerHealth", std::to_string(snakePlayerHealth) },
    };
    const SnakePlayerController* head = snakePlayer.Get();
    lines.emplace_back("head", head != nullptr ? StateText::Cell(head->LocalPosition()) : "none");
    // Without a head, both direction and status are reported as Idle.
    lines.emplace_back("direction", std::string(ToString(head != nullptr ? head->currentSnakePlayerStatus : SnakePlayerStatus::Idle)));
    lines.emplace_back("status", std::string(ToString(head != nullptr ? head->snakePlayerStatus : SnakePlayerStatus::Idle)));
    // The head is not in the list and is added separately: three parts give 4 with a head and 3
    // after it is lost.
    lines.emplace_back("length", std::to_string(listPartSnakePlayer.size() + (head != nullptr ? 1 : 0)));
    std::string parts;
    for (const ObjectHandle<Object>& part : listPartSnakePlayer) {
        if (!parts.empty())
            parts += ' ';
        parts += StateText::Cell(part->LocalPosition());
    }
    lines.emplace_back("parts", parts.empty() ? "none" : parts);
    const Object* currentFood = food.Get();
    lines.emplace_back("food", currentFood != nullptr ? StateText::Cell(currentFood->LocalPosition()) : "none");
    lines.emplace_back("obstacleDots", std::to_string(obstacle ? obstacle->ChildCount() : 0));
    return lines;
}

} // namespace pixelora
