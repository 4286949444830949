#include "../support/SimOutput.h"
#include "../support/SimRun.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace pixelora {
namespace {

std::string RunScript(const std::string& script, std::vector<std::string> arguments = {})
{
    arguments.insert(arguments.begin(), { "--seed", "3" });
    const testing::SimResult result = testing::RunSim(script, arguments);
    EXPECT_EQ(result.status, 0) << result.err;
    return result.out;
}

// From the logo to game `pages` + 1 on the selection screen, and started.
std::string SelectGame(int pages)
{
    std::string script = "frames 1\ntap start\n";
    for (int page = 0; page < pages; ++page)
        script += "tap next\n";
    return script + "tap start\nframes 1\n";
}

// Each life: launch, then the racket goes to the left edge and stays there until the ball is lost.
std::string PlayFourLivesAgainstTheLeftEdge()
{
    std::string script;
    for (int life = 0; life < 4; ++life)
        script += "tap fire\npress left\nseconds 1\nrelease left\nseconds 25\n";
    return script + "click closeAd\nframes 2\ndump state\ndump ui\ndump sounds\n";
}

TEST(BallScenarioTest, BrickBreakerPlaysFromTheSelectionToTheFinishMenuAndKeepsItsHighScore)
{
    const auto directory = std::filesystem::temp_directory_path() / ("pixelora-ball-scenario-" + std::to_string(getpid()));
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    const std::string out
        = RunScript(SelectGame(6) + "dump state\ndump screen\n" + PlayFourLivesAgainstTheLeftEdge(), { "--data-dir", directory.string() });
    EXPECT_NE(out.find("playGameStatus=PlayBrickBreaker\nBrickBreakerManager.currentScore=0\n"
                       "BrickBreakerManager.healthPlayer=4\nBrickBreakerManager.ball=5,1\n"),
        std::string::npos)
        << out;
    // Two rows of bricks at the top, the ball on the racket.
    EXPECT_NE(out.find("...........\n...........\n##########.\n##########.\n"), std::string::npos);
    EXPECT_NE(out.find(".....#.....\n....####...\n--"), std::string::npos);
    EXPECT_EQ(testing::CountLinesWith(out, "PlayExpolosionPLayer"), 4);
    EXPECT_EQ(testing::CountLinesWith(out, "GameStart"), 4);
    EXPECT_NE(out.find("finishMenu shown"), std::string::npos) << out;
    EXPECT_NE(out.rfind("playGameStatus=None"), std::string::npos);
    const std::string saved = RunScript("frames 1\ndump save\n", { "--data-dir", directory.string() });
    EXPECT_EQ(saved.find("highScoreBrickBreaker=0\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("highScoreBrickBreaker="), std::string::npos);
    std::filesystem::remove_all(directory);
}

// Ping pong: each launch from the middle scores a kick, the next ball (launched with the paddle
// at the left edge) is lost; four lives on, the finish menu.
TEST(BallScenarioTest, PingPongPlaysFromTheSelectionToTheFinishMenu)
{
    std::string script = SelectGame(15) + "dump state\ndump screen\n";
    for (int block = 0; block < 16; ++block)
        script += "tap fire\npress left\nseconds 1\nrelease left\nseconds 8\n";
    script += "dump state\nclick closeAd\nframes 2\ndump state\ndump ui\ndump sounds\n";
    const std::string out = RunScript(script);
    EXPECT_NE(out.find("playGameStatus=PlayPingPong\nPingPongManager.currentScore=0\n"
                       "PingPongManager.healthPlayer=4\nPingPongManager.ball=5,1\n"),
        std::string::npos)
        << out;
    EXPECT_NE(out.find("PingPongManager.currentKick=0\nPingPongManager.enemyPaddle=4,19\n"), std::string::npos);
    // The enemy paddle on the top row, level 1's two obstacle dots, the ball on the paddle.
    EXPECT_NE(out.find("....##.....\n"), std::string::npos);
    EXPECT_NE(out.find("..#....#...\n"), std::string::npos);
    EXPECT_NE(out.find(".....#.....\n....####...\n--"), std::string::npos);
    EXPECT_EQ(testing::CountLinesWith(out, "PlayLineClear"), 4);
    EXPECT_EQ(testing::CountLinesWith(out, "PlayExpolosionPLayer"), 4);
    EXPECT_NE(out.find("finishMenu shown"), std::string::npos) << out;
    EXPECT_NE(out.find("currentScoreFinishMenu shown text=\"400\""), std::string::npos) << out;
    EXPECT_NE(out.rfind("playGameStatus=None"), std::string::npos);
}

} // namespace
} // namespace pixelora
