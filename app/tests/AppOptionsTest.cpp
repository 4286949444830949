/*
 * Gives AppOptions::Parse faulty command lines and checks that each is refused with the expected
 * message, then that one with the largest seed is accepted. The path errors depend on what is on
 * disk, so the test makes a scratch directory holding one plain file and removes it at the end.
 */
#include "AppOptions.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace pixelora {
namespace {

TEST(AppOptionsTest, TheSimsUsageErrorsAreTheWindowsToo)
{
    // The process id keeps test runs going on at the same time apart.
    const auto scratch = std::filesystem::temp_directory_path() / ("pixelora-app-options-" + std::to_string(getpid()));
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch);
    const std::string file = (scratch / "plain").string();
    std::ofstream(file) << "frames 1\n";
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // The messages are matched as parts of the output, so a case can give just the telling piece.
    const Case cases[] {
        { { "--seed", "-1" }, "--seed needs a whole number from 0 to 18446744073709551615, not \"-1\"" },
        { { "--seed", "99999999999999999999999" }, "not \"99999999999999999999999\"" },
        { { "--data-dir", file }, "--data-dir " + file + " is not a directory" },
        { { "--data-dir", file + "/saves" }, "is not a directory: " + file + " is a file" },
        { { "--screenshot", "out.png", "--frames", "5", scratch.string() }, "script " + scratch.string() + " is a directory" },
        { { "--replay", scratch.string() }, "script " + scratch.string() + " is a directory" },
        { { "--screenshot", "out.png", "--frames", "1000000000001" }, "--frames needs a whole number from 0 to 1000000000000" },
    };
    for (const Case& test : cases) {
        std::ostringstream err;
        EXPECT_FALSE(AppOptions::Parse(test.arguments, err).has_value()) << test.message;
        EXPECT_NE(err.str().find(test.message), std::string::npos) << err.str();
    }
    std::ostringstream err;
    // This seed is the largest 64-bit value, the upper end of the range named in the first
    // message.
    const auto options = AppOptions::Parse({ "--seed", "18446744073709551615", "--screenshot", "out.png", "--frames", "3", file }, err);
    ASSERT_TRUE(options.has_value()) << err.str();
    EXPECT_EQ(options->seed, 18446744073709551615u);
    EXPECT_EQ(options->screenshotFrames, 3);
    std::filesystem::remove_all(scratch);
}

} // namespace
} // namespace pixelora
