/*
 * Follows the console from the logo through the selection screen to the start of a game, checking
 * the dot screen, menu states and saved settings on the way. Most tests boot the console, advance
 * it by an exact number of frames and compare the lit dots with rows taken from the loaded data.
 * The frame counts assume 60 frames a second, so a change to the logo's or previews' timing shows
 * up here. Level, speed and high scores are static members of SaveManager, which tests set
 * directly after booting.
 */
#include "ScreenTestSupport.h"

#include "data/Config.h"
#include "platform/Log.h"
#include "save/SaveManager.h"

namespace pixelora::testing {
namespace {

using SelectionTest = ScreenTest;

std::vector<std::string> Frame(const Preview& preview, std::size_t frame = 0) { return preview.frameRows[frame]; }

// Reads the expected picture from the document the console itself loaded, so the tests follow a
// change of the number in the logo data without being edited.
std::vector<std::string> NumberRows(const Console& console)
{
    return console.Data().Document(IntroductionMenu::logoFile)["number"].get<std::vector<std::string>>();
}

TEST_F(SelectionTest, TheLogoFillsAndEmptiesTheScreenDotByDotThenBlinksTheNumber)
{
    Boot();
    Frames(1);
    EXPECT_EQ(Gui().menuStatus, MenuStatus::ShowingLogo);
    EXPECT_EQ(Ui("boyAnimator").Picture(), "FigureAction");
    // Together with the single frame above this makes 200, one for each cell of the 10 by 20
    // screen. Another 200 frames empty it again and leave just the number.
    Frames(199);
    EXPECT_EQ(LitCount(), 200) << "one dot a frame fills all 200 cells";
    Frames(200);
    const std::vector<std::string> numberOnly = Screen();
    EXPECT_EQ(numberOnly, NumberRows(*console));
    // Hidden, shown, hidden, shown: 0.3 s each.
    Frames(1);
    EXPECT_EQ(LitCount(), 0);
    // 18 frames at 60 a second are the 0.3 s of one blink phase. The single frame before it steps
    // just inside the first hidden phase, so each later check also falls just after a change.
    Frames(18);
    EXPECT_EQ(Screen(), numberOnly);
    Frames(18);
    EXPECT_EQ(LitCount(), 0);
    Frames(18);
    EXPECT_EQ(Screen(), numberOnly);
    // Two more seconds show that the number stays lit after the blinking and that the end of the
    // logo does not open the selection by itself.
    Frames(120);
    EXPECT_EQ(Screen(), numberOnly);
    EXPECT_EQ(Gui().menuStatus, MenuStatus::ShowingLogo);
    EXPECT_FALSE(Introduction().IsShowingLogo());
}

TEST_F(SelectionTest, AnyOfTheSelectionButtonsStopsTheLogoAtOnce)
{
    for (const char* button : { "start", "fire", "level", "speed", "next", "prev" }) {
        Boot();
        // Set after Boot to values other than 1. The level and speed buttons must only end the
        // logo here: a press that also did its usual work would leave 4 or 8 behind.
        SaveManager::level = 3;
        SaveManager::speed = 7;
        Frames(60);
        ASSERT_GT(LitCount(), 0);
        Tap(button);
        EXPECT_EQ(Gui().menuStatus, MenuStatus::SelectingGame) << button;
        EXPECT_EQ(Gui().selectGameStatus, SelectGameStatus::SelectTetris) << button;
        EXPECT_EQ(SaveManager::level, 3) << button;
        EXPECT_EQ(SaveManager::speed, 7) << button;
        EXPECT_FALSE(Sheet().ActiveSelf()) << button;
        // The logo is cut off at frame 60 with the sheet partly filled, so the dots must be
        // switched back on for the sheet's next use.
        EXPECT_TRUE(AllSheetDotsOn()) << button;
        // Long enough for a logo still running to disturb the picture. The preview may have moved
        // on meanwhile, so the comparison uses the frame it says it is showing.
        Frames(300);
        EXPECT_EQ(Screen(), Frame(*Introduction().listGame[0], Introduction().CurrentPreview()->FrameShown()))
            << button << ": the logo routine must not go on under the preview";
    }
}

TEST_F(SelectionTest, NextAndPreviousWrapAroundTheNineteenGames)
{
    BootToSelection();
    SaveManager::highScoreTetrisSeven = 4321;
    Tap("prev");
    EXPECT_EQ(Gui().selectGameStatus, SelectGameStatus::SelectTetrisSeven);
    EXPECT_EQ(Ui("highScore").Text(), "4321");
    // The list counts from 0 and the games from 1, so game 19 is entry 18.
    EXPECT_EQ(Screen(), Frame(*Introduction().listGame[18]));
    Tap("next");
    EXPECT_EQ(Gui().selectGameStatus, SelectGameStatus::SelectTetris);
    // Nineteen steps from game 1 are one full round and must end on game 1 again.
    for (int page = 0; page < 19; ++page)
        Tap("next");
    EXPECT_EQ(Gui().selectGameStatus, SelectGameStatus::SelectTetris);
    // Only one preview object stands on the screen at a time.
    int previews = 0;
    for (const auto& child : Introduction().Children())
        previews += dynamic_cast<const Preview*>(child.get()) != nullptr && child->IsAlive() ? 1 : 0;
    EXPECT_EQ(previews, 1);
}

TEST_F(SelectionTest, AMovingPreviewCyclesItsFramesInGameTime)
{
    BootToSelection();
    const Preview& first = *Introduction().listGame[0];
    if (first.frameRows.size() < 2)
        GTEST_SKIP() << "the first preview is a still";
    // Adding 0.999 before the cast rounds up to whole frames: 0.5 s gives 30.999 and so 30 frames,
    // while 0.51 s gives 31.599 and so 31.
    const int framesPerPicture = static_cast<int>(first.frameTime * 60.0f + 0.999f);
    EXPECT_EQ(Screen(), Frame(first, 0));
    Frames(framesPerPicture);
    EXPECT_EQ(Screen(), Frame(first, 1));
}

TEST_F(SelectionTest, LevelAndSpeedWrapFromTenToOneAndRecomputeTheStepTimes)
{
    BootToSelection();
    struct Case {
        const char* button;
        std::int32_t* value;
        const char* text;
    };
    for (const Case& test : { Case { "level", &SaveManager::level, "level" }, Case { "speed", &SaveManager::speed, "speed" } }) {
        *test.value = 9;
        Tap(test.button);
        EXPECT_EQ(*test.value, 10) << test.button;
        EXPECT_EQ(console->Ui().Find(test.text)->Text(), "10") << test.button;
        Tap(test.button);
        EXPECT_EQ(*test.value, 1) << test.button;
        EXPECT_EQ(console->Ui().Find(test.text)->Text(), "1") << test.button;
    }
    SaveManager::speed = 4;
    // An impossible old value proves that the tap recomputes the time. Speed goes from 4 to 5, and
    // the expected result is 4 * -0.089 + 1 = 0.644, so the factor is the new speed less one.
    SaveManager::snakeRateMoveTimer = 99.0f;
    Tap("speed");
    EXPECT_FLOAT_EQ(SaveManager::snakeRateMoveTimer, 4.0f * -0.089f + 1.0f);
}

TEST_F(SelectionTest, LevelAndSpeedDoNothingDuringPlay)
{
    BootToSelection();
    StartGame(4);
    Tap("level");
    Tap("speed");
    // Both settings are still at the 1 they have in a fresh directory; a tap that worked during
    // play would have made them 2.
    EXPECT_EQ(SaveManager::level, 1);
    EXPECT_EQ(SaveManager::speed, 1);
}

TEST_F(SelectionTest, StartingAGameLeavesTheSelectionAndChangesTheExitCaption)
{
    BootToSelection();
    StartGame(18);
    EXPECT_EQ(GameManager::Instance().playGameStatus, PlayGameStatus::PlaySnakeTwo);
    EXPECT_EQ(Gui().menuStatus, MenuStatus::None);
    EXPECT_EQ(Gui().selectGameStatus, SelectGameStatus::None);
    EXPECT_EQ(Introduction().CurrentPreview(), nullptr);
    EXPECT_EQ(Ui("exitBtnLabel").Text(), "EXIT\nMENU");
    EXPECT_EQ(CallCount("StartGame"), 1u);
    EXPECT_EQ(Introduction().GetGPGSIds(), Config::Get("leaderboard_snake_ii"));
}

TEST_F(SelectionTest, AGameNotAvailableYetLeavesTheSelectionAsItWas)
{
    // The console as shipped, without the stand-in game: only the games built so far can start.
    ConsoleOptions options;
    options.dataDirectory = directory;
    std::filesystem::create_directories(directory);
    console = std::make_unique<Console>(options);
    Frames(1);
    Tap("start");
    int missing = 0;
    // Stops at the first game that cannot start. A startable game leaves missing at 0 and the loop
    // goes on, so 0 afterwards means that all 19 can start.
    for (int game = 1; game <= 19 && missing == 0; ++game)
        missing = GameManager::Instance().IsStartable(static_cast<PlayGameStatus>(game)) ? 0 : game;
    if (missing == 0)
        GTEST_SKIP() << "every game is available";
    StartGame(missing);
    // Discards what was logged so far, including by the start attempt just above, so that each tap
    // below can be held to exactly one new line.
    Log::TakeLines();
    for (const char* button : { "start", "fire" }) {
        Tap(button);
        EXPECT_EQ(GameManager::Instance().playGameStatus, PlayGameStatus::None) << button;
        EXPECT_EQ(Gui().menuStatus, MenuStatus::SelectingGame) << button;
        EXPECT_EQ(static_cast<int>(Gui().selectGameStatus), missing) << button;
        ASSERT_NE(Introduction().CurrentPreview(), nullptr) << button;
        EXPECT_EQ(Introduction().CurrentPreview()->game, missing) << button;
        EXPECT_EQ(Ui("exitBtnLabel").Text(), "EXIT\nGAME") << button;
        EXPECT_EQ(Log::TakeLines().size(), 1u) << button << ": the registry's one line";
    }
    // The selection still works: the next game is shown, and exit opens the exit menu.
    Tap("next");
    // The remainder handles the wrap: after game 7 comes 8, and after game 19 comes 19 % 19 + 1 =
    // 1.
    EXPECT_EQ(static_cast<int>(Gui().selectGameStatus), missing % 19 + 1);
    Tap("exit");
    EXPECT_TRUE(Shown("exitMenu"));
}

// Boot keeps the directory, so the ten rounds are ten starts over the same saved data. Closing the
// prompt must lead straight to the selection screen, without a logo in between.
TEST_F(SelectionTest, TheFifthAndTenthStartShowTheFeedbackPromptInsteadOfTheLogo)
{
    for (int start = 1; start <= 10; ++start) {
        Boot();
        Frames(30);
        const bool prompt = start == 5 || start == 10;
        EXPECT_EQ(Shown("feedbackMenu"), prompt) << "start " << start;
        EXPECT_EQ(Shown("blankBtn"), prompt) << "start " << start;
        EXPECT_EQ(Gui().menuStatus, prompt ? MenuStatus::None : MenuStatus::ShowingLogo) << "start " << start;
        if (prompt) {
            // The number stands still; no dot of the fill appears.
            EXPECT_EQ(Screen(), NumberRows(*console)) << "no logo on start " << start;
            EXPECT_FALSE(Introduction().IsShowingLogo());
            Click("feedbackMenuBack");
            EXPECT_FALSE(Shown("feedbackMenu"));
            EXPECT_EQ(Gui().menuStatus, MenuStatus::SelectingGame);
            EXPECT_EQ(Gui().selectGameStatus, SelectGameStatus::SelectTetris);
        }
        console->AppQuit();
    }
    EXPECT_EQ(SaveManager::playCounts, 10);
}

} // namespace
} // namespace pixelora::testing
