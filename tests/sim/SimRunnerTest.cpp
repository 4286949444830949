#include "../support/SimRun.h"

#include "platform/Platform.h"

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
    const Platform& platform = Platform::Current();
    EXPECT_EQ(platform.sound, nullptr);
    EXPECT_EQ(platform.vibrator, nullptr);
    EXPECT_EQ(platform.links, nullptr);
}

TEST(SimRunnerTest, ADataDirectoryIsKeptAcrossRuns)
{
    const auto directory = std::filesystem::temp_directory_path() / ("pixelora-sim-test-data-" + std::to_string(getpid()));
    std::filesystem::remove_all(directory);
    const std::vector<std::string> arguments { "--data-dir", directory.string() };
    EXPECT_EQ(RunSim("app quit\n", arguments).status, 0);
    const SimResult second = RunSim("dump save\n", arguments);
    EXPECT_NE(second.out.find("playCounts=2\n"), std::string::npos) << second.out;
    std::filesystem::remove_all(directory);
}

TEST(SimRunnerTest, DumpScreenPrintsTwentyRowsOfElevenColumns)
{
    const SimResult result = RunSim("dump screen\ndump next\n");
    std::istringstream lines(result.out);
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);)
        rows.push_back(line);
    ASSERT_EQ(rows.size(), 28u);
    EXPECT_EQ(rows[0].size(), 11u);
    EXPECT_EQ(rows[20], "--");
    EXPECT_EQ(rows[21].size(), 6u);
    EXPECT_EQ(rows[27], "--");
}

} // namespace
} // namespace pixelora
