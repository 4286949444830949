#include "../support/SimRun.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace pixelora {
namespace {

std::string RunScript(const std::string& script)
{
    const testing::SimResult result = testing::RunSim(script, { "--seed", "3" });
    EXPECT_EQ(result.status, 0) << result.err;
    return result.out;
}

int CountLines(const std::string& text, const std::string& line)
{
    int count = 0;
    std::istringstream lines(text);
    for (std::string current; std::getline(lines, current);)
        count += current.find(line) != std::string::npos ? 1 : 0;
    return count;
}

// From the selection screen: snake runs into the right wall four times and ends on the finish menu.
TEST(SnakeScenarioTest, SnakePlaysFromTheSelectionToTheFinishMenu)
{
    const std::string out = RunScript("frames 1\ntap start\ntap next\ntap next\ntap next\ntap start\n"
                                      "frames 1\ndump state\nseconds 40\ndump state\ndump ui\ndump sounds\n");
    EXPECT_NE(out.find("playGameStatus=PlaySnake\nSnakeManager.currentScore=0"), std::string::npos) << out;
    EXPECT_NE(out.find("SnakeManager.head=5,0\n"), std::string::npos) << out; // stepped on its first frame
    EXPECT_EQ(CountLines(out, "PlayExpolosionPLayer"), 4);
    EXPECT_EQ(CountLines(out, "GameStart"), 4);
    EXPECT_NE(out.find("finishMenu shown"), std::string::npos);
    EXPECT_NE(out.rfind("playGameStatus=None"), std::string::npos);
}

// Snake II travels right along row 1 and comes back in at column 0; turned down onto the obstacle
// of its first layout it loses a life.
TEST(SnakeScenarioTest, SnakeTwoWrapsAroundAndLosesALifeOnAnObstacle)
{
    const std::string out = RunScript("frames 1\ntap start\ntap prev\ntap prev\ntap start\n"
                                      "seconds 6.5\ndump state\ndump screen\nseconds 2.6\ntap down\nseconds 2.5\n"
                                      "dump state\n");
    EXPECT_NE(out.find("playGameStatus=PlaySnakeTwo"), std::string::npos) << out;
    EXPECT_NE(out.find("SnakeTwoManager.head=0,1\nSnakeTwoManager.direction=MoveRight"), std::string::npos) << out;
    EXPECT_NE(out.find("SnakeTwoManager.parts=9,1 8,1\n"), std::string::npos) << out;
    // The screen: the top gate, the head back in column 0 of row 1, the body at the right edge.
    EXPECT_NE(out.find("...####....\n"), std::string::npos);
    EXPECT_NE(out.find("#.......##.\n...####....\n--"), std::string::npos) << out;
    EXPECT_NE(out.find("SnakeTwoManager.head=none"), std::string::npos) << out;
    EXPECT_NE(out.find("SnakeTwoManager.snakePlayerHealth=3"), std::string::npos) << out;
}

} // namespace
} // namespace pixelora
