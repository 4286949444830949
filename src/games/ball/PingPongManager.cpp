#include "games/ball/PingPongManager.h"

#include "audio/AudioManager.h"
#include "core/Dot.h"
#include "core/World.h"
#include "data/DataReader.h"
#include "games/ball/PaddleEnemy.h"
#include "games/ball/PaddlePlayer.h"
#include "games/ball/PongController.h"
#include "games/common/GameScore.h"
#include "save/SaveManager.h"
#include "screen/GUIManager.h"

namespace pixelora {

namespace {

constexpr std::size_t enemyChild { 1 };

// The enemy paddle of a layout: `width` dots to the right of its origin on one row, the origin
// sweeping between minPosX and maxPosX.
std::unique_ptr<PaddleEnemy> ReadEnemyPaddle(const DataReader& layout, const DotArt& obstacles)
{
    const DataReader reader = layout.Child("enemyPaddle");
    const int row = reader.Int("row");
    if (row < BallSetup::firstLayoutRow || row >= BallSetup::boardHeight)
        reader.Fail("row", "must be a row from " + std::to_string(BallSetup::firstLayoutRow) + " to 19");
    const int width = reader.Int("width");
    if (width < 1 || width >= BallSetup::boardWidth)
        reader.Fail("width", "must be 1 to 9 dots");
    const int minPosX = reader.Int("minPosX");
    const int maxPosX = reader.Int("maxPosX");
    if (minPosX < 0)
        reader.Fail("minPosX", "must be 0 or more");
    if (maxPosX <= minPosX)
        reader.Fail("maxPosX", "must be greater than minPosX");
    if (maxPosX + width > BallSetup::boardWidth)
        reader.Fail("maxPosX", "takes the paddle past column 9");
    const int startPosX = reader.Int("startPosX");
    if (startPosX < minPosX || startPosX > maxPosX)
        reader.Fail("startPosX", "must lie from minPosX to maxPosX");
    for (const Vector2 cell : obstacles.cells) {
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
    World::Current().Destroy(ball.Get());
    ball.Reset();
    SpawnBall();
    UpdateScore();
}

void PingPongManager::UpdateScore()
{
    GameScore::Add(currentScore, 10 * (SaveManager::level + SaveManager::speed) + scoreBreak1Brick - 20, highScore);
    currentKick += 1;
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
    ResetAllObj();
    currentKick = kept;
}

void PingPongManager::AddDumpState(std::vector<std::pair<std::string, std::string>>& lines) const
{
    lines.emplace_back("currentKick", std::to_string(currentKick));
    const PaddleEnemy* enemy = Enemy();
    lines.emplace_back("enemyPaddle",
        enemy != nullptr ? std::to_string(static_cast<int>(enemy->LocalPosition().x)) + ","
                + std::to_string(static_cast<int>(enemy->LocalPosition().y))
                         : "none");
}

} // namespace pixelora
