/*
 * Plays three racing games through the simulator, each from one generated script, and judges them
 * by the text the script prints. A script pages to the game, starts it and dumps the state, then
 * steers, waits 90 seconds and dumps again. The seed passed to each run is fixed, because the
 * expected scores are exact numbers.
 */
#include "../support/SimOutput.h"
#include "../support/SimRun.h"

#include <gtest/gtest.h>

#include <string>

namespace pixelora {
namespace {

std::string RunScript(const std::string& script)
{
    const testing::SimResult result = testing::RunSim(script, { "--seed", "3" });
    EXPECT_EQ(result.status, 0) << result.err;
    return result.out;
}

// One turn takes 1.4 seconds, so Weaving(40) steers for 56 seconds; zero turns give an empty
// script.
std::string Weaving(int times)
{
    std::string script;
    for (int turn = 0; turn < times; ++turn)
        script += "tap right\nseconds 0.7\ntap left\nseconds 0.7\n";
    return script;
}

// Each racing game from the selection screen: the first frame of play, four crashes, the finish
// menu with the score, and the high score kept in the saved values.
TEST(RacingScenarioTest, EachRacingGamePlaysFromTheSelectionToTheFinishMenu)
{
    struct Case {
        std::string pages;
        std::string manager;
        std::string status;
        std::string car;
        std::string play;
        std::string highScore;
    };
    for (const Case& test : {
             Case { "tap next\ntap next\n", "RacingManager", "PlayRacing", "3,2", "press right\nseconds 8\nrelease right\n",
                 "highScoreRacing=700" },
             Case { "tap prev\ntap prev\ntap prev\ntap prev\ntap prev\n", "RacingTwoManager", "PlayRacingTwo", "4,2",
                 Weaving(40), "highScoreRacingTwo=1100" },
             Case { "tap prev\ntap prev\ntap prev\n", "RacingThreeManager", "PlayRacingThree", "4,2", Weaving(40),
                 "highScoreRacingThree=200" },
         }) {
        // The 90 seconds without input leave time for the remaining crashes and the finish menu
        // before the second dump.
        const std::string out = RunScript("frames 1\ntap start\n" + test.pages + "tap start\nframes 1\ndump state\n"
            + test.play + "seconds 90\ndump state\ndump save\ndump ui\ndump sounds\n");
        // One search string spans two lines, so the score line must follow the status line
        // directly.
        EXPECT_NE(out.find("playGameStatus=" + test.status + "\n" + test.manager + ".currentScore=0\n"), std::string::npos) << out;
        EXPECT_NE(out.find(test.manager + ".racerPlayer=" + test.car + "\n"), std::string::npos) << test.manager;
        EXPECT_EQ(testing::CountLinesWith(out, "PlayExpolosionPLayer"), 4) << test.manager;
        EXPECT_EQ(testing::CountLinesWith(out, "GameStart"), 4) << test.manager;
        EXPECT_NE(out.find("finishMenu shown"), std::string::npos) << test.manager;
        EXPECT_NE(out.rfind("playGameStatus=None"), std::string::npos) << test.manager;
        EXPECT_NE(out.find(test.highScore + "\n"), std::string::npos) << test.manager;
        // "highScoreRacing=700" gives "700", which the finish menu has to show as well.
        const std::string score = test.highScore.substr(test.highScore.find('=') + 1);
        EXPECT_NE(out.find("currentScoreFinishMenu shown text=\"" + score + "\""), std::string::npos) << test.manager;
    }
}

} // namespace
} // namespace pixelora
