/*
 * Drives the settings menu's own actions (vibration, brick rotation and skin choice) and compares
 * the saved values with what the tree shows. The fixture creates the menu inside a SettingsWorld,
 * so presses act on the static SaveManager fields and on the vibrator whose calls are recorded.
 * Tests set the saved values they depend on, call the menu, and then let frames run where a timed
 * warning is involved. The rotation tests also need idle game managers, because the answer depends
 * on which game is running.
 */
#include "SettingsTestSupport.h"

#include "screen/SettingsMenu.h"

#include <gtest/gtest.h>

namespace pixelora::settingstest {
namespace {

struct SettingsMenuTest : ::testing::Test {
    SettingsWorld setting;
    // The world owns the menu, and setting is declared first because the tree and world are needed
    // to create it.
    SettingsMenu* menu { setting.world->Create<SettingsMenu>(setting.tree, CasingSkin(DataReader("skins", SkinsForSmallCasing()))) };

    const UIElement& Get(const char* name) const { return setting.tree.Get(name); }
};

TEST_F(SettingsMenuTest, FourVibrationPressesFromOffEndOffKeepingTheStrengthThenLight)
{
    // Starts switched off with a leftover medium strength, to show that switching on begins at
    // light and does not resume the stored 25.
    SaveManager::vibration = 0;
    SaveManager::vibrateDuration = 25;
    struct Step {
        int vibration;
        std::int64_t duration;
        const char* caption;
        float alpha;
        std::vector<std::string> felt;
    };
    // The same 0.470588 that the small layout gives the vibration image at the start.
    const float dim = 120.0f / 255.0f;
    const std::vector<Step> steps {
        { 1, 1, "Vibration\nLight", 1.0f, { "Vibrate 1" } },
        { 1, 25, "Vibration\nMedium", 1.0f, { "Vibrate 25" } },
        { 1, 35, "Vibration\nHeavy", 1.0f, { "Vibrate 35" } },
        { 0, 35, "Vibration\nOFF", dim, {} },
        { 1, 1, "Vibration\nLight", 1.0f, { "Vibrate 1" } },
    };
    for (std::size_t press = 0; press < steps.size(); ++press) {
        SCOPED_TRACE(press + 1);
        menu->ChangeVibrationState();
        const Step& step = steps[press];
        EXPECT_EQ(SaveManager::vibration, step.vibration);
        EXPECT_EQ(SaveManager::vibrateDuration, step.duration);
        EXPECT_EQ(Get("vibrateStatus").Text(), step.caption);
        EXPECT_FLOAT_EQ(Get("vibrationImage").Alpha(), step.alpha);
        // Calls empties the record each time, so every step sees just the buzz of its own press,
        // and none when vibration goes off.
        EXPECT_EQ(setting.Calls(), step.felt);
    }
}

TEST_F(SettingsMenuTest, AnOddStoredStrengthCountsAsHeavy)
{
    SaveManager::vibration = 1;
    // 7 matches none of the three strengths, so the press takes the step that follows heavy: off,
    // with the 7 left in place.
    SaveManager::vibrateDuration = 7;
    menu->ChangeVibrationState();
    EXPECT_EQ(SaveManager::vibration, 0);
    EXPECT_EQ(SaveManager::vibrateDuration, 7);
    EXPECT_EQ(Get("vibrateStatus").Text(), "Vibration\nOFF");
}

TEST_F(SettingsMenuTest, RotationFlashesTheWarningDuringEveryBrickPuzzleAndTogglesElsewhere)
{
    RegisterIdleManagers(*setting.games);
    const std::vector<int> brickPuzzles { 1, 10, 11, 12, 13, 14, 19 };
    // 0 stands for no game running, so that round starts and finishes nothing and must toggle.
    for (int game = 0; game <= gameCount; ++game) {
        SCOPED_TRACE(game);
        if (game != 0)
            setting.games->StartGameNumber(static_cast<PlayGameStatus>(game));
        SaveManager::brickRotate = -90;
        menu->ChangeRotateBrickState();
        if (std::find(brickPuzzles.begin(), brickPuzzles.end(), game) != brickPuzzles.end()) {
            EXPECT_EQ(SaveManager::brickRotate, -90);
            EXPECT_TRUE(Get("warningChangeRotateBrickAlert").ShownSelf());
            // Six frames here and seven below make thirteen since the first press. A countdown
            // begun again by the second press would have had only seven.
            setting.RunFrames(6);
            // A second press while it shows does not make it last longer.
            menu->ChangeRotateBrickState();
            setting.RunFrames(7);
            EXPECT_FALSE(Get("warningChangeRotateBrickAlert").ShownSelf());
            EXPECT_EQ(SaveManager::brickRotate, -90);
        } else {
            EXPECT_EQ(SaveManager::brickRotate, 90);
            EXPECT_EQ(Get("rotateBrickImage").Picture(), menu->counterClockwise);
            EXPECT_EQ(Get("rotateBrickText").Text(), "Counter\nClockwise");
            menu->ChangeRotateBrickState();
            EXPECT_EQ(SaveManager::brickRotate, -90);
            EXPECT_EQ(Get("rotateBrickImage").Picture(), menu->clockwise);
            EXPECT_EQ(Get("rotateBrickText").Text(), "Clockwise\n");
            EXPECT_FALSE(Get("warningChangeRotateBrickAlert").ShownSelf());
        }
        // Ends the game so that the next round starts from no game.
        if (game != 0)
            setting.games->FinishGame();
    }
}

TEST_F(SettingsMenuTest, TheWarningWaitsForTheGameClock)
{
    RegisterIdleManagers(*setting.games);
    setting.games->PlayTetris();
    setting.world->Clock().SetTimeScale(0.0f);
    menu->ChangeRotateBrickState();
    // With a time scale of zero these sixty frames add no game time, so the warning stays; once
    // the clock runs again, thirteen frames are enough to hide it.
    setting.RunFrames(60);
    EXPECT_TRUE(Get("warningChangeRotateBrickAlert").ShownSelf());
    setting.world->Clock().SetTimeScale(1.0f);
    setting.RunFrames(13);
    EXPECT_FALSE(Get("warningChangeRotateBrickAlert").ShownSelf());
    setting.games->FinishGame();
}

TEST_F(SettingsMenuTest, SelectingASkinStoresItApplyingOnlyDresses)
{
    SaveManager::skin = 0;
    // The operation name means nothing to the tree until BindOperations has registered it, so this
    // call must leave the saved number alone.
    setting.tree.Call("SelectPinkSkin");
    EXPECT_EQ(SaveManager::skin, 0) << "not bound yet";
    menu->BindOperations(setting.tree);
    ASSERT_TRUE(setting.tree.Call("SelectPinkSkin"));
    EXPECT_EQ(SaveManager::skin, 2);
    EXPECT_EQ(Get("casingCenterImage").Picture(), "Casing_Center_Pink");
    ASSERT_TRUE(setting.tree.Call("ChangeToSilverSkin"));
    // Silver is now on screen, yet the stored number is still Pink's 2: this operation dresses
    // without saving.
    EXPECT_EQ(SaveManager::skin, 2);
    EXPECT_EQ(Get("casingCenterImage").Picture(), "Casing_Center_Silver");
}

} // namespace
} // namespace pixelora::settingstest
