/*
 * Plays brick breaker on top of the shared ball game. ReadSetup builds one group of bricks per
 * level; during play the base class's dot tests report the cells they hit to OnHit, which removes
 * the bricks there, scores them and raises the level once none is left. The bricks are found
 * through the grid for a hit and through the layout object for the count.
 */
#include "games/ball/BrickBreakerManager.h"

#include "audio/AudioManager.h"
#include "core/World.h"
#include "data/DataReader.h"
#include "games/common/GameScore.h"
#include "save/SaveManager.h"

namespace pixelora {

BrickBreakerManager::BrickBreakerManager(std::shared_ptr<const BallSetup> setup)
    : BallGameManager("BrickBreakerManager", std::move(setup), SaveManager::highScoreBrickBreaker)
{
}

std::shared_ptr<const BallSetup> BrickBreakerManager::ReadSetup(const SetupData& data)
{
    auto setup = std::make_shared<BallSetup>();
    setup->ReadPieces(data, std::make_unique<RacketPlayer>(), std::make_unique<BallController>());
    const DataReader file = BallSetup::LayoutsFile(data, layoutsFile);
    for (const DataReader& layout : BallSetup::LayoutList(file)) {
        DotArt art = BallSetup::ReadLayoutArt(layout, "rows");
        if (art.cells.empty())
            layout.Fail("rows", "a layout needs at least one brick");
        setup->layouts.push_back(art.MakeGroup("Obstacle"));
        setup->layoutArt.push_back(std::move(art));
    }
    return setup;
}

void BrickBreakerManager::OnHit(const std::vector<Vector2>& cells)
{
    AudioManager::Instance().PlayExpolosionEnemy();
    for (const Vector2 cell : cells) {
        const int x = static_cast<int>(cell.x);
        const int y = static_cast<int>(cell.y);
        // The brick is fetched from its cell before the cell is cleared, or nothing would be left
        // to destroy.
        World::Current().Destroy(grid.Get(x, y));
        grid.ClearCell(x, y);
    }
    for (std::size_t removed = 0; removed < cells.size(); ++removed)
        UpdateScore();
    if (BricksLeft() == 0)
        LevelSpeedUp();
}

int BrickBreakerManager::BricksLeft() const
{
    const Object* layout = obstacle.Get();
    if (layout == nullptr)
        return 0;
    int left = 0;
    // Only living bricks count, which lets OnHit ask for the rest right after destroying some.
    for (const auto& brick : layout->Children())
        left += brick->IsAlive() ? 1 : 0;
    return left;
}

void BrickBreakerManager::UpdateScore()
{
    // With scoreBreak1Brick at 100, a brick gives 100 + 10 - 10 = 100 points at speed 1 and 120 at
    // speed 3.
    GameScore::Add(currentScore, scoreBreak1Brick + 10 * SaveManager::speed - 10, highScore);
}

void BrickBreakerManager::AddDumpState(std::vector<std::pair<std::string, std::string>>& lines) const
{
    lines.emplace_back("bricks", std::to_string(BricksLeft()));
}

} // namespace pixelora
