/*
 * Runs one parsed script through two ScriptPlayers. The first run notes the frames at which the
 * driver's record grows, which are those where an event was issued. The second asks
 * FramesUntilEvent before every frame and holds the answer against that list. In both, BeforeFrame
 * comes before RunFrame.
 */
#include "ConsoleDriver.h"
#include "ScriptPlayer.h"
#include "SimScript.h"

#include "console/Console.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace pixelora {
namespace {

TEST(ScriptPlayer, ForetellsTheFrameBeforeWhichItIssuesItsNextEvent)
{
    // The process id keeps test runs going on at the same time apart.
    const auto directory = std::filesystem::temp_directory_path() / ("pixelora-script-player-" + std::to_string(getpid()));
    std::filesystem::create_directories(directory);
    {
        ConsoleOptions options;
        options.dataDirectory = directory;
        Console console(options);
        std::ostringstream record;
        ConsoleDriver driver(console, &record);
        SimScript script;
        std::string error;
        std::istringstream text("press start\nframes 3\nrelease start\ntap next\nframes 40\nframes 2\nkey down left\nframes 7\n");
        ASSERT_TRUE(script.Parse(text, error)) << error;
        // The frames before which the script issues an event, from a first run.
        std::vector<int> eventFrames;
        {
            ScriptPlayer player(script.Commands());
            for (int frame = 1; frame <= 70; ++frame) {
                const std::size_t before = record.str().size();
                player.BeforeFrame(driver);
                driver.RunFrame();
                if (record.str().size() > before)
                    eventFrames.push_back(frame);
            }
        }
        // "press start" comes at 1 and its release three frames later at 4, together with the
        // press of the tap. The tap ends at 5, and 40 + 2 frames later the key goes down at 47.
        EXPECT_EQ(eventFrames, (std::vector<int> { 1, 4, 5, 47 }));
        // Foretold at every frame: never past the next event, and early only by the two frames
        // of a "frames" that follows another.
        ScriptPlayer player(script.Commands());
        for (int frame = 1; frame <= 70; ++frame) {
            SCOPED_TRACE(frame);
            // 100 is the limit asked for, and also the answer once no event is left.
            const std::uint64_t foretold = player.FramesUntilEvent(100);
            const auto next = std::find_if(eventFrames.begin(), eventFrames.end(), [frame](int at) { return at >= frame; });
            if (next == eventFrames.end()) {
                EXPECT_EQ(foretold, 100u);
            } else {
                // The frame about to run counts too: at frame 1 the distance is 1, at frame 6 it
                // is 47 - 6 + 1 = 42, where 40 to 42 is accepted.
                const auto distance = static_cast<std::uint64_t>(*next - frame + 1);
                EXPECT_LE(foretold, distance);
                EXPECT_GE(foretold + 2, distance);
            }
            player.BeforeFrame(driver);
            driver.RunFrame();
        }
    }
    // The console has gone with the block above, before its directory is removed.
    std::filesystem::remove_all(directory);
}

} // namespace
} // namespace pixelora
