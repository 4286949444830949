#include "../support/SimRun.h"
#include "TankTestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

namespace pixelora {
namespace {

int CountLines(const std::string& text, const std::string& line)
{
    int count = 0;
    std::istringstream lines(text);
    for (std::string current; std::getline(lines, current);)
        count += current.find(line) != std::string::npos ? 1 : 0;
    return count;
}

// From the selection screen: the player stands at (4, 9) with fire held, destroys an enemy that
// comes into its line, loses four lives and ends on the finish menu; the high score is saved.
TEST(TankScenarioTest, TankBattlePlaysFromTheSelectionToTheFinishMenu)
{
    const auto directory = std::filesystem::temp_directory_path() / ("pixelora-tank-scenario-" + std::to_string(getpid()));
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    const std::vector<std::string> arguments { "--seed", "3", "--ads", "none", "--data-dir", directory.string() };
    const testing::SimResult played = testing::RunSim("frames 1\ntap start\ntap next\ntap start\nframes 1\ndump state\n"
                                                      "dump screen\ndump ui\npress fire\nseconds 120\ndump state\ndump ui\n"
                                                      "dump sounds\napp quit\n",
        arguments);
    ASSERT_EQ(played.status, 0) << played.err;
    const std::string& out = played.out;
    EXPECT_NE(out.find("playGameStatus=PlayTank\nTankManager.currentScore=0"), std::string::npos) << out;
    EXPECT_NE(out.find("TankManager.player=4,9\n"), std::string::npos);
    // The player tank facing up in rows 8 to 10.
    EXPECT_NE(out.find("....#......\n...###.....\n...###.....\n"), std::string::npos) << out;
    EXPECT_NE(out.find("statusGameLabel shown text=\"g o a l\""), std::string::npos);
    EXPECT_NE(out.find("statusGameValue shown text=\"0/50\""), std::string::npos);
    EXPECT_EQ(CountLines(out, "PlayExpolosionPLayer"), 4);
    EXPECT_EQ(CountLines(out, "GameStart"), 4);
    EXPECT_GE(CountLines(out, "PlayExpolosionEnemy"), 1);
    EXPECT_NE(out.find("finishMenu shown"), std::string::npos);
    EXPECT_NE(out.rfind("playGameStatus=None"), std::string::npos);

    const testing::SimResult next = testing::RunSim("frames 1\ndump save\n", arguments);
    EXPECT_EQ(next.out.find("highScoreTank=0\n"), std::string::npos) << next.out;
    EXPECT_NE(next.out.find("highScoreTank="), std::string::npos);
    std::filesystem::remove_all(directory);
}

void Tap(Console& console, const std::string& button, int framesAfter = 1)
{
    console.PressButton(button);
    console.RunFrame();
    console.ReleaseButton(button);
    for (int frame = 0; frame < framesAfter; ++frame)
        console.RunFrame();
}

// A whole game on the console's buttons: the last enemy of the wave, the boss fight won with the
// horizontal tank, the level raised and the next wave, then the lives lost to the finish.
TEST_F(TankConsoleTest, AWholeGameThroughABossFightToTheFinish)
{
    SaveManager::highScoreTank = 0;
    Tap(*console, "start");
    Tap(*console, "next");
    Tap(*console, "start");
    TankManager* manager = Manager();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(GameManager::Instance().playGameStatus, PlayGameStatus::PlayTank);
    manager->StopAllRoutines();
    manager->numberEnemiesIsSpawn = 50;
    manager->numberEnemiesIsDefeat = 49;
    PlaceEnemy(*manager, TankType::Enemy1, { 4, 14 });
    Tap(*console, "fire", 10);
    ASSERT_TRUE(manager->isFightWithBoss);
    EXPECT_EQ(manager->currentScore, 100);

    TankEnemyBossController* boss = manager->TankEnemyBoss();
    // Held still over column 5 (it began to move and fire once the fight started).
    boss->StopAllRoutines();
    boss->SetLocalPosition({ 5, 16 });
    manager->UpdateGrid(*boss);
    Tap(*console, "right", 10);
    ASSERT_EQ(Cell(manager->TankPlayerHorizontal()), (Vector2 { 5, 1 }));
    Tap(*console, "fire", 30);
    EXPECT_EQ(manager->enemyHP, 1);
    EXPECT_EQ(StatusValue(), "1");
    Tap(*console, "fire", 30);
    EXPECT_EQ(manager->TankEnemyBoss(), nullptr);
    EXPECT_EQ(manager->currentScore, 300);
    Seconds(1.5f);
    EXPECT_EQ(SaveManager::level, 2);
    Seconds(GUIManager::Instance().timeShowingGridWin + 0.1f);
    ASSERT_NE(manager->TankPlayer(), nullptr);
    EXPECT_EQ(StatusValue(), "0/50");

    for (int life = 4; life >= 1; --life) {
        ASSERT_EQ(manager->tankPlayerHealth, life);
        for (int frame = 0; frame < 600 && manager->TankPlayer() == nullptr; ++frame)
            Frames(1);
        ASSERT_NE(manager->TankPlayer(), nullptr);
        manager->BulletEnemyCollisionWithPlayer(manager->GetTankPlayerPos());
        Seconds(1.2f);
    }
    EXPECT_EQ(GameManager::Instance().playGameStatus, PlayGameStatus::None);
    EXPECT_EQ(SaveManager::highScoreTank, 300);
    EXPECT_EQ(SaveManager::level, 2); // the raised level stays the player's choice
}

} // namespace
} // namespace pixelora
