/*
 * Runs the complete console and works its side menus as a player would: opening and closing them,
 * following links, choosing a skin and quitting. The fixture gives each test an empty data
 * directory plus a vibrator and link opener that record what they are asked, then Start builds a
 * Console on that directory. Calling Start again plays a restart of the app, which is how saved
 * values are checked. The final test does the same through the script runner, with two runs over
 * one directory.
 */
#include "SettingsTestSupport.h"

#include "SimRunner.h"
#include "../support/ConsoleSteps.h"
#include "console/Console.h"
#include "platform/LinkOpener.h"
#include "screen/GUIManager.h"

#include <gtest/gtest.h>

#include <sstream>

namespace pixelora::settingstest {
namespace {

// Opens every address, as a phone with the social network's app does.
class AcceptingLinkOpener final : public LinkOpener {
public:
    // Returning true reports the address as taken, which is what keeps the Facebook button from
    // trying its second address.
    bool Open(std::string_view address) override
    {
        opened.emplace_back(address);
        return true;
    }
    std::vector<std::string> opened;
};

struct SideMenuTest : ::testing::Test {
    std::filesystem::path directory { TestDataDirectory("console") };
    HeadlessVibrator vibrator;
    RecordingLinkOpener links;
    // Declared last and also reset by hand, since the console works with the vibrator and link
    // opener above it through Platform.
    std::unique_ptr<Console> console;

