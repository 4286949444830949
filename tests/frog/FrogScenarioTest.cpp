#include "FrogTestSupport.h"

#include "../support/SimOutput.h"
#include "../support/SimRun.h"
#include "screen/UITree.h"


namespace pixelora {
namespace {

// From the selection screen (game 8): the frog hops into the first lane four times, is caught
// there each time, and the game ends on the finish menu.
TEST(FrogScenarioTest, FrogPlaysFromTheSelectionToTheFinishMenu)
{
    std::string script = "frames 1\ntap start\n";
    for (int page = 0; page < 7; ++page)
        script += "tap next\n";
    script += "tap start\nframes 1\ndump state\ndump ui\n";
    for (int life = 0; life < 4; ++life)
        script += "tap up\nseconds 12\n";
    script += "dump state\ndump ui\ndump sounds\n";
    const testing::SimResult result = testing::RunSim(script, { "--seed", "3" });
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string& out = result.out;
    EXPECT_NE(out.find("playGameStatus=PlayFrog\nFrogManager.currentScore=0\nFrogManager.healthPlayer=4"), std::string::npos)
        << out;
    EXPECT_NE(out.find("FrogManager.frog=4,0\n"), std::string::npos);
    EXPECT_NE(out.find("statusGameValue shown text=\"0/10\""), std::string::npos);
    EXPECT_EQ(testing::CountLinesWith(out, "PlayExpolosionPLayer"), 4);
    EXPECT_EQ(testing::CountLinesWith(out, "GameStart"), 4);
    EXPECT_NE(out.find("finishMenu shown"), std::string::npos);
    EXPECT_NE(out.rfind("playGameStatus=None"), std::string::npos);
}

// A player that hops when the cell above is free and not about to be run over, and steps aside
// when a crocodile is about to slide onto it.
class FrogPlayerBot {
public:
    // One decision for the frame about to run; true when it gave a command.
    static bool Act(FrogManager& manager)
    {
        const FrogPlayer* frog = manager.Frog();
        if (frog == nullptr || frog->frogMoveStatus != FrogMoveStatus::Idle)
            return false;
        const Vector2 cell = FunctionLibrary::Round(frog->LocalPosition());
        const int x = static_cast<int>(cell.x);
        const int y = static_cast<int>(cell.y);
        const int bank = manager.FarBankRow();
        GameManager& games = GameManager::Instance();
        if (y + 2 == bank) {
            if (!Occupied(manager, x, bank)) {
                games.StartMoveUp();
                return true;
            }
            return TowardsFreeBank(manager, x, y, bank);
        }
        if (Safe(manager, x, y + 2)) {
            games.StartMoveUp();
            return true;
        }
        if (y > 0 && Threatened(manager, x, y)) {
            if (StepAside(manager, x, y))
                return true;
            games.StartMoveDown();
            return true;
        }
        return false;
    }

private:
    static bool Occupied(const FrogManager& manager, int x, int y)
    {
        return manager.Lookup({ static_cast<float>(x), static_cast<float>(y) }) != nullptr;
    }
    static int DriftOf(const FrogManager& manager, int y)
    {
        for (const auto& handle : manager.Crocodiles()) {
            const Crocodile* lane = handle.Get();
            if (lane != nullptr && static_cast<int>(lane->LocalPosition().y) == y)
                return static_cast<int>(lane->Direction().x);
        }
        return 0;
    }
    // A dot stands where it comes onto this cell from at its next step.
    static bool Threatened(const FrogManager& manager, int x, int y)
    {
        const int drift = DriftOf(manager, y);
        return drift != 0 && Occupied(manager, (x - drift + 10) % 10, y);
    }
    static bool Safe(const FrogManager& manager, int x, int y)
    {
        return x >= 0 && x < 10 && !Occupied(manager, x, y) && !Threatened(manager, x, y);
    }
    // Sideways towards the nearest free cell of the far bank, when the next cell is safe.
    static bool TowardsFreeBank(FrogManager& manager, int x, int y, int bank)
    {
        for (int distance = 1; distance < 10; ++distance) {
            for (const int step : { -1, 1 }) {
                const int column = x + step * distance;
                if (column < 0 || column > 9 || Occupied(manager, column, bank))
                    continue;
                if (!Safe(manager, x + step, y))
                    return Threatened(manager, x, y) && StepAside(manager, x, y);
                if (step > 0)
                    GameManager::Instance().StartMoveRight();
                else
                    GameManager::Instance().StartMoveLeft();
                return true;
            }
        }
        return false;
    }
    static bool StepAside(FrogManager& manager, int x, int y)
    {
        GameManager& games = GameManager::Instance();
        // Downstream first: away from what comes.
        const int drift = DriftOf(manager, y) != 0 ? DriftOf(manager, y) : (x < 5 ? 1 : -1);
        for (const int step : { drift, -drift }) {
            if (Safe(manager, x + step, y)) {
                if (step > 0)
                    games.StartMoveRight();
                else
                    games.StartMoveLeft();
                return true;
            }
        }
        return false;
    }
};

// From the selection screen through a completed level (ten frogs across) to level 2, then four
// lives lost to the finish menu; the high score is in the saved file for the next start.
TEST_F(FrogConsoleTest, APlayerCompletesALevelAndTheHighScoreIsSaved)
{
    SaveManager::level = 1;
    SaveManager::speed = 1;
    SaveManager::highScoreFrog = 0;
    Tap("start");
    for (int page = 0; page < 7; ++page)
        Tap("next");
    Tap("start");
    ASSERT_EQ(GameManager::Instance().playGameStatus, PlayGameStatus::PlayFrog);

    int frame = 0;
    while (SaveManager::level == 1 && frame < 60 * 600) {
        if (FrogManager* manager = Manager())
            FrogPlayerBot::Act(*manager);
        Frames(1);
        ++frame;
    }
    ASSERT_EQ(SaveManager::level, 2) << "no level completed in " << frame << " frames";
    const int score = Manager()->currentScore;
    EXPECT_EQ(score, 500);
    EXPECT_EQ(SaveManager::highScoreFrog, score);

    // Level 2: the frog waits in the first lane until it is caught, four times.
    for (int life = 0; life < 4 && Manager() != nullptr; ++life) {
        for (int wait = 0; wait < 600 && Manager() != nullptr && Manager()->Frog() == nullptr; ++wait)
            Frames(1);
        if (Manager() != nullptr)
            GameManager::Instance().StartMoveUp();
        for (int wait = 0; wait < 900 && Manager() != nullptr && Manager()->Frog() != nullptr; ++wait)
            Frames(1);
    }
    Seconds(5.0f);
    EXPECT_EQ(GameManager::Instance().playGameStatus, PlayGameStatus::None);
    EXPECT_TRUE(console->Ui().Get("finishMenu").IsShown());

    console.reset();
    SaveManager::highScoreFrog = 0;
    ConsoleOptions options;
    options.dataDirectory = directory;
    console = std::make_unique<Console>(options);
    EXPECT_EQ(SaveManager::highScoreFrog, score);
}

} // namespace
} // namespace pixelora
