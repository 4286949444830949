/*
 * Plays ping pong on the shared ball game: a hit on the layout's dots only makes a sound here, and
 * points come from HasScore. Each layout is a group of two children, the still obstacles and the
 * enemy paddle, whose sweep is started and stopped as the layout is shown and hidden. After each
 * step the paddle calls UpdatePaddleEnemyInGrid, so that the dot tests meet it where it stands.
 * HasScore starts a routine that replaces the ball and counts a kick, and reaching the goal raises
 * the level.
 */
#include "games/ball/PingPongManager.h"

#include "audio/AudioManager.h"
#include "core/Dot.h"
#include "core/World.h"
#include "data/DataReader.h"
#include "games/ball/PaddleEnemy.h"
#include "games/ball/PaddlePlayer.h"
#include "games/ball/PongController.h"
#include "games/common/GameScore.h"
#include "games/common/StateText.h"
#include "save/SaveManager.h"
#include "screen/GUIManager.h"

namespace pixelora {

namespace {

// Matches ReadSetup, which adds the obstacles as child 0 and the paddle as child 1.
constexpr std::size_t enemyChild { 1 };

// The enemy paddle of a layout: `width` dots to the right of its origin on one row, the origin
// sweeping between minPosX and maxPosX.
std::unique_ptr<PaddleEnemy> ReadEnemyPaddle(const DataReader& layout, const DotArt& obstacles)
{
    const DataReader reader = layout.Child("enemyPaddle");
    // The origin sweeps from minPosX to maxPosX, the dots to its right staying on the screen.
    const int row = reader.IntInRange("row", BallSetup::firstLayoutRow, BallSetup::boardHeight - 1);
    const int width = reader.IntInRange("width", 1, BallSetup::boardWidth - 1);
    // The dots reach from the origin to origin + width - 1. A paddle 3 wide may have minPosX from
    // 0 to 6 and maxPosX up to 7, where it covers columns 7 to 9; the limits differ by at least
    // one column, so it has room to sweep.
    const int minPosX = reader.IntInRange("minPosX", 0, BallSetup::boardWidth - width - 1);
    const int maxPosX = reader.IntInRange("maxPosX", minPosX + 1, BallSetup::boardWidth - width);
    const int startPosX = reader.IntInRange("startPosX", minPosX, maxPosX);
    for (const Vector2 cell : obstacles.cells) {
        // UpdatePaddleEnemyInGrid clears this whole row at each step, which would wipe an
        // obstacle's cell from the grid.
        if (static_cast<int>(cell.y) == row)
            layout.Fail("rows", "an obstacle dot stands on the enemy paddle's row " + std::to_string(row));
    }
    auto paddle = std::make_unique<PaddleEnemy>();
    paddle->minPosX = minPosX;
    paddle->maxPosX = maxPosX;
    paddle->SetLocalPosition({ static_cast<float>(startPosX), static_cast<float>(row) });
    for (int column = 0; column < width; ++column) {
        auto dot = std::make_unique<Dot>("PaddleEnemyDot");
        dot->SetLocalPosition({ static_cast<float>(column), 0.0f });
        paddle->AddChild(std::move(dot));
    }
    return paddle;
}

} // namespace

PingPongManager::PingPongManager(std::shared_ptr<const BallSetup> setup)
    : BallGameManager("PingPongManager", std::move(setup), SaveManager::highScorePingPong)
{
}

std::shared_ptr<const BallSetup> PingPongManager::ReadSetup(const SetupData& data)
{
    auto setup = std::make_shared<BallSetup>();
    setup->ReadPieces(data, std::make_unique<PaddlePlayer>(), std::make_unique<PongController>());
    const DataReader file = BallSetup::LayoutsFile(data, layoutsFile);
    for (const DataReader& layout : BallSetup::LayoutList(file)) {
        DotArt art = BallSetup::ReadLayoutArt(layout, "rows");
        auto group = std::make_unique<Object>("Obstacle");
        group->AddChild(art.MakeGroup("Obstacles"));
        group->AddChild(ReadEnemyPaddle(layout, art));
        setup->layouts.push_back(std::move(group));
        setup->layoutArt.push_back(std::move(art));
    }
    return setup;
}

PaddleEnemy* PingPongManager::Enemy() const
{
    const Object* layout = obstacle.Get();
    if (layout == nullptr || layout->ChildCount() <= enemyChild)
        return nullptr;
    return dynamic_cast<PaddleEnemy*>(layout->Child(enemyChild));
}

void PingPongManager::ShowStatus()
{
    GUIManager::Instance().UpdateStatusGame("g o a l", std::to_string(currentKick) + "/" + std::to_string(goal));
}

void PingPongManager::SpawnObstacle()
{
    // The base class goes first, because Enemy() finds the paddle in the layout it creates.
    BallGameManager::SpawnObstacle();
    if (PaddleEnemy* enemy = Enemy())
        enemy->Activate();
}

void PingPongManager::ShowKeptLayout()
{
    BallGameManager::ShowKeptLayout();
    if (PaddleEnemy* enemy = Enemy())
        enemy->Activate();
}

void PingPongManager::HideKeptLayout()
{
    if (PaddleEnemy* enemy = Enemy())
        enemy->Deactivate();
    BallGameManager::HideKeptLayout();
}

void PingPongManager::UpdatePaddleEnemyInGrid()
{
    PaddleEnemy* enemy = Enemy();
    if (enemy == nullptr)
        return;
    const int row = static_cast<int>(enemy->LocalPosition().y);
    // The row is emptied from edge to edge, so the cell the paddle just left needs no tracking;
    // then its dots are entered where they now stand.
    for (int column = 0; column < gridWidth; ++column)
        grid.ClearCell(column, row);
    // Only cells on the board are stored: the grid ignores the others.
    grid.UpdateGrid(*enemy);
}

void PingPongManager::OnHit(const std::vector<Vector2>&) { AudioManager::Instance().PlayMove(); }

void PingPongManager::HasScore() { StartRoutine(IHasScore()); }

Routine PingPongManager::IHasScore()
{
    // The ball stays just above the top row, off the screen, for one step's time.
    co_await WaitSeconds(timeMoveBall);
    AudioManager::Instance().PlayLineClear();
    if (RacketPlayer* paddle = racketPlayer.Get())
        paddle->SetLocalPosition({ BallSetup::racketStartColumn, 0.0f });
    // The old ball goes and its handle is cleared before SpawnBall brings the new one; the paddle
    // is already back at its start column by then. The score comes last, as it may raise the
    // level.
    World::Current().Destroy(ball.Get());
    ball.Reset();
    SpawnBall();
    UpdateScore();
}

void PingPongManager::UpdateScore()
{
    // With scoreBreak1Brick at 100, level 1 and speed 1 give 20 + 100 - 20 = 100 points, level 3
    // and speed 2 give 130.
    GameScore::Add(currentScore, 10 * (SaveManager::level + SaveManager::speed) + scoreBreak1Brick - 20, highScore);
    currentKick += 1;
    // The status is shown before the counter starts again, so the last kick of a level still
    // appears as a full goal.
    ShowStatus();
    if (currentKick >= goal) {
        currentKick = 0;
        LevelSpeedUp();
    } else {
        GUIManager::Instance().BoyAction();
    }
}

void PingPongManager::ResetForNextLife()
{
    // The kicks of the level survive the lost life.
    const int kept = currentKick;
    // ResetAllObj clears the game's counters too, hence the copy taken before it.
    ResetAllObj();
    currentKick = kept;
}

void PingPongManager::AddDumpState(std::vector<std::pair<std::string, std::string>>& lines) const
{
    lines.emplace_back("currentKick", std::to_string(currentKick));
    const PaddleEnemy* enemy = Enemy();
    lines.emplace_back("enemyPaddle", enemy != nullptr ? StateText::Cell(enemy->LocalPosition()) : "none");
}

} // namespace pixelora
