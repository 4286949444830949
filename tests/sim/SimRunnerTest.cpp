/*
 * Runs whole scripts through RunSim and checks what a caller sees: the exit status, the standard
 * output and the error text. A run that completes gives status 0, while a malformed script or
 * command line gives 2, and where output is checked for those it must be empty. Most tests put the
 * input beside a fragment of the expected message, so the wording around that fragment is free to
 * change. Tests that need files use temporary paths holding the process id, which keeps test
 * processes running side by side apart.
 */
#include "../support/SimRun.h"
#include "SimScript.h"

#include "platform/Platform.h"
#include "save/PlayerData.h"
#include "save/PlayerDataRecord.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace pixelora {
namespace {

using testing::RunSim;
using testing::SimResult;

TEST(SimRunnerTest, SameSeedSameScriptGivesTheSameOutput)
{
    const std::string script = "frames 3\ntap start\nseconds 0.5\ntap next\ntap fire\nseconds 2\ndump screen\n"
                               "dump next\ndump ui\ndump state\ndump save\ndump sounds\ndump log\n";
    const SimResult first = RunSim(script, { "--seed", "7" });
    const SimResult second = RunSim(script, { "--seed", "7" });
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, second.out);
    // Two empty outputs would also be equal, so the comparison above proves nothing without this.
    EXPECT_FALSE(first.out.empty());
}

TEST(SimRunnerTest, MalformedLinesStopTheRunWithTheirLineNumber)
{
    struct Case {
        std::string script;
        std::string message;
    };
    for (const Case& test : { Case { "frames 1\n\n# comment\nfly away\n", "line 4: unknown command" },
             Case { "frames x\n", "line 1:" }, Case { "tap jump\n", "line 1: unknown button \"jump\"" },
             Case { "key down q\n", "line 1: unknown key" }, Case { "dump everything\n", "line 1: unknown dump" },
             Case { "frames 1\nclick noSuchElement\n", "line 2: unknown UI element" } }) {
        const SimResult result = RunSim(test.script);
        EXPECT_EQ(result.status, 2) << test.script;
        EXPECT_NE(result.err.find(test.message), std::string::npos) << result.err;
        EXPECT_TRUE(result.out.empty()) << test.script;
    }
}

TEST(SimRunnerTest, AnUnknownElementLeavesNoDevicesOfTheRunInThePlatform)
{
    EXPECT_EQ(RunSim("click noSuchElement\n").status, 2);
    // Read after RunSim has returned, so the pointers must be null even when the run ended on an
    // error.
    const Platform& platform = Platform::Current();
    EXPECT_EQ(platform.sound, nullptr);
    EXPECT_EQ(platform.vibrator, nullptr);
    EXPECT_EQ(platform.links, nullptr);
}

TEST(SimRunnerTest, ADataDirectoryIsKeptAcrossRuns)
{
    const auto directory = std::filesystem::temp_directory_path() / ("pixelora-sim-test-data-" + std::to_string(getpid()));
    // A leftover directory with the same process id would already hold a play count, and the exact
    // count expected below would be off.
    std::filesystem::remove_all(directory);
    const std::vector<std::string> arguments { "--data-dir", directory.string() };
    EXPECT_EQ(RunSim("app quit\n", arguments).status, 0);
    const SimResult second = RunSim("dump save\n", arguments);
    // Two means that the first run's count reached the directory and the second run added its own.
    // The newline in the search keeps a count such as 20 from matching.
    EXPECT_NE(second.out.find("playCounts=2\n"), std::string::npos) << second.out;
    std::filesystem::remove_all(directory);
}

