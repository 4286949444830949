/*
 * Loads the default setup data and checks that games 1 to 19 all have button help, then writes
 * small faulty help files and checks that loading each one throws a DataError naming the file and
 * the problem.
 */
#include "GameHelp.h"

#include "data/DataError.h"
#include "data/SetupData.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace pixelora {
namespace {

TEST(GameHelp, EveryGameSaysWhatItsButtonsDo)
{
    SetupData data;
    data.LoadDirectory(SetupData::DefaultDirectory());
    GameHelp help;
    help.Load(data);
    for (int game = 1; game <= 19; ++game)
        EXPECT_FALSE(help.ButtonsOf(game).empty()) << game;
    EXPECT_EQ(help.ButtonsOf(4).front(), (GameHelp::Line { "Arrows", "steer the snake" }));
    EXPECT_TRUE(help.ButtonsOf(0).empty());
}

TEST(GameHelp, AGameLeftOutOrTwiceIsADataError)
{
    const auto directory = std::filesystem::temp_directory_path() / ("pixelora-help-test-" + std::to_string(getpid()));
    // Each list is pasted into the JSON below: [1, 1] names a game twice, [1] leaves game 2
    // without help, and [20] lies past the last game.
    for (const auto& [games, problem] : { std::pair { "[1, 1]", "described twice" }, std::pair { "[1]", "game 2 is not" },
             std::pair { "[20]", "from 1 to 19" } }) {
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory / "screen");
        std::ofstream(directory / "screen" / "help.json")
            << R"({ "games": [ { "games": )" << games << R"(, "buttons": [ { "button": "Fire", "does": "shoot" } ] } ] })";
        SetupData data;
        data.LoadDirectory(directory);
        GameHelp help;
        try {
            help.Load(data);
            ADD_FAILURE() << games;
        } catch (const DataError& error) {
            const std::string message = error.what();
            // Searching backwards from position 0 can match only at the start, so the message has
            // to begin with the file's path.
            EXPECT_EQ(message.rfind("screen/help.json", 0), 0u) << message;
            EXPECT_NE(message.find(problem), std::string::npos) << message;
        }
    }
    std::filesystem::remove_all(directory);
}

} // namespace
} // namespace pixelora
