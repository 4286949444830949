/*
 * Runs a scripted console session through RunSim and searches its printed output for the expected
 * state and menu lines.
 */
#include "../support/SimRun.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace pixelora {
namespace {

// A nonzero status is reported with the error text, but the output is still returned, so the
// caller's checks run as well.
std::string RunScript(const std::string& script)
{
    const testing::SimResult result = testing::RunSim(script, {});
    EXPECT_EQ(result.status, 0) << result.err;
    return result.out;
}

TEST(BrickPuzzleSimTest, BrickPuzzleOneRunsFromTheLogoToTheFinishMenuAndDumpsItsState)
{
    // The first state dump comes one second into the game, the second after 60 seconds with down
    // held.
    const std::string out = RunScript("frames 1\ntap start\nseconds 0.5\ntap start\nseconds 1\ndump state\ndump next\n"
                                      "key down down\nseconds 60\ndump state\ndump ui\n");
    // Each search covers the whole output, so a match may come from either dump.
    for (const char* line : { "playGameStatus=PlayTetris\n", "TetrisManager.variant=I\n", "TetrisManager.score=0\n",
             "TetrisManager.goal=20\n", "TetrisManager.previewPosition=14,10\n", "TetrisManager.pieceFalling=true\n" })
        EXPECT_NE(out.find(line), std::string::npos) << line;
    EXPECT_NE(out.find("TetrisManager.piece=TetrisMino_"), std::string::npos);
    // The held soft drop piles the pieces up until the stack tops out.
    EXPECT_NE(out.find("playGameStatus=None\n"), std::string::npos);
    EXPECT_NE(out.find("finishMenu shown"), std::string::npos);
}

} // namespace
} // namespace pixelora
