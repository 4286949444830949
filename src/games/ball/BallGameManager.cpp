/*
 * Runs the round of a ball and racket game: it spawns the layout, racket and ball, carries out the
 * player's operations and tells the ball what it has hit. StartGame leaves the ball idle above the
 * racket until StartMoveBallFast launches it; after that the ball's own routine calls RacketTest
 * and, on a miss, RacketMissBall. firstPlay marks a ball not yet launched and moveWithRacket one
 * carried by a moving racket, and either lets it follow the racket. continuePlay decides whether
 * the layout and its grid outlive a reset.
 */
#include "games/ball/BallGameManager.h"

#include "audio/AudioManager.h"
#include "core/FunctionLibrary.h"
#include "core/World.h"
#include "games/common/GameFinish.h"
#include "games/common/GameRestart.h"
#include "games/common/LevelSpeedRise.h"
#include "games/common/LostLife.h"
#include "games/common/StateText.h"
#include "save/SaveManager.h"
#include "screen/GUIManager.h"

#include <algorithm>

namespace pixelora {

namespace {

// The row directly above the racket, which stands on row 0. It has to agree with racketRow in
// BallController.cpp.
constexpr int racketTestRow { 1 };

// World position, because a racket's dots are placed relative to the racket. Comparing it with
// BallColumn, which is local to the manager, works while the manager stands at x 0.
int RoundedColumn(const Object* object) { return static_cast<int>(FunctionLibrary::Round(object->WorldPosition().x)); }

} // namespace

BallGameManager::BallGameManager(
    std::string_view gameClassName, std::shared_ptr<const BallSetup> gameSetup, std::int32_t& gameHighScore)
    : GameManagerBase(std::string(gameClassName))
    , className(gameClassName)
    , setup(std::move(gameSetup))
    , highScore(gameHighScore)
{
}

void BallGameManager::StartGame()
{
    GUIManager& gui = GUIManager::Instance();
    gui.BoyAction();
    AudioManager::Instance().GameStart();
    ShowStatus();
    gui.ChangeStatePlayerHealth(true);
    gui.UpdatePlayerHealth(healthPlayer);
    // The layout is reused only after a lost life, and only if its object still exists; otherwise
    // a fresh one is built.
    if (continuePlay && obstacle)
        ShowKeptLayout();
    else
        SpawnObstacle();
    SpawnPlayer();
    // Back to the normal pace, so a fast pace from the last ball does not carry over.
    timeMoveBall = SaveManager::timeMoveBall;
    SpawnBall();
}

int BallGameManager::LayoutLevelIndex() const
{
    // The level setting is 1 to 10; a saved file could hold anything.
    const int last = static_cast<int>(setup->layouts.size());
    // With 10 layouts, level 0 gives index 0 and level 37 gives index 9. There must be at least
    // one layout, as clamp needs its lower bound not to exceed the upper.
    return std::clamp(SaveManager::level, 1, last) - 1;
}

void BallGameManager::SpawnObstacle()
{
    // Cleared first so that no cell still refers to a dot of the previous layout when the new one
    // is entered.
    grid.ClearAll();
    Object* layout = World::Current().Instantiate(*setup->layouts[static_cast<std::size_t>(LayoutLevelIndex())], {}, this);
    obstacle = layout->Handle();
    grid.UpdateGrid(*layout);
}

// The grid needs no update here, because ResetAllObj leaves it filled when it hides the layout.
void BallGameManager::ShowKeptLayout() { obstacle->SetActive(true); }

void BallGameManager::HideKeptLayout() { obstacle->SetActive(false); }

void BallGameManager::SpawnPlayer()
{
    Object* racket = World::Current().Instantiate(*setup->racketTemplate, { BallSetup::racketStartColumn, 0.0f }, this);
    racketPlayer = racket->Handle<RacketPlayer>();
}

void BallGameManager::SpawnBall()
{
    Object* spawned = World::Current().Instantiate(
        *setup->ballTemplate, { BallSetup::racketStartColumn, static_cast<float>(racketTestRow) }, this);
    ball = spawned->Handle<BallController>();
    ball->direction = BallDirection::Idle;
    firstPlay = true;
}

void BallGameManager::ChangeBallHorizontalPos(int x)
{
    BallController* current = ball.Get();
    // A ball in free flight is not shifted; only one waiting for its launch or being carried moves
    // along.
    if (current != nullptr && (firstPlay || moveWithRacket))
        current->Translate({ static_cast<float>(x), 0.0f });
}

void BallGameManager::StartMove(RacketPlayerStatus status)
{
    RacketPlayer* racket = racketPlayer.Get();
    if (racket == nullptr)
        return;
    // Set before the call below, which does nothing unless the racket's status equals the one
    // passed in.
    racket->racketPlayerStatus = status;
    CheckCollisionWhenMove(status, status == RacketPlayerStatus::MoveRight ? BallDirection::TopRight : BallDirection::TopLeft);
}

void BallGameManager::EndMove()
{
    RacketPlayer* racket = racketPlayer.Get();
    if (racket == nullptr)
        return;
    racket->racketPlayerStatus = RacketPlayerStatus::EndMove;
    // A carried ball leaves at once.
    BallController* current = ball.Get();
    if (current != nullptr && CheckCollisionRacket() && BallRow() == racketTestRow && moveWithRacket && !firstPlay) {
        // Cleared before the launch, so that release timers still waiting in EndMoveWithRacket
        // find nothing to do.
        moveWithRacket = false;
        current->direction = newBallDirection;
        current->Move();
    }
}

void BallGameManager::StartMoveBallFast()
{
    if (!racketPlayer)
        return;
    // Fast before the launch, so the launch's first step is fast too.
    timeMoveBall = SaveManager::timeMoveBallFast;
    BallController* current = ball.Get();
    // Only the first press launches the ball, always to the top right; later presses just change
    // the pace.
    if (firstPlay && current != nullptr) {
        firstPlay = false;
        current->direction = BallDirection::TopRight;
        current->Move();
    }
}

void BallGameManager::EndMoveBallFast()
{
    if (racketPlayer)
        timeMoveBall = SaveManager::timeMoveBall;
}

int BallGameManager::BallRow() const
{
    const BallController* current = ball.Get();
    // Without a ball the result is -1, which can't equal the racket test row.
    return current != nullptr ? static_cast<int>(FunctionLibrary::Round(current->LocalPosition().y)) : -1;
}

int BallGameManager::BallColumn() const
{
    const BallController* current = ball.Get();
    return current != nullptr ? static_cast<int>(FunctionLibrary::Round(current->LocalPosition().x)) : -1;
}

bool BallGameManager::CheckCollisionRacket() const
{
    const RacketPlayer* racket = racketPlayer.Get();
    if (racket == nullptr || !ball)
        return false;
    const int column = BallColumn();
    // Only columns are compared, so the ball's row has to be checked by the caller or known from
    // the context. Dots no longer alive leave gaps the ball can fall through.
    for (const auto& dot : racket->Children()) {
        if (dot->IsAlive() && RoundedColumn(dot.get()) == column)
            return true;
    }
    return false;
}

bool BallGameManager::CheckCollisionLeftCornerRacket(int posX) const
{
    const RacketPlayer* racket = racketPlayer.Get();
    const Object* edge = racket != nullptr ? racket->LeftEdge() : nullptr;
    // True when the ball is one column to the left of the racket: with the left edge at 4, column
    // 3 matches.
    return edge != nullptr && posX + 1 == RoundedColumn(edge);
}

bool BallGameManager::CheckCollisionRightCornerRacket(int posX) const
{
    const RacketPlayer* racket = racketPlayer.Get();
    const Object* edge = racket != nullptr ? racket->RightEdge() : nullptr;
    // The mirror case: with the right edge at 6, column 7 matches.
    return edge != nullptr && posX == RoundedColumn(edge) + 1;
}

// Judges a ball on row 1 by where its next step would land. A hit returns the new direction, a
// miss the last move down to row 0. MoveProcess calls it only with the two downward directions, so
// anything but BottomRight is handled as BottomLeft.
BallGameManager::RacketOutcome BallGameManager::RacketTest(BallDirection arriving, int column) const
{
    using D = BallDirection;
    const int lastColumn = gridWidth - 1;
    if (arriving == D::BottomRight) {
        // With the left edge at 4, a ball at column 3 would step onto that dot from the side, so
        // it is sent back up the way it came.
        if (CheckCollisionLeftCornerRacket(column))
            return { true, D::TopLeft };
        if (CheckCollisionRacket())
            return { true, D::TopRight };
        // At the wall the ball can't go further right, so a racket ending one column short, with
        // its edge at 8 for column 9, still counts as a hit.
        if (column == lastColumn && CheckCollisionRightCornerRacket(column))
            return { true, D::TopRight };
        if (column == lastColumn)
            return { false, D::Idle, { -1.0f, -1.0f } }; // off the wall
        return { false, D::Idle, { 1.0f, -1.0f } };
    }
    if (CheckCollisionRightCornerRacket(column))
        return { true, D::TopRight };
    if (CheckCollisionRacket())
        return { true, D::TopLeft };
    if (column == 0 && CheckCollisionLeftCornerRacket(column))
        return { true, D::TopLeft };
    if (column == 0)
        return { false, D::Idle, { 1.0f, -1.0f } }; // off the wall
    return { false, D::Idle, { -1.0f, -1.0f } };
}

void BallGameManager::CheckCollisionWhenMove(RacketPlayerStatus moving, BallDirection leaving)
{
    const RacketPlayer* racket = racketPlayer.Get();
    BallController* current = ball.Get();
    if (racket == nullptr || current == nullptr || racket->racketPlayerStatus != moving)
        return;
    // A ball waiting for its launch already follows the racket through firstPlay and must not be
    // caught, or the release timer would launch it.
    if (!CheckCollisionRacket() || BallRow() != racketTestRow || firstPlay)
        return;
    // This also ends a ball routine waiting on a racket test, so an outcome already decided there
    // is dropped and the catch wins.
    current->StopMoving();
    moveWithRacket = true;
    newBallDirection = leaving;
    // Every frame of the catch schedules a release; the first to come lets the ball go.
    StartRoutine(EndMoveWithRacket());
}

Routine BallGameManager::EndMoveWithRacket()
{
    co_await WaitSeconds(timeMoveWithRacket);
    // The ball is fetched after the wait, since it may have been released or removed in the
    // meantime. The first timer to get here clears moveWithRacket and the others leave.
    BallController* current = ball.Get();
    if (!moveWithRacket || current == nullptr)
        co_return;
    moveWithRacket = false;
    current->direction = newBallDirection;
    current->Move();
}

// All the cells must hold a dot or none is hit: at (4, 10), offsets (0, 1) and (1, 0) need dots at
// both (4, 11) and (5, 10). OnHit then gets them together, in one call.
bool BallGameManager::HitCells(float x, float y, std::initializer_list<CellOffset> offsets)
{
    const Vector2 cell = BallController::Round({ x, y });
    std::vector<Vector2> cells;
    cells.reserve(offsets.size());
    for (const auto& [dx, dy] : offsets) {
        const Vector2 tested = cell + Vector2 { static_cast<float>(dx), static_cast<float>(dy) };
        if (Lookup(tested) == nullptr)
            return false;
        cells.push_back(tested);
    }
    OnHit(cells);
    return true;
}

void BallGameManager::RacketMissBall()
{
    // The flag is not set back here; the next life's racket is a new one made from the template.
    if (RacketPlayer* racket = racketPlayer.Get())
        racket->handlesInput = false;
    AudioManager::Instance().PlayExpolosionPLayer();
    if (const BallController* current = ball.Get())
        ShowDestroyBallEffect(current->LocalPosition());
    StartRoutine(LostLife::Process(this,
        { .wait = timeLostBall,
            .playerHealth = &healthPlayer,
            .afterWait = {},
            .afterLifeTaken = {},
            .resetAllObj =
                [this] {
                    // Must be true before the objects are reset, because ResetAllObj reads it to
                    // choose between hiding the layout and destroying it.
                    continuePlay = true;
                    ResetForNextLife();
                } }));
}

void BallGameManager::ShowDestroyBallEffect(Vector2 position)
{
    // The column is clamped so that an effect for a ball lost near a side wall stays within the
    // allowed columns.
    const float column = std::clamp(FunctionLibrary::Round(position.x), BallSetup::effectFirstColumn, BallSetup::effectLastColumn);
    Object* effect = World::Current().Instantiate(*setup->lossEffectTemplate, { column, BallSetup::effectRow }, this);
    // The lambda holds a handle and not the pointer, as the effect may be destroyed before the
    // delay ends.
    StartRoutine(FunctionLibrary::CallWithDelay(
        [effectHandle = effect->Handle()] { World::Current().Destroy(effectHandle.Get()); }, timeLostBall));
}

void BallGameManager::LevelSpeedUp()
{
    // Cleared before the reset, so the finished layout is destroyed and the next StartGame builds
    // the one for the current level.
    continuePlay = false;
    ResetAllObj();
    GameRestart::AfterWinPicture(*this);
    LevelSpeedRise::RaiseLevelWrappingToSpeed();
}

void BallGameManager::ResetAllObj()
{
    firstPlay = true;
    moveWithRacket = false;
    World& world = World::Current();
    world.Destroy(racketPlayer.Get());
    racketPlayer.Reset();
    world.Destroy(ball.Get());
    ball.Reset();
    // A kept layout is only hidden and its grid stays filled, so the dots already removed stay
    // gone in the next life.
    if (continuePlay && obstacle) {
        HideKeptLayout();
    } else {
        world.Destroy(obstacle.Get());
        obstacle.Reset();
        grid.ClearAll();
    }
    ResetCounters();
}

void BallGameManager::FinishGame(float)
{
    // A finished game gives up its layout, so the reset passed below destroys it and the next game
    // starts on a full one.
    continuePlay = false;
    GameFinish::Run(*this,
        { .currentScore = &currentScore,
            .playerHealth = &healthPlayer,
            .startHealth = startHealth,
            .resetAllObj = [this] { ResetAllObj(); } });
}

const OperationTable& BallGameManager::Operations() const
{
    using Op = GameOperation;
    // Built on the first call and shared by all instances, which works because it holds member
    // pointers and no object.
    static const OperationTable table = OperationTable::Of<BallGameManager>({
        { Op::StartMoveRight, &BallGameManager::StartMoveRight },
        { Op::StartMoveLeft, &BallGameManager::StartMoveLeft },
        { Op::EndMove, &BallGameManager::EndMove },
        { Op::StartMoveBallFast, &BallGameManager::StartMoveBallFast },
        { Op::EndMoveBallFast, &BallGameManager::EndMoveBallFast },
    });
    return table;
}

std::vector<std::pair<std::string, std::string>> BallGameManager::DumpState() const
{
    const BallController* current = ball.Get();
    const RacketPlayer* racket = racketPlayer.Get();
    std::vector<std::pair<std::string, std::string>> lines {
        { "currentScore", std::to_string(currentScore) },
        { "healthPlayer", std::to_string(healthPlayer) },
        { "ball", current != nullptr ? StateText::Cell(current->LocalPosition()) : "none" },
        { "direction", std::string(ToString(current != nullptr ? current->direction : BallDirection::Idle)) },
        { "firstPlay", firstPlay ? "true" : "false" },
        { "moveWithRacket", moveWithRacket ? "true" : "false" },
        { "racket", racket != nullptr ? StateText::Cell(racket->LocalPosition()) : "none" },
        { "racketStatus", std::string(ToString(racket != nullptr ? racket->racketPlayerStatus : RacketPlayerStatus::Idle)) },
        { "timeMoveBall", std::to_string(timeMoveBall) },
    };
    // Called last, so lines added there follow the common ones.
    AddDumpState(lines);
    return lines;
}

} // namespace pixelora
