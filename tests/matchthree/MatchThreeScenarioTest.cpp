#include "../support/SimOutput.h"
#include "../support/SimRun.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace pixelora {
namespace {

// The last value of each MatchThreeManager line of a `dump state`.
std::map<std::string, std::string> LastState(const std::string& out)
{
    std::map<std::string, std::string> state;
    std::istringstream lines(out);
    const std::string prefix = "MatchThreeManager.";
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(prefix, 0) != 0)
            continue;
        const std::size_t equals = line.find('=');
        state[line.substr(prefix.size(), equals - prefix.size())] = line.substr(equals + 1);
    }
    return state;
}

class MatchThreeSim {
public:
    // Each run a first start of the application on a fresh data directory.
    MatchThreeSim() = default;

    // Runs the script so far (a fresh start of the same seed replays it exactly) and one more part.
    std::string Run(const std::string& more)
    {
        m_script += more;
        const testing::SimResult result = testing::RunSim(m_script, m_arguments);
        EXPECT_EQ(result.status, 0) << result.err;
        return result.out;
    }
    std::map<std::string, std::string> State() { return LastState(Run("dump state\n")); }
    const std::string& Script() const { return m_script; }
    const std::vector<std::string>& Arguments() const { return m_arguments; }

    // Taps for the player row to take the enemy's shapes, or to differ from it.
    std::string Taps(bool toMatch)
    {
        const std::map<std::string, std::string> state = State();
        std::string taps;
        bool differs = false;
        for (const auto& [side, button] : { std::pair { "left", "left" }, std::pair { "center", "up" }, std::pair { "right", "right" } }) {
            const int player = std::stoi(state.at(std::string(side) + "MinoPlayerIndex"));
            const int enemy = std::stoi(state.at(std::string(side) + "MinoEnemyIndex"));
            differs = differs || player != enemy;
            for (int tap = 0; toMatch && tap < (enemy - player + pieceCount) % pieceCount; ++tap)
                taps += std::string("tap ") + button + "\n";
        }
        if (!toMatch && !differs)
            taps = "tap left\n";
        return taps;
    }

    static constexpr int pieceCount { 5 };

private:
    std::vector<std::string> m_arguments { "--seed", "5" };
    std::string m_script;
};

// From the selection screen (game 9): the player matches the first enemy row by changing the
// three pieces, then lets four rows arrive unmatched; the finish menu follows, and the next start
// of the application has the high score.
TEST(MatchThreeScenarioTest, MatchThreePlaysFromTheSelectionToTheFinishMenuAndKeepsTheHighScore)
{
    const std::filesystem::path directory
        = std::filesystem::temp_directory_path() / ("pixelora-matchthree-scenario-" + std::to_string(getpid()));
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    MatchThreeSim sim;
    std::string script = "frames 1\ntap start\n";
    for (int page = 0; page < 8; ++page)
        script += "tap next\n";
    script += "tap start\nframes 1\n";
    sim.Run(script);
    EXPECT_EQ(sim.State().at("enemyRow"), "18");
    sim.Run(sim.Taps(true) + "seconds 14\n");
    std::map<std::string, std::string> state = sim.State();
    EXPECT_EQ(state.at("matchedNumber"), "1");
    EXPECT_EQ(state.at("currentScore"), "25");
    for (int life = 4; life > 1; --life) {
        sim.Run(sim.Taps(false) + "seconds 16\n");
        EXPECT_EQ(sim.State().at("healthPlayer"), std::to_string(life - 1));
    }
    // After the game-over fill the house card of another game comes first, then the finish menu.
    sim.Run(sim.Taps(false) + "seconds 20\ndump ui\nclick closeAd\nframes 2\ndump state\ndump ui\ndump sounds\n");
    // The whole play once more, as one start of the application on a kept data directory.
    std::vector<std::string> arguments = sim.Arguments();
    arguments.insert(arguments.end(), { "--data-dir", directory.string() });
    const testing::SimResult played = testing::RunSim(sim.Script(), arguments);
    ASSERT_EQ(played.status, 0) << played.err;
    const std::string& out = played.out;
    EXPECT_NE(out.rfind("playGameStatus=None"), std::string::npos);
    EXPECT_NE(out.find("interstitialAd shown"), std::string::npos);
    EXPECT_NE(out.rfind("finishMenu shown"), std::string::npos) << out;
    EXPECT_EQ(testing::CountLinesWith(out, "PlayExpolosionPLayer"), 4);
    EXPECT_EQ(testing::CountLinesWith(out, "PlayLineClear"), 1);

    const testing::SimResult next = testing::RunSim("frames 1\ndump save\n", { "--data-dir", directory.string() });
    EXPECT_NE(next.out.find("highScoreMatchThree=25\n"), std::string::npos) << next.out;
    std::filesystem::remove_all(directory);
}

} // namespace
} // namespace pixelora
