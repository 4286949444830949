/*
 * Plays through the states around a game: pausing, leaving, the game-over fill, the finish menu,
 * the continue offer and the side panel. Tests boot to the selection screen, start a game by its
 * number and then step the console by an exact count of frames, checking shown elements, the lit
 * dots and the recorded calls at the edges of each animation. Times follow from 60 frames a
 * second, so changing the length of an animation means changing the counts here. While the shield
 * is shown the casing buttons do nothing, which is why some tests call the GUI directly.
 */
#include "ScreenTestSupport.h"

#include "core/FunctionLibrary.h"

namespace pixelora::testing {
namespace {

using PlayStateTest = ScreenTest;

// The alpha of an indicator that is switched off, about 0.27; one that is on has 1.
constexpr float dim { 70.0f / 255.0f };

TEST_F(PlayStateTest, StartPausesAndResumesAndThePauseCaptionBlinksWhilePaused)
{
    BootToSelection();
    StartGame(4);
    Tap("start");
    EXPECT_TRUE(World::Current().Clock().IsStopped());
    EXPECT_FLOAT_EQ(Ui("pauseImage").Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(Ui("pauseNotification").Alpha(), 1.0f);
    // The blinker counts frames: 32 of them per change, with the clock stopped.
    Frames(30);
    EXPECT_TRUE(Shown("pauseNotification"));
    Frames(2);
    EXPECT_FALSE(Shown("pauseNotification"));
    // The caption went at the 32nd frame, so each further block of 32 flips it once: shown, then
    // hidden. Stopping here while it is hidden lets the resume below prove that it is shown again.
    Frames(32);
    EXPECT_TRUE(Shown("pauseNotification"));
    Frames(32);
    EXPECT_FALSE(Shown("pauseNotification"));
    Tap("start");
    EXPECT_FALSE(World::Current().Clock().IsStopped());
    EXPECT_FLOAT_EQ(Ui("pauseImage").Alpha(), dim);
    EXPECT_FLOAT_EQ(Ui("pauseNotification").Alpha(), dim);
    EXPECT_TRUE(Shown("pauseNotification")) << "switching the blinker off leaves the caption shown";
    Frames(100);
    EXPECT_TRUE(Shown("pauseNotification"));
}

// The window losing focus is the system pausing the application: it saves and pauses a running
// game; coming back leaves it paused for the player to resume.
TEST_F(PlayStateTest, TheSystemsPauseSavesAndPausesARunningGameWhichThePlayerResumes)
{
    BootToSelection();
    console->AppPause();
    EXPECT_FALSE(World::Current().Clock().IsStopped()) << "no game, nothing to pause";
    StartGame(4);
    console->AppPause();
    EXPECT_TRUE(std::filesystem::exists(directory / "playerInfo.dat"));
    EXPECT_TRUE(World::Current().Clock().IsStopped());
    EXPECT_FLOAT_EQ(Ui("pauseImage").Alpha(), 1.0f);
    // Coming back must not restart the clock by itself; only the start button below does.
    console->AppResume();
    Frames(10);
    EXPECT_TRUE(World::Current().Clock().IsStopped());
    Tap("start");
    EXPECT_FALSE(World::Current().Clock().IsStopped());

    // Under an animation's cover start/pause is covered too: the pause waits for the cover to go,
    // unless the player is back before.
    for (const bool backBefore : { false, true }) {
        // The rise and sink lasts 40 frames. The system's pause comes after 5 of them, and the 40
        // run afterwards reach past the end of the cover, where a waiting pause takes effect.
        Gui().ShowGridEndAndContinue();
        Frames(5);
        console->AppPause();
        EXPECT_FALSE(World::Current().Clock().IsStopped()) << backBefore;
        if (backBefore)
            console->AppResume();
        Frames(40);
        EXPECT_FALSE(Shown("shieldPanel"));
        // With the player back before the cover went, the waiting pause is dropped and the clock
        // runs on.
        EXPECT_EQ(World::Current().Clock().IsStopped(), !backBefore) << backBefore;
        if (!backBefore)
            Tap("start");
    }
}

// The recorded call tells whether the clock ran when the game finished, so the test can check the
// order: first the clock is released, then FinishGame is called.
TEST_F(PlayStateTest, ExitDuringAPauseRunsTheClockBeforeTheGameFinishes)
{
    BootToSelection();
    StartGame(4);
    Tap("start");
    ASSERT_TRUE(World::Current().Clock().IsStopped());
    Tap("exit");
    EXPECT_EQ(CallCount("FinishGame running"), 1u);
    EXPECT_EQ(CallCount("FinishGame paused"), 0u);
    EXPECT_FALSE(World::Current().Clock().IsStopped());
    EXPECT_FLOAT_EQ(Ui("pauseImage").Alpha(), dim);
    // No advertisement this early: straight back to the selection, on the game just left.
    EXPECT_EQ(GameManager::Instance().playGameStatus, PlayGameStatus::None);
    EXPECT_EQ(Gui().menuStatus, MenuStatus::SelectingGame);
    // Game 4 is the snake, so the selection returns to it and not to its first entry.
    EXPECT_EQ(Gui().selectGameStatus, SelectGameStatus::SelectSnake);
    EXPECT_EQ(Ui("exitBtnLabel").Text(), "EXIT\nGAME");
    // Exit on the selection screen opens the exit menu; escape closes it again.
    Tap("exit");
    EXPECT_TRUE(Shown("exitMenu"));
    EXPECT_TRUE(Shown("blankBtn"));
    Escape();
    EXPECT_FALSE(Shown("exitMenu"));
    EXPECT_FALSE(Shown("blankBtn"));
}

TEST_F(PlayStateTest, EscapeDuringAGameWithoutAMenuFinishesItLikeExit)
{
    BootToSelection();
    StartGame(2);
    Escape();
    EXPECT_EQ(CallCount("FinishGame running"), 1u);
    EXPECT_EQ(Gui().menuStatus, MenuStatus::SelectingGame);
    EXPECT_EQ(Gui().selectGameStatus, SelectGameStatus::SelectTank);
}

// The sheet's height is noted before each frame. It goes from -19 to 0 over the first 19 frames
// and down to -20 over the next 20, which makes 40 heights in all.
TEST_F(PlayStateTest, RiseAndSinkTakesFortyFramesAndFreezesWhilePaused)
{
    BootToSelection();
    StartGame(4);
    std::vector<float> heights;
    Gui().ShowGridEndAndContinue();
    EXPECT_TRUE(Shown("shieldPanel"));
    // The limit of 45 ends the loop even if the sheet is never put away; the size check below then
    // fails instead of the test hanging.
    for (int frame = 0; frame < 45 && Sheet().ActiveSelf(); ++frame) {
        heights.push_back(Sheet().LocalPosition().y);
        Frames(1);
    }
    ASSERT_EQ(heights.size(), 40u);
    EXPECT_FLOAT_EQ(heights[0], -19.0f);
    EXPECT_FLOAT_EQ(heights[19], 0.0f);
    EXPECT_FLOAT_EQ(heights[39], -20.0f + 1.0f - 1.0f);
    EXPECT_FALSE(Shown("shieldPanel"));

    Gui().ShowGridEndAndContinue();
    // The first step shows as soon as the animation is asked for, so 19 more frames make 20 steps.
    // The sheet is then at height 0 and lights all 10 by 20 dots.
    Frames(19);
    EXPECT_EQ(LitCount(), 200) << "the sheet covers the screen after 20 steps";
    // The shield blocks the start button, so pause the way the settings menu does.
    Gui().PauseGame();
    const float frozen = Sheet().LocalPosition().y;
    Frames(120);
    EXPECT_FLOAT_EQ(Sheet().LocalPosition().y, frozen);
    Gui().ResumeGame();
    // After 19 of the 40 frames, 21 are left; 25 cover them with a few to spare.
    Frames(25);
    EXPECT_FALSE(Sheet().ActiveSelf());
}

TEST_F(PlayStateTest, AGameStartedAfterTheRiseAndSinkHearsOfItsEnd)
{
    BootToSelection();
    StartGame(7);
    bool restarted = false;
    Gui().ShowGridEndAndContinue();
    // The routine starts after the animation has begun and must still hear of its end, on the 40th
    // frame and not on the 39th.
    Game()->StartRoutine(FunctionLibrary::CallAfterShowGridEnd([&restarted] { restarted = true; }));
    Frames(39);
    EXPECT_FALSE(restarted);
    Frames(1);
    EXPECT_TRUE(restarted);
}

// The finish clears the running score, so the finish menu has to hold the final one in a text of
// its own. The fill takes 40 frames, and the menu appears on the last of them, when the shield
// goes.
TEST_F(PlayStateTest, GameOverFillsTheScreenThenTheFinishMenuShowsTheFinalScore)
{
    BootToSelection();
    StartGame(4);
    Gui().UpdateScore(1230);
    Gui().UpdateHighScore();
    Game()->LoseLastLife();
    EXPECT_EQ(Ui("currentScore").Text(), "0") << "the game's finish clears the score";
    EXPECT_EQ(Ui("currentScoreFinishMenu").Text(), "1230");
    EXPECT_TRUE(Shown("shieldPanel"));
    Frames(39);
    EXPECT_FALSE(Shown("finishMenu"));
    Frames(1);
    EXPECT_TRUE(Shown("finishMenu"));
    EXPECT_FALSE(Shown("blankBtn")) << "no backdrop over the casing buttons";
    EXPECT_FALSE(Shown("shieldPanel"));
    EXPECT_TRUE(Shown("rightBorderGrid"));
    // Start, level and speed do nothing on the finish menu.
    Tap("start");
    Tap("level");
    EXPECT_EQ(SaveManager::level, 1);
    EXPECT_EQ(Gui().menuStatus, MenuStatus::None);
    // Escape acts as back: the selection shows the snake again.
    Escape();
    EXPECT_FALSE(Shown("finishMenu"));
    EXPECT_FALSE(Shown("blankBtn"));
    EXPECT_EQ(Gui().menuStatus, MenuStatus::SelectingGame);
    EXPECT_EQ(Gui().selectGameStatus, SelectGameStatus::SelectSnake);
    // The list counts from zero, so entry 3 is game 4; the selection shows the first frame of its
    // preview.
    EXPECT_EQ(Screen(), Introduction().listGame[3]->frameRows[0]);
}

// Each finish waits for its own game's end, so a game started in the frame the last one finished
// leaves no fill waiting for ever behind it.
TEST_F(PlayStateTest, AGameStartedInTheFrameTheLastOneFinishedLetsItsFillEnd)
{
    BootToSelection();
    StartGame(4);
    // Taken with one game running, as the base for the check after the loop. A fill left waiting
    // in each of the five rounds would add five routines, while the check allows one more at most.
    const std::size_t routinesBefore = console->GetWorld().Routines().ActiveCount();
    for (int round = 0; round < 5; ++round) {
        Game()->LoseLastLife();
        // Starts the next game with no frame in between, so the fill of the finished game plays
        // out while the new one is already running.
        GameManager::Instance().PlaySnake();
        Frames(60);
        EXPECT_FALSE(Sheet().ActiveSelf());
        EXPECT_FALSE(Shown("shieldPanel"));
        EXPECT_FALSE(Shown("finishMenu")) << "no finish menu over the game that runs";
    }
    EXPECT_LE(console->GetWorld().Routines().ActiveCount(), routinesBefore + 1);
}

TEST_F(PlayStateTest, TheBrickPuzzleGameOverLightsTheSheetOneDotAFrameThenReplayStartsTheSameGame)
{
    BootToSelection();
    StartGame(10);
    Game()->LoseLastLife();
    // The first dot is lit at once and one more follows with each frame, so 100 frames give 101
    // lit dots. The 200 dots of the screen are full after 199 frames, within the 200 run here.
    EXPECT_EQ(LitCount(), 1);
    Frames(100);
    EXPECT_EQ(LitCount(), 101);
    Frames(100);
    EXPECT_TRUE(Shown("finishMenu"));
    // Changed while the finish menu is up, to show that the replay keeps the player's speed.
    SaveManager::speed = 6;
    Click("RePlay");
    EXPECT_FALSE(Shown("finishMenu"));
    EXPECT_EQ(GameManager::Instance().playGameStatus, PlayGameStatus::PlayTetrisTwo);
    EXPECT_EQ(SaveManager::speed, 6);
    EXPECT_EQ(CallCount("StartGame"), 2u);
}

// The frames add up to the whole offer: 60 under the shield, 240 to bring the countdown from 5 to
// 1, 60 more to 0, and then 12 until the game ends, 372 in all.
TEST_F(PlayStateTest, TheContinueOfferLeftAloneEndsWithGameOverAfterSixPointTwoSeconds)
{
    BootToSelection();
    StartGame(1);
    Gui().ShowRewardVideoPanel();
    EXPECT_TRUE(Shown("shieldPanel"));
    Frames(60);
    EXPECT_FALSE(Shown("shieldPanel"));
    EXPECT_TRUE(Shown("rewardVideoPanel"));
    EXPECT_EQ(Ui("rewardVideoCountDownText").Text(), "5");
    Frames(4 * 60);
    EXPECT_EQ(Ui("rewardVideoCountDownText").Text(), "1");
    Frames(60);
    EXPECT_EQ(Ui("rewardVideoCountDownText").Text(), "0");
    Frames(11);
    EXPECT_EQ(CallCount("GameOver"), 0u);
    Frames(1);
    EXPECT_EQ(CallCount("GameOver"), 1u) << "6.2 s = 372 frames";
    EXPECT_FALSE(Shown("rewardVideoPanel"));
}

TEST_F(PlayStateTest, AnAnsweredContinueOfferEndsOnlyOnce)
{
    BootToSelection();
    StartGame(1);
    Gui().ShowRewardVideoPanel();
    Frames(120);
    Click("CancelRewardVideo");
    EXPECT_EQ(CallCount("GameOver"), 1u);
    EXPECT_FALSE(Shown("rewardVideoPanel"));
    // Runs past the 372 frames of an unanswered offer, so a countdown still going after the answer
    // would end the game a second time.
    Frames(400);
    EXPECT_EQ(CallCount("GameOver"), 1u);
}

TEST_F(PlayStateTest, AContinueOfferGoesWithTheGameLeftByExit)
{
    // The exit button is not under the offer (its first second is under the shield).
    for (const int leaveAfter : { 70, 150 }) {
        // Each round counts its own calls; without this a GameOver from the first round would also
        // fail the second.
        calls.clear();
        BootToSelection();
        StartGame(1);
        Gui().ShowRewardVideoPanel();
        Frames(leaveAfter);
        Tap("exit");
        ASSERT_EQ(GameManager::Instance().playGameStatus, PlayGameStatus::None) << leaveAfter;
        ASSERT_EQ(Gui().menuStatus, MenuStatus::SelectingGame) << leaveAfter;
        EXPECT_FALSE(Shown("rewardVideoPanel")) << leaveAfter << ": the offer goes with its game at once";
        Frames(60);
        EXPECT_FALSE(Shown("rewardVideoPanel")) << leaveAfter;
        // Fire on the selection screen starts the game shown there, the one just left.
        Tap("fire");
        ASSERT_EQ(GameManager::Instance().playGameStatus, PlayGameStatus::PlayTetris) << leaveAfter;
        // Longer than the 372 frames of the old offer, so a countdown that outlived its game would
        // show up in the new one.
        Frames(400);
        EXPECT_FALSE(Shown("rewardVideoPanel")) << leaveAfter;
        EXPECT_FALSE(Shown("shieldPanel")) << leaveAfter;
        EXPECT_EQ(CallCount("GameOver"), 0u) << leaveAfter << ": the old offer ended the new game";
        EXPECT_EQ(GameManager::Instance().playGameStatus, PlayGameStatus::PlayTetris) << leaveAfter;
    }
}

TEST_F(PlayStateTest, AShownShieldBlocksEveryConsoleButton)
{
    BootToSelection();
    StartGame(4);
    Gui().ShowGridEndAndContinue();
    // The sound button toggles this setting, so a press that got through the shield would change
    // it.
    const std::int32_t audio = SaveManager::audioEnabled;
    for (const char* button : { "sound", "start", "exit", "settings", "level", "right", "fire" })
        Tap(button);
    EXPECT_EQ(SaveManager::audioEnabled, audio);
    EXPECT_FALSE(World::Current().Clock().IsStopped());
    EXPECT_EQ(GameManager::Instance().playGameStatus, PlayGameStatus::PlaySnake);
    EXPECT_EQ(CallCount("StartMoveRight"), 0u);
    // Runs the animation to its end, after which the shield is gone.
    Frames(40);
    Tap("sound");
    EXPECT_NE(SaveManager::audioEnabled, audio) << "the same button works once the shield is gone";
    EXPECT_FLOAT_EQ(Ui("audioImage").Alpha(), SaveManager::audioEnabled == 1 ? 1.0f : dim);
}

// A label's text in `dump ui` stays one line and one quoted value, whatever it holds.
TEST_F(PlayStateTest, TheUiDumpEscapesQuotesBackslashesAndLineBreaks)
{
    BootToSelection();
    // Holds one of each character that needs escaping. The dump must write the line break as a
    // backslash and an n, or the value would spread over two lines.
    Gui().UpdateStatusGame("Lines", "say \"hi\" \\ now\nlater");
    bool found = false;
    for (const std::string& line : console->Ui().Dump()) {
        // The space after the name keeps out elements whose names only begin the same way.
        if (line.rfind("statusGameValue ", 0) == 0) {
            found = true;
            EXPECT_NE(line.find(R"(text="say \"hi\" \\ now\nlater")"), std::string::npos) << line;
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(PlayStateTest, SidePanelOperations)
{
    BootToSelection();
    Gui().ChangeStatePlayerHealth(true);
    struct Case {
        int health;
        std::vector<bool> shown;
    };
    // Lives fill the indicators from the last one: with 1 life only index 3 is shown, with 4 all
    // are. A count below zero shows none, just as zero does.
    for (const Case& test : { Case { 4, { true, true, true, true } }, Case { 1, { false, false, false, true } },
             Case { 0, { false, false, false, false } }, Case { -2, { false, false, false, false } } }) {
        Gui().UpdatePlayerHealth(test.health);
        for (int index = 0; index < 4; ++index)
            EXPECT_EQ(Shown("playerHealth." + std::to_string(index)), test.shown[static_cast<std::size_t>(index)])
                << test.health << " lives, indicator " << index;
    }
    Gui().UpdateStatusGame("g o a l", "3/25");
    EXPECT_EQ(Ui("statusGameLabel").Text(), "g o a l");
    EXPECT_EQ(Ui("statusGameValue").Text(), "3/25");
    // The level notification: caption "Level up", blinking for 2 s, ending shown as "Level".
    Gui().UpgradeLevelNotification();
    EXPECT_EQ(Ui("levelLabel").Text(), "Level up");
    EXPECT_FALSE(Shown("levelLabel"));
    Frames(6);
    EXPECT_TRUE(Shown("levelLabel"));
    // Together with the 6 frames before, this makes 126, just past the 2 seconds (120 frames) of
    // blinking.
    Frames(120);
    EXPECT_EQ(Ui("levelLabel").Text(), "Level");
    EXPECT_TRUE(Shown("levelLabel"));
    // Only the caption blinks; the level element itself stays shown.
    EXPECT_TRUE(console->Ui().Find("level")->IsShown());
}

TEST_F(PlayStateTest, TheRightBorderComesBackUnderALoadingCoverForAFifthOfASecond)
{
    BootToSelection();
    console->Ui().Get("rightBorderGrid").Hide();
    Gui().EnableRightBorderGrid();
    EXPECT_TRUE(Shown("rightBorderGrid"));
    EXPECT_TRUE(Shown("loaddingMenu"));
    // A fifth of a second is 12 frames: the cover is still up after 11 and gone after 13, which
    // leaves a frame of room on either side.
    Frames(11);
    EXPECT_TRUE(Shown("loaddingMenu"));
    Frames(2);
    EXPECT_FALSE(Shown("loaddingMenu"));
    EXPECT_TRUE(Shown("rightBorderGrid"));
}

TEST_F(PlayStateTest, TheWinPictureStaysForItsTimeThenGoes)
{
    BootToSelection();
    StartGame(2);
    Gui().ShowGridWin();
    // Reads the expected rows from the same data file the win picture comes from, so redrawing the
    // picture needs no change here.
    const auto rows = console->Data().Document(GUIManager::winFile)["rows"].get<std::vector<std::string>>();
    EXPECT_EQ(Screen(), rows);
    // The picture is still whole after 209 frames and gone by 211, which puts its time at about
    // 210 frames, or 3.5 seconds.
    Frames(209);
    EXPECT_EQ(Screen(), rows);
    Frames(2);
    EXPECT_EQ(LitCount(), 0);
}

} // namespace
} // namespace pixelora::testing
