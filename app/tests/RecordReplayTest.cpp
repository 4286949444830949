/*
 * Plays a game on a Console through InputRouter and ConsoleDriver, which writes a script of it
 * into a stream, then feeds that script to SimRunner and demands the same state and the same lit
 * cells. The expected text is built from the live console before it is destroyed, and the replay
 * gets two dump commands appended to print its own. Both runs go through the global Platform,
 * which is reset between them.
 */
#include "ConsoleDriver.h"
#include "InputRouter.h"
#include "SimRunner.h"

#include "console/Console.h"
#include "platform/HeadlessVibrator.h"
#include "platform/LinkOpener.h"
#include "platform/Platform.h"
#include "platform/SoundOutput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace pixelora {
namespace {

// Cell rows count from the bottom while text runs from the top, so cell (3, 0) becomes the fourth
// character of the last row. Cells outside the 11 by 20 field are dropped. The result is compared
// with the output of "dump screen", so the layout and the closing "--" must stay equal to it.
std::string ScreenOf(Console& console)
{
    std::vector<std::string> rows(20, std::string(11, '.'));
    for (const Vector2 cell : console.LitCells()) {
        const int column = static_cast<int>(cell.x);
        const int row = static_cast<int>(cell.y);
        if (column >= 0 && column < 11 && row >= 0 && row < 20)
            rows[static_cast<std::size_t>(19 - row)][static_cast<std::size_t>(column)] = '#';
    }
    std::string screen;
    for (const auto& row : rows)
        screen += row + '\n';
    return screen + "--\n";
}

// mkdtemp replaces the X's inside the string itself, so pattern holds the real path afterwards.
std::filesystem::path FreshDirectory()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "pixelora-record-XXXXXX").string();
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    return pattern;
}

// What the window does while the player plays: inputs from several controls between frames.
TEST(RecordReplay, ARecordedGameReplaysExactlyInTheSim)
{
    const std::filesystem::path directory = FreshDirectory();
    SilentSoundOutput sound;
    HeadlessVibrator vibrator;
    RecordingLinkOpener links;
    // Platform keeps plain pointers to the three locals above, so it is reset again before they go
    // out of scope.
    Platform::Current() = Platform {};
    Platform::Current().sound = &sound;
    Platform::Current().vibrator = &vibrator;
    Platform::Current().links = &links;

    std::ostringstream record;
    std::string expected;
    {
        ConsoleOptions options;
        options.dataDirectory = directory;
        options.settings.emplace_back("ads", "ready");
        Console console(options);
        ConsoleDriver driver(console, &record);
        InputRouter router(driver);
        auto frames = [&](int count) {
            for (int frame = 0; frame < count; ++frame)
                driver.RunFrame();
        };
        frames(90);
        router.Press(1, { "start", std::nullopt }); // Enter leaves the logo
        frames(2);
        router.Release(1);
        frames(20);
        router.Press(2, { "next", std::nullopt });
        frames(1);
        router.Release(2);
        frames(10);
        router.Press(2, { "prev", std::nullopt }); // back to brick puzzle I
        frames(1);
        router.Release(2);
        frames(10);
        router.Press(3, { "start", std::nullopt }); // starts the game shown
        frames(1);
        router.Release(3);
        frames(45);
        // Pointer 4 also brings a key, pointer 5 does not. The script must show one "press left"
        // and one "key down left" before the 30 frames: the second pointer on a button already
        // held adds no line.
        router.Press(4, { "left", Key::Left }); // the left arrow, then the mouse on the same button
        router.Press(5, { "left", std::nullopt });
        frames(30);
        router.Release(4);
        frames(3);
        router.Release(5);
        router.Press(6, { "fire", Key::B });
        frames(1);
        router.Release(6);
        driver.AppPause();
        frames(5);
        driver.AppResume();
        frames(120);
        // Frames are recorded as counts ("frames 30"), so the last run has to be flushed before
        // the record is read.
        driver.FlushRecord();
        // State first, then screen: the order of the two dump commands appended to the script.
        for (const auto& line : console.DumpState())
            expected += line + '\n';
        expected += ScreenOf(console);
    }
    Platform::Current() = Platform {};

    const std::string script = record.str();
    EXPECT_NE(script.find("press left\nkey down left\nframes 30\n"), std::string::npos) << script;
    EXPECT_NE(script.find("app pause\nframes 5\napp resume\n"), std::string::npos) << script;
    std::istringstream input(script + "dump state\ndump screen\n");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(SimRunner::Main({ "--seed", "1" }, input, out, err), 0) << err.str();
    EXPECT_EQ(out.str(), expected) << script;

    // The overload with an error code keeps a failed clean-up from throwing.
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
}

} // namespace
} // namespace pixelora
