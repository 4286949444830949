#include "../support/SimRun.h"

#include <gtest/gtest.h>

#include <string>

namespace pixelora {
namespace {

std::string RunScript(const std::string& script, const std::vector<std::string>& arguments = {})
{
    const testing::SimResult result = testing::RunSim(script, arguments);
    EXPECT_EQ(result.status, 0) << result.err;
    return result.out;
}

// `key down K`, a frame, `key up K`, a frame, `times` times over.
std::string Keys(const std::string& key, int times)
{
    std::string script;
    for (int count = 0; count < times; ++count)
        script += "key down " + key + "\nframes 1\nkey up " + key + "\nframes 1\n";
    return script;
}

bool Has(const std::string& out, const std::string& text) { return out.find(text) != std::string::npos; }

// Escape all through the game-over animation waits for it: the finish menu comes up over the
// game just ended, never over the selection screen, and the keys then work it.
TEST(MenuScenarioTest, EscapeDuringTheGameOverAnimationWaitsForItInSnakeAndBrickPuzzle)
{
    struct Case {
        const char* name;
        const char* start;
        int framesBeforeTheFill; // the fill's cover is up by then (the seed fixes the game)
        int escapes; // one every other frame, all under the cover
        const char* game;
    };
    for (const Case& test : { Case { "snake", "tap next\ntap next\ntap next\ntap start\n", 1780, 14, "PlaySnake" },
             Case { "brick puzzle", "tap start\n", 5390, 90, "PlayTetris" } }) {
        const std::string out = RunScript(std::string("frames 1\ntap start\n") + test.start + "frames "
                + std::to_string(test.framesBeforeTheFill) + "\ndump ui\n" + Keys("escape", test.escapes) + "dump ui\nframes 60\ndump state\ndump ui\n"
                + "key down enter\nframes 1\nkey up enter\nframes 1\ndump state\n",
            { "--ads", "none" });
        const std::size_t during = out.find("shieldPanel ");
        ASSERT_NE(during, std::string::npos) << test.name;
        EXPECT_EQ(out.compare(during, 18, "shieldPanel shown\n"), 0) << test.name << ": the cover was not up";
        const std::size_t stillUnder = out.find("shieldPanel ", during + 1);
        EXPECT_EQ(out.compare(stillUnder, 18, "shieldPanel shown\n"), 0) << test.name << ": the last escape came after the cover";
        const std::size_t after = out.find("frame=");
        const std::string finished = out.substr(after);
        EXPECT_TRUE(Has(finished, "menuStatus=None\nselectGameStatus=None\nplayGameStatus=None\n")) << test.name << finished;
        EXPECT_TRUE(Has(finished, "finishMenu shown")) << test.name;
        EXPECT_TRUE(Has(finished, "exitMenu hidden")) << test.name;
        EXPECT_TRUE(Has(finished, "RePlay shown focused\n")) << test.name;
        EXPECT_TRUE(Has(finished, "shieldPanel hidden")) << test.name;
        // Enter chooses the highlighted REPLAY: the same game again.
        const std::size_t replayed = out.rfind("playGameStatus=");
        EXPECT_EQ(out.substr(replayed, out.find('\n', replayed) - replayed), std::string("playGameStatus=") + test.game)
            << test.name;
    }
}

// The highlight is part of `dump ui`: exactly one shown element is focused while a menu is up,
// none otherwise.
TEST(MenuScenarioTest, DumpUiMarksTheOneHighlightedChoice)
{
    const std::string out = RunScript("frames 1\ndump ui\ntap exit\nframes 1\ndump ui\n" + Keys("down", 2) + "dump ui\n"
        + Keys("escape", 1) + "dump ui\n");
    std::vector<std::string> dumps;
    std::size_t begin = 0;
    for (int dump = 0; dump < 4; ++dump) {
        const std::size_t end = out.find("\ncasingCenterImage", begin + 1);
        dumps.push_back(out.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
        begin = end;
    }
    auto focusedLines = [](const std::string& dump) {
        std::vector<std::string> lines;
        std::size_t at = 0;
        while ((at = dump.find(" focused\n", at)) != std::string::npos) {
            const std::size_t lineStart = dump.rfind('\n', at) + 1;
            lines.push_back(dump.substr(lineStart, at - lineStart));
            ++at;
        }
        return lines;
    };
    EXPECT_TRUE(focusedLines(dumps[0]).empty());
    EXPECT_EQ(focusedLines(dumps[1]), std::vector<std::string> { "ExitGame shown" });
    EXPECT_EQ(focusedLines(dumps[2]), std::vector<std::string> { "Facebook shown" });
    EXPECT_TRUE(focusedLines(dumps[3]).empty()) << dumps[3];
}

// Every address handed to the link opener is a `link` line of `dump log`; the app address of the
// social page is refused here, so the web page follows.
TEST(MenuScenarioTest, TheSideMenusLinksAreLoggedAsTheyAreOpened)
{
    const std::string out = RunScript("frames 1\ntap exit\nframes 1\n" + Keys("down", 1) + Keys("enter", 1) + Keys("down", 1)
        + Keys("enter", 1) + "dump log\n");
    EXPECT_TRUE(Has(out, "link https://play.google.com/store/apps/dev?id=pixelora\n")) << out;
    EXPECT_TRUE(Has(out, "link fb://page/100000000000000 refused\n")) << out;
    EXPECT_TRUE(Has(out, "link https://www.facebook.com/pixelora\n")) << out;
}

} // namespace
} // namespace pixelora
