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

// The frame (counted from the first) in which a dump line first appears.
int FirstFrameWith(const std::string& out, const std::string& line)
{
    std::istringstream lines(out);
    int frame = -1;
    for (std::string current; std::getline(lines, current);) {
        if (current.rfind("frame=", 0) == 0)
            frame = std::stoi(current.substr(6));
        else if (current == line)
            return frame;
    }
    return -1;
}

// Paused in the very frame the destruction wait would end, the snake waits: nothing covers the
// console, the pause and resume go on working, and the lost life comes after the resume.
TEST(SnakeScenarioTest, APauseInTheFrameTheDestructionWaitEndsHoldsTheGame)
{
    const std::string start = "frames 1\ntap start\ntap next\ntap next\ntap next\ntap start\n";
    std::string probe = start;
    for (int frame = 0; frame < 700; ++frame)
        probe += "frames 1\ndump state\n";
    const int lifeLostFrame = FirstFrameWith(RunScript(probe), "SnakeManager.snakePlayerHealth=3");
    ASSERT_GT(lifeLostFrame, 60);

    // The prefix runs 6 frames; the press is delivered in the next frame that runs.
    const std::string out = RunScript(start + "frames " + std::to_string(lifeLostFrame - 7)
        + "\npress start\nframes 1\ndump state\nrelease start\nseconds 5\ndump state\ndump ui\n"
          "tap start\nseconds 1\ndump state\ntap start\nframes 1\ndump state\n");
    std::istringstream dumps(out);
    std::vector<std::string> states;
    for (std::string line; std::getline(dumps, line);) {
        if (line.rfind("frame=", 0) == 0)
            states.emplace_back();
        if (!states.empty())
            states.back() += line + "\n";
    }
    ASSERT_EQ(states.size(), 4u) << out;
    EXPECT_NE(states[0].find("frame=" + std::to_string(lifeLostFrame) + "\n"), std::string::npos) << states[0];
    for (const std::size_t paused : { 0u, 1u }) {
        EXPECT_NE(states[paused].find("timeScale=0"), std::string::npos) << states[paused];
        EXPECT_NE(states[paused].find("SnakeManager.snakePlayerHealth=4"), std::string::npos) << states[paused];
    }
    EXPECT_NE(states[1].find("shieldPanel hidden"), std::string::npos) << states[1];
    EXPECT_NE(states[2].find("timeScale=1"), std::string::npos) << states[2];
    EXPECT_NE(states[2].find("SnakeManager.snakePlayerHealth=3"), std::string::npos) << states[2];
    // The restart came after the fill: the game pauses again as usual.
    EXPECT_NE(states[3].find("timeScale=0"), std::string::npos) << states[3];
}

} // namespace
} // namespace pixelora