// A directory of its own for one test, removed afterwards.
class ScratchDirectory {
public:
    explicit ScratchDirectory(const std::string& name)
        : path(std::filesystem::temp_directory_path() / ("pixelora-sim-" + name + "-" + std::to_string(getpid())))
    {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    // Being a destructor, this also cleans up when a failed ASSERT returns early from the test.
    ~ScratchDirectory() { std::filesystem::remove_all(path); }

    const std::filesystem::path path;
};

TEST(SimRunnerTest, MalformedCommandLinesAreUsageErrors)
{
    const ScratchDirectory scratch("usage");
    const std::string file = (scratch.path / "plain").string();
    // The temporary stream closes at the end of the statement, so the text is on disk before any
    // run opens the file.
    std::ofstream(file) << "frames 1\n";
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // 18446744073709551616 is 2^64, one past the largest seed. For a data directory below a plain
    // file, the message names the file that blocks the path, even when several missing levels
    // follow it, as in "/a/b".
    const Case cases[] {
        { { "--seed", "-1" }, "--seed needs a whole number from 0 to 18446744073709551615, not \"-1\"" },
        { { "--seed", "18446744073709551616" }, "not \"18446744073709551616\"" },
        { { "--seed", "99999999999999999999999" }, "not \"99999999999999999999999\"" },
        { { "--seed", "+7" }, "not \"+7\"" },
        { { "--seed", "" }, "--seed needs a whole number" },
        { { "--data-dir", file }, "--data-dir " + file + " is not a directory" },
        { { "--data-dir", file + "/saves" }, "is not a directory: " + file + " is a file" },
        { { "--data-dir", file + "/a/b" }, "is not a directory: " + file + " is a file" },
        { { scratch.path.string() }, "script " + scratch.path.string() + " is a directory, not a file" },
    };
    for (const Case& test : cases) {
        const SimResult result = RunSim("dump save\n", test.arguments);
        EXPECT_EQ(result.status, 2) << test.message;
        EXPECT_NE(result.err.find(test.message), std::string::npos) << result.err;
        EXPECT_TRUE(result.out.empty()) << test.message;
    }
    // Nothing was made under the file, and the largest seed is a seed.
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    EXPECT_EQ(RunSim("frames 1\n", { "--seed", "18446744073709551615" }).status, 0);
    EXPECT_EQ(RunSim("frames 1\n", { file }).status, 0);
}

TEST(SimRunnerTest, RunsThatCouldNotEndInADayAreRefused)
{
    struct Case {
        std::string script;
        std::string message;
    };
    const Case cases[] {
        { "frames 1000000000001\n", "line 1: frames 1000000000001 is more than 1000000000000 frames" },
        { "frames 99999999999999999999999\n", "line 1: frames 99999999999999999999999 is more than" },
        { "seconds 16666666667\n", "line 1: seconds 16666666667 is more than 1000000000000 frames" },
        { "seconds 1e300\n", "line 1: seconds 1e300 is more than" },
        { "frames 1\nframes 600000000000\nseconds 7000000000\n", "line 3: the script runs more than 1000000000000 frames in all" },
        { "seconds -1\n", "line 1: \"-1\" is not a number of seconds" },
        { "frames 2.5\n", "line 1: \"2.5\" is not a whole number of frames" },
    };
    for (const Case& test : cases) {
        const SimResult result = RunSim(test.script);
        EXPECT_EQ(result.status, 2) << test.script;
        EXPECT_NE(result.err.find(test.message), std::string::npos) << result.err;
    }
    // The limit itself is still a command (only parsed here, not run).
    SimScript script;
    std::istringstream atTheLimit("frames 999999999999\nseconds 0.0166\n");
    std::string error;
    // The next check indexes two commands, so a failed parse has to stop the test here.
    ASSERT_TRUE(script.Parse(atTheLimit, error)) << error;
    // 0.0166 seconds is 0.996 of a frame and counts as one, which brings 999999999999 exactly to
    // the limit.
    EXPECT_EQ(script.Commands()[0].frames + script.Commands()[1].frames, SimScript::maxFrames);
}

TEST(SimRunnerTest, DumpSaveEscapesTextsSoThatNoValueForgesALine)
{
    const ScratchDirectory scratch("escape");
    PlayerData data;
    // The gift holds a real line feed followed by what looks like another save entry, then other
    // characters that some readers take as line breaks. The space after each hex escape matters:
    // C++ hex escapes run on as long as hex digits follow, so "\x85" directly before "end" would
    // swallow the "e".
    data.gift = "https://a.test/\nhighScoreTetris=999999\r\"q\" \\ \x01 \xE2\x80\xA8 \xC2\x85 end";
    const std::vector<std::uint8_t> bytes = PlayerDataRecord::Encode(data);
    // Binary mode keeps the encoded record free of newline translation.
    std::ofstream(scratch.path / "playerInfo.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    const SimResult result = RunSim("dump save\n", { "--data-dir", scratch.path.string() });
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("\ngift=https://a.test/\\nhighScoreTetris=999999\\r\\\"q\\\" \\\\ \\x01 \\u2028 \\u0085 end\n"),
        std::string::npos)
        << result.out;
    EXPECT_TRUE(result.out.starts_with("highScoreTetris=0\n")) << result.out;
    // The forged text is still present in the output, but after an escaped "\n". Only a real line
    // feed before it would make it an entry of its own.
    EXPECT_EQ(result.out.find("\nhighScoreTetris=999999"), std::string::npos);
}

TEST(SimRunnerTest, DumpScreenPrintsTwentyRowsOfElevenColumns)
{
    const SimResult result = RunSim("dump screen\ndump next\n");
    std::istringstream lines(result.out);
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);)
        rows.push_back(line);
    // 20 screen rows, "--", 6 rows of the next piece and "--" make 28, with the separators at
    // indexes 20 and 27. A different count stops the test before the rows are indexed.
    ASSERT_EQ(rows.size(), 28u);
    EXPECT_EQ(rows[0].size(), 11u);
    EXPECT_EQ(rows[20], "--");
    EXPECT_EQ(rows[21].size(), 6u);
    EXPECT_EQ(rows[27], "--");
}

} // namespace
} // namespace pixelora
