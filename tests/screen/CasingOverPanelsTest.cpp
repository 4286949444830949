#include "ScreenTestSupport.h"

namespace pixelora::testing {
namespace {

// The finish menu and the continue offer stand inside the screen, clear of the casing buttons:
// a press on any casing button reaches that button while they are up, never one of theirs.
struct CasingOverPanelsTest : ScreenTest {
    static constexpr const char* casingButtons[] { "start", "sound", "settings", "exit", "level", "speed", "prev",
        "next", "up", "down", "left", "right", "fire" };

    // Each case starts afresh: a kept saved file would count the starts up to the review prompt.
    void StartAfresh()
    {
        console.reset();
        std::filesystem::remove_all(directory);
        BootToSelection();
    }
    void ToFinishMenu()
    {
        StartAfresh();
        StartGame(4);
        Game()->LoseLastLife();
        Frames(41);
        ASSERT_TRUE(Shown("finishMenu"));
    }
    void ToContinueOffer()
    {
        StartAfresh();
        StartGame(1);
        Gui().ShowRewardVideoPanel();
        Frames(70);
        ASSERT_TRUE(Shown("rewardVideoPanel"));
    }
};

TEST_F(CasingOverPanelsTest, EveryCasingButtonWorksWithTheFinishMenuUp)
{
    for (const char* button : casingButtons) {
        SCOPED_TRACE(button);
        calls.clear();
        ASSERT_NO_FATAL_FAILURE(ToFinishMenu());
        const int sound = SaveManager::audioEnabled;
        Tap(button);
        Frames(1);
        const std::string pressed = button;
        EXPECT_EQ(CallCount("StartGame"), 1u) << "REPLAY was hit";
        EXPECT_EQ(GameManager::Instance().playGameStatus, PlayGameStatus::None);
        if (pressed == "exit") {
            EXPECT_TRUE(Shown("exitMenu")) << "exit on the finish menu opens the exit menu";
            EXPECT_FALSE(Shown("finishMenu"));
        } else if (pressed == "settings") {
            EXPECT_TRUE(Shown("settingMenu"));
        } else {
            // Sound works in every state; the others do nothing after a game.
            EXPECT_EQ(SaveManager::audioEnabled, pressed == "sound" ? 1 - sound : sound);
            EXPECT_TRUE(Shown("finishMenu")) << "BACK was hit";
            EXPECT_EQ(Gui().menuStatus, MenuStatus::None);
        }
    }
}

TEST_F(CasingOverPanelsTest, EveryCasingButtonWorksWithTheContinueOfferUp)
{
    for (const char* button : casingButtons) {
        SCOPED_TRACE(button);
        calls.clear();
        ASSERT_NO_FATAL_FAILURE(ToContinueOffer());
        const int sound = SaveManager::audioEnabled;
        Tap(button);
        Frames(1);
        const std::string pressed = button;
        EXPECT_EQ(CallCount("GameOver"), 0u) << "NO, THANKS was hit";
        EXPECT_TRUE(Shown("rewardedAd") == false) << "WATCH was hit";
        EXPECT_EQ(SaveManager::audioEnabled, pressed == "sound" ? 1 - sound : sound);
        if (pressed == "exit") {
            EXPECT_EQ(CallCount("FinishGame running"), 1u);
            EXPECT_FALSE(Shown("rewardVideoPanel")) << "the offer goes with its game";
            continue;
        }
        EXPECT_TRUE(Shown("rewardVideoPanel"));
        EXPECT_EQ(GameManager::Instance().playGameStatus, PlayGameStatus::PlayTetris);
        EXPECT_EQ(World::Current().Clock().IsStopped(), pressed == "start" || pressed == "settings");
        EXPECT_EQ(Shown("settingMenu"), pressed == "settings");
    }
}

} // namespace
} // namespace pixelora::testing