    void SetUp() override
    {
        // Removes what an earlier, interrupted run may have left, so that no old save is loaded.
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory);
        // Platform has to be complete before Start, because the console runs its first frames
        // there.
        Platform::Current() = Platform {};
        Platform::Current().vibrator = &vibrator;
        Platform::Current().links = &links;
        Start();
    }
    void TearDown() override
    {
        console.reset();
        Platform::Current() = Platform {};
        std::filesystem::remove_all(directory);
    }
    void Start(std::vector<std::pair<std::string, std::string>> settings = {})
    {
        // The old console must be gone before the new one is made, as both use the same directory
        // and the same static managers.
        console.reset();
        ConsoleOptions options;
        options.dataDirectory = directory;
        options.settings = std::move(settings);
        console = std::make_unique<Console>(options);
        Frames(2);
    }
    void Frames(int count) { testing::RunFrames(*console, count); }
    void Click(const std::string& name) { testing::ClickAndRun(*console, name); }
    void Tap(const std::string& button) { testing::TapAndRun(*console, button); }
    bool Shown(const char* name) const { return console->Ui().Get(name).IsShown(); }
    GUIManager& Gui() const { return GUIManager::Instance(); }
};

TEST_F(SideMenuTest, ASideMenuHidesThePreviousOneAndBlocksTheCasingButtons)
{
    Tap("settings");
    EXPECT_TRUE(Shown("settingMenu"));
    EXPECT_TRUE(Shown("blankBtn"));
    // All four taps land while the backdrop is up. The tap on level at the end of the test does
    // change the status, which shows that it was the backdrop that held them off.
    for (const char* button : { "level", "start", "next", "fire" })
        Tap(button);
    EXPECT_EQ(Gui().menuStatus, MenuStatus::ShowingLogo) << "a casing button got through the backdrop";

    Gui().ShowNotificationMenu();
    EXPECT_FALSE(Shown("settingMenu"));
    EXPECT_TRUE(Shown("notificationMenu"));
    Gui().ShowExitMenu();
    EXPECT_FALSE(Shown("notificationMenu"));
    EXPECT_TRUE(Shown("exitMenu"));
    EXPECT_TRUE(Shown("blankBtn"));
    // Outside the exit menu only the backdrop is under them.
    for (const char* button : { "fire", "down", "right" })
        Tap(button);
    // Neither the menu state nor the stored speed may have moved, so the game control buttons are
    // covered as well.
    EXPECT_EQ(Gui().menuStatus, MenuStatus::ShowingLogo);
    EXPECT_EQ(SaveManager::speed, 1);

    Click("exitMenuBack");
    EXPECT_FALSE(Shown("exitMenu"));
    EXPECT_FALSE(Shown("blankBtn"));
    Tap("level");
    EXPECT_EQ(Gui().menuStatus, MenuStatus::SelectingGame);
}

TEST_F(SideMenuTest, TheUpdateNoticeWaitsBehindTheReviewPromptAndPausesAGame)
{
    Gui().ShowFeedBackMenu();
    // With the review prompt open, this request must change nothing: the prompt stays and the
    // notice is not shown.
    Gui().ShowNotificationMenu();
    EXPECT_TRUE(Shown("feedbackMenu"));
    EXPECT_FALSE(Shown("notificationMenu"));

    Click("feedbackMenuBack");
    // Registered before the tap that starts a game, so that Tetris runs with an idle manager and
    // nothing else alters the state.
    RegisterIdleManagers(GameManager::Instance());
    Tap("start");
    ASSERT_EQ(GameManager::Instance().playGameStatus, PlayGameStatus::PlayTetris);
    Gui().ShowNotificationMenu();
    EXPECT_TRUE(Shown("notificationMenu"));
    // The notice stops the game clock, and the pause picture at full alpha tells the player so.
    EXPECT_TRUE(console->GetWorld().Clock().IsStopped());
    EXPECT_FLOAT_EQ(console->Ui().Get("pauseImage").Alpha(), 1.0f);
}

TEST_F(SideMenuTest, TheRotationButtonInTheSettingsOfARunningPuzzleOnlyWarns)
{
    RegisterIdleManagers(GameManager::Instance());
    Tap("start");
    Tap("start");
    ASSERT_EQ(GameManager::Instance().playGameStatus, PlayGameStatus::PlayTetris);
    Tap("settings");
    EXPECT_TRUE(console->GetWorld().Clock().IsStopped());
    Click("ChangeRotateBrickState");
    // The warning appears although opening the settings has stopped the clock. Its countdown
    // follows game time, so it cannot run out while the player reads it.
    EXPECT_TRUE(Shown("warningChangeRotateBrickAlert"));
    EXPECT_EQ(SaveManager::brickRotate, -90);
    Click("settingMenuBack");
    Tap("exit");
    // Once no game runs, the same button must toggle the value from -90 to 90.
    EXPECT_EQ(GameManager::Instance().playGameStatus, PlayGameStatus::None);
    Tap("settings");
    Click("ChangeRotateBrickState");
    EXPECT_EQ(SaveManager::brickRotate, 90);
    EXPECT_EQ(console->Ui().Get("rotateBrickText").Text(), "Counter\nClockwise");
}

TEST_F(SideMenuTest, LeavingAReviewShowsTheSelectionStopsThePromptAndOpensTheStore)
{
    Gui().ShowFeedBackMenu();
    Click("LeaveFeedBack");
    EXPECT_FALSE(Shown("feedbackMenu"));
    EXPECT_FALSE(Shown("blankBtn"));
    EXPECT_EQ(Gui().menuStatus, MenuStatus::SelectingGame);
    // The count is stored together with the change of menu, so one click is enough to settle both.
    EXPECT_EQ(SaveManager::playCounts, 16);
    // Fatal, because the next line reads the first element.
    ASSERT_EQ(links.opened.size(), 1u);
    EXPECT_EQ(links.opened[0], "https://play.google.com/store/apps/details?id=com.pixelora");

    Gui().ShowNotificationMenu();
    Click("GoToUpdate");
    EXPECT_FALSE(Shown("notificationMenu"));
    EXPECT_EQ(links.opened.size(), 2u);
    EXPECT_EQ(links.opened[1], links.opened[0]);
}

TEST_F(SideMenuTest, LinksOpenTheirConfiguredAddressesAndFacebookFallsBackToTheWeb)
{
    Gui().ShowExitMenu();
    // Drops the lines written during start-up, so the count below covers just the three clicks.
    Log::TakeLines();
    for (const char* button : { "MoreGames", "BuyProVersion", "Facebook" })
        Click(button);
    // Three clicks give four addresses: this opener does not take the app address, so the Facebook
    // button goes on to the web page.
    const std::vector<std::string> expected { "https://play.google.com/store/apps/dev?id=pixelora",
        "https://play.google.com/store/apps/details?id=com.pixelora.pro", "fb://page/100000000000000",
        "https://www.facebook.com/pixelora" };
    EXPECT_EQ(links.opened, expected);
    const std::vector<std::string> log = Log::TakeLines();
    ASSERT_EQ(log.size(), 1u);
    // The single log line must name the address that was refused.
    EXPECT_NE(log[0].find("fb://page/100000000000000"), std::string::npos) << log[0];

    // Where the app takes the page, the web address is not opened.
    AcceptingLinkOpener phone;
    Platform::Current().links = &phone;
    Click("Facebook");
    EXPECT_EQ(phone.opened, std::vector<std::string> { "fb://page/100000000000000" });
    EXPECT_TRUE(Log::TakeLines().empty());
}

TEST_F(SideMenuTest, APageIdThatIsNoNumberNeverBuildsTheAppAddress)
{
    // The id begins with a digit, so looking at the first character would not be enough; the whole
    // text has to be a number before it may go into the app address. Here only the web page is
    // opened.
    Start({ { "facebookPageId", "1/../../settings" } });
    Platform::Current().links = &links;
    Gui().ShowExitMenu();
    Click("Facebook");
    EXPECT_EQ(links.opened, std::vector<std::string> { "https://www.facebook.com/pixelora" });
}

TEST_F(SideMenuTest, AChosenSkinSurvivesARestart)
{
    EXPECT_EQ(console->Ui().Get("casingCenterImage").Picture(), "Casing_Center_Blue");
    Tap("settings");
    Click("SelectPinkSkin");
    EXPECT_EQ(console->Ui().Get("casingLeftImage").Picture(), "Casing_Left_Pink");
    // The app is paused before Start destroys this console and loads the saved values into a new
    // one.
    console->AppPause();
    Start();
    EXPECT_EQ(SaveManager::skin, 2);
    EXPECT_EQ(console->Ui().Get("casingCenterImage").Picture(), "Casing_Center_Pink");
    // Pink is skin 2, with yellow control buttons and green setting buttons, so the restart has to
    // restore the button pictures as well as the casing.
    EXPECT_EQ(console->Ui().FindButton("fire")->PressedPicture(), "ControlBtnPressedYellow_Pink");
    EXPECT_EQ(console->Ui().FindButton("level")->Picture(), "SettingBtnNormalGreen_Pink");
}

TEST_F(SideMenuTest, ExitGameQuitsThroughTheQuitEventSoTheSettingsAreSaved)
{
    Tap("settings");
    Click("ChangeVibrationState");
    Click("settingMenuBack");
    Tap("exit");
    EXPECT_TRUE(Shown("exitMenu"));
    Click("ExitGame");
    // The click only marks the console as quit; the object lives on until Start replaces it.
    EXPECT_TRUE(console->HasQuit());
    Start();
    // One press from the default off gives light, a strength of 1, and that must come back without
    // any explicit pause before the restart.
    EXPECT_EQ(SaveManager::vibration, 1);
    EXPECT_EQ(SaveManager::vibrateDuration, 1);
    EXPECT_EQ(console->Ui().Get("vibrateStatus").Text(), "Vibration\nLight");
    // Having quit belongs to the old console and must not carry over to the new one.
    EXPECT_FALSE(console->HasQuit());
}

TEST_F(SideMenuTest, TheLeaderboardButtonsOpenTheLeaderboardsAsASideMenu)
{
    for (const char* button : { "ShowAllLeaderBoards", "ShowLeaderBoard" }) {
        Tap("settings");
        Click(button);
        // The leaderboards are looked at one frame after the click.
        Frames(1);
        EXPECT_FALSE(Shown("settingMenu")) << button;
        EXPECT_TRUE(Shown("leaderboardMenu")) << button;
        EXPECT_TRUE(Shown("blankBtn")) << button;
        // Closing the menu brings back the casing buttons, which the next round needs to tap
        // settings again.
        Click("leaderboardMenuBack");
        EXPECT_FALSE(Shown("leaderboardMenu")) << button;
    }
    // The leaderboards are shown inside the game, so no address may have been opened.
    EXPECT_TRUE(links.opened.empty());
}

TEST(SideMenuSimTest, ClickingExitGameEndsTheRunAfterTheSave)
{
    const auto directory = TestDataDirectory("sim");
    std::filesystem::remove_all(directory);
    const std::vector<std::string> arguments { "--data-dir", directory.string() };
    // Feeds a script to the runner and returns what it printed. The exit code is checked with
    // EXPECT because the fatal ASSERT macros cannot be used in a function that returns a value.
    auto run = [&arguments](const std::string& script) {
        std::istringstream input(script);
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(SimRunner::Main(arguments, input, out, err), 0) << err.str();
        return out.str();
    };
    const std::string first = run("frames 2\ntap settings\nclick SelectGreenSkin\nclick settingMenuBack\nframes 1\n"
                                  "tap exit\nclick ExitGame\nframes 1\ndump save\n");
    // The script still asks for a dump after ExitGame, so any output would mean that commands were
    // carried out after the quit.
    EXPECT_TRUE(first.empty()) << "the run went on after the quit:\n" << first;
    const std::string second = run("dump save\n");
    // Green is skin 5. The line breaks on both sides make the match cover a whole line, so skin=50
    // or a longer key ending in skin would not pass.
    EXPECT_NE(second.find("\nskin=5\n"), std::string::npos) << second;
    std::filesystem::remove_all(directory);
}

} // namespace
} // namespace pixelora::settingstest
