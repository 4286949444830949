#include "../support/SimOutput.h"
#include "../support/SimRun.h"

#include <gtest/gtest.h>

#include <string>

namespace pixelora {
namespace {

std::string RunScript(const std::string& script)
{
    // No advertisement comes between the game over and the finish menu.
    const testing::SimResult result = testing::RunSim(script, { "--seed", "5", "--ads", "none" });
    EXPECT_EQ(result.status, 0) << result.err;
    return result.out;
}

std::string Repeat(const std::string& line, int times)
{
    std::string text;
    for (int time = 0; time < times; ++time)
        text += line;
    return text;
}

// From the selection screen at level 10 and speed 10 the mass comes down fast: four lost guns and
// the finish menu, the high score saved.
TEST(ShootingScenarioTest, BothGamesPlayFromTheSelectionToTheFinishMenu)
{
    struct Case {
        int pages;
        std::string game;
        std::string manager;
    };
    for (const Case& test : { Case { 5, "PlayShootingPlayers", "ShootingPlayersManager" },
             Case { 4, "PlaySupplementShooting", "SupplementShootingManager" } }) {
        const std::string out = RunScript("frames 1\ntap start\n" + Repeat("tap next\n", test.pages)
            + Repeat("tap level\n", 9) + Repeat("tap speed\n", 9) + "tap start\nframes 1\ndump state\ndump ui\n"
            + "press fire\nseconds 1\nrelease fire\nseconds 90\ndump state\ndump ui\ndump sounds\ndump save\n");
        EXPECT_NE(out.find("playGameStatus=" + test.game + "\n" + test.manager + ".currentScore=0"), std::string::npos) << out;
        EXPECT_NE(out.find(test.manager + ".gun=4"), std::string::npos);
        EXPECT_NE(out.find("statusGameLabel shown text=\"E n d l e s s\""), std::string::npos);
        EXPECT_EQ(testing::CountLinesWith(out, "PlayExpolosionPLayer"), 4) << test.game;
        EXPECT_EQ(testing::CountLinesWith(out, "GameStart"), 4) << test.game;
        EXPECT_NE(out.find("finishMenu shown"), std::string::npos) << test.game;
        EXPECT_NE(out.rfind("playGameStatus=None"), std::string::npos);
        if (test.pages == 5) {
            EXPECT_EQ(out.find("highScoreShootingPlayers=0\n"), std::string::npos) << out;
        }
    }
}

// The step time of supplement shooting is 3.25 s until a level or speed press first computes it
// from the speed (3.5 s at speed 1).
TEST(ShootingScenarioTest, SupplementShootingsFirstStepIs325SecondsOnAFreshStartAnd35AfterALevelPress)
{
    const std::string fresh = RunScript("frames 1\ntap start\n" + Repeat("tap next\n", 4)
        + "tap start\nseconds 3.2\ndump state\nseconds 0.1\ndump state\n");
    EXPECT_NE(fresh.find("SupplementShootingManager.dots=0\n"), std::string::npos) << fresh;
    EXPECT_EQ(testing::CountLinesWith(fresh, "SupplementShootingManager.dots=0"), 1) << fresh;

    // Round the levels back to 1: the press computes the step time, 3.5 s at speed 1.
    const std::string pressed = RunScript("frames 1\ntap start\n" + Repeat("tap next\n", 4) + Repeat("tap level\n", 10)
        + "tap start\nseconds 3.4\ndump state\nseconds 0.15\ndump state\n");
    EXPECT_NE(pressed.find("SupplementShootingManager.dots=0\n"), std::string::npos) << pressed;
    EXPECT_EQ(testing::CountLinesWith(pressed, "SupplementShootingManager.dots=0"), 1) << pressed;
}

} // namespace
} // namespace pixelora
