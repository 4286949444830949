/*
 * Drives the menus by key presses and checks which choice is highlighted, what enter and escape
 * do, and which menu has the keys when several lie over each other. The fixture brings the console
 * to a finish menu or a continue offer; each Press then runs one frame, and the highlight is read
 * back by element name. The last test leaves the console aside and feeds small layouts to a
 * UITree, to check which menu descriptions it refuses.
 */
#include "ScreenTestSupport.h"

#include "audio/AudioManager.h"
#include "data/DataError.h"
#include "data/DataReader.h"
#include "data/SetupData.h"

#include <nlohmann/json.hpp>

namespace pixelora::testing {
namespace {

struct MenuFocusTest : ScreenTest {
    void Press(Key key)
    {
        // One frame runs while the key is held, and the release follows without a frame of its
        // own. Expectations straight after a Press therefore see the state that this one frame
        // left.
        console->KeyEvent(key, true);
        console->RunFrame();
        console->KeyEvent(key, false);
    }
    // Gives an empty string when nothing is highlighted, so a test can compare with "" instead of
    // handling null.
    std::string Focused()
    {
        const UIElement* focused = Gui().Focus().Focused();
        return focused != nullptr ? focused->Name() : "";
    }
    // The game-over fill ends after 40 frames, so 41 are enough for the menu to be up. The
    // assertion leaves only this helper; callers wrap the call in ASSERT_NO_FATAL_FAILURE so that
    // they stop as well.
    void ToFinishMenu()
    {
        BootToSelection();
        StartGame(4);
        Game()->LoseLastLife();
        Frames(41);
        ASSERT_TRUE(Shown("finishMenu"));
    }
    // The offer's first 60 frames are under the shield, where no key or button acts; 70 frames get
    // past them while most of the countdown is still left.
    void ToContinueOffer()
    {
        BootToSelection();
        StartGame(1);
        Gui().ShowRewardVideoPanel();
        Frames(70);
        ASSERT_TRUE(Shown("rewardVideoPanel"));
    }
};

TEST_F(MenuFocusTest, TheFinishMenuWorksByKeysAlone)
{
    ASSERT_NO_FATAL_FAILURE(ToFinishMenu());
    EXPECT_EQ(Focused(), "RePlay");
    EXPECT_TRUE(Ui("RePlay").IsFocused());
    Press(Key::Right);
    EXPECT_EQ(Focused(), "BackSelectGameMenu");
    EXPECT_FALSE(Ui("RePlay").IsFocused());
    Press(Key::Right);
    EXPECT_EQ(Focused(), "RePlay") << "past the edge the highlight wraps round";
    Press(Key::Up);
    EXPECT_EQ(Focused(), "finishMenuLeaderBoard");
    Press(Key::Up);
    EXPECT_EQ(Focused(), "RePlay") << "past the top it wraps to the bottom row";
    Press(Key::Enter);
    EXPECT_FALSE(Shown("finishMenu"));
    EXPECT_EQ(GameManager::Instance().playGameStatus, PlayGameStatus::PlaySnake);
    // One start from reaching the finish menu and one from the replay.
    EXPECT_EQ(CallCount("StartGame"), 2u);
    EXPECT_EQ(Focused(), "");

    // B (space, the controller's A) chooses too; escape is the menu's back.
    Game()->LoseLastLife();
    Frames(41);
    // RePlay is the first of two choices in its row, so left wraps round to the other one.
    Press(Key::Left);
    EXPECT_EQ(Focused(), "BackSelectGameMenu");
    Press(Key::B);
    EXPECT_EQ(Gui().menuStatus, MenuStatus::SelectingGame);
    StartGame(4);
    Game()->LoseLastLife();
    Frames(41);
    EXPECT_EQ(Focused(), "RePlay") << "a menu shown anew starts at its first choice";
    Press(Key::Escape);
    EXPECT_FALSE(Shown("finishMenu"));
    EXPECT_EQ(Gui().menuStatus, MenuStatus::SelectingGame);
    EXPECT_EQ(GameManager::Instance().playGameStatus, PlayGameStatus::None);
}

TEST_F(MenuFocusTest, ArrowsMoveToTheNearestChoiceThatWayAcrossTheSettingsGrid)
{
    BootToSelection();
    Tap("settings");
    ASSERT_TRUE(Shown("settingMenu"));
    struct Step {
        Key key;
        const char* focused;
    };
    // The steps form one walk: each starts from the choice the step before it reached, so
    // inserting or reordering a step changes what the later ones must expect.
    const Step steps[] = {
        { Key::Down, "SelectPurpleSkin" },
        { Key::Right, "SelectOrangeSkin" },
        { Key::Down, "ChangeVibrationState" },
        { Key::Right, "ChangeRotateBrickState" },
        { Key::Down, "ShowLeaderBoard" },
        { Key::Down, "SignInBtn" }, // the hidden sign-out button in the same place is skipped
        { Key::Down, "ShareLink" },
        { Key::Down, "settingMenuBack" },
        { Key::Down, "SelectBlackSkin" }, // round to the top row, nearest the middle
        { Key::Left, "SelectPinkSkin" },
    };
    EXPECT_EQ(Focused(), "SelectYellowSkin");
    for (const Step& step : steps) {
        Press(step.key);
        EXPECT_EQ(Focused(), step.focused);
    }
    // The walk ended on SelectPinkSkin. Choosing a skin applies it and leaves the menu open, so
    // escape is still needed to close it.
    Press(Key::Enter);
    EXPECT_EQ(SaveManager::skin, 2);
    EXPECT_TRUE(Shown("settingMenu"));
    Press(Key::Escape);
    EXPECT_FALSE(Shown("settingMenu"));
    EXPECT_FALSE(Shown("blankBtn"));
}

TEST_F(MenuFocusTest, EverySideMenuStartsAtItsFirstChoiceAndEscapeIsItsBack)
{
    struct Case {
        // A pointer to member lets one loop open each menu through its own GUIManager method.
        void (GUIManager::*show)();
        const char* menu;
        const char* first;
    };
    for (const Case& test : { Case { &GUIManager::ShowExitMenu, "exitMenu", "ExitGame" },
             Case { &GUIManager::ShowFeedBackMenu, "feedbackMenu", "LeaveFeedBack" },
             Case { &GUIManager::ShowNotificationMenu, "notificationMenu", "GoToUpdate" },
             Case { &GUIManager::PressSettingBtn, "settingMenu", "SelectYellowSkin" } }) {
        BootToSelection();
        (Gui().*test.show)();
        Frames(1);
        // Compares addresses: the focus must hold the very element the layout names, not just one
        // that looks the same.
        EXPECT_EQ(Gui().Focus().Menu(), &Ui(test.menu)) << test.menu;
        EXPECT_EQ(Focused(), test.first) << test.menu;
        Press(Key::Escape);
        EXPECT_FALSE(Shown(test.menu)) << test.menu;
        EXPECT_FALSE(Shown("blankBtn")) << test.menu;
        EXPECT_EQ(Gui().menuStatus, MenuStatus::SelectingGame) << test.menu;
        EXPECT_EQ(Focused(), "") << test.menu;
    }
}

// The list starts on ExitGame, so five presses of down visit the other four choices and come back
// to it; up from there goes round to the last.
TEST_F(MenuFocusTest, TheExitMenuListIsWalkedDownAndRoundAndChosenByKeys)
{
    BootToSelection();
    Tap("exit");
    ASSERT_TRUE(Shown("exitMenu"));
    for (const char* expected : { "MoreGames", "Facebook", "BuyProVersion", "exitMenuBack", "ExitGame" }) {
        Press(Key::Down);
        EXPECT_EQ(Focused(), expected);
    }
    Press(Key::Up);
    EXPECT_EQ(Focused(), "exitMenuBack");
    Press(Key::Enter);
    EXPECT_FALSE(Shown("exitMenu"));
    Tap("exit");
    Frames(1);
    EXPECT_EQ(Focused(), "ExitGame");
    Press(Key::Enter);
    Frames(1);
    EXPECT_TRUE(console->HasQuit());
}

TEST_F(MenuFocusTest, TheContinueOfferWorksByKeysAndEscapeDeclinesIt)
{
    // Declines the offer both ways: by escape, and by enter on the highlighted CancelRewardVideo.
    // The recorded calls are cleared each time, so the single GameOver belongs to this round.
    for (const bool declineByEscape : { false, true }) {
        calls.clear();
        ASSERT_NO_FATAL_FAILURE(ToContinueOffer());
        EXPECT_EQ(Focused(), "WatchRewardVideo");
        Press(Key::Right);
        EXPECT_EQ(Focused(), "CancelRewardVideo");
        EXPECT_EQ(CallCount("StartMoveRight"), 0u) << "the key was the offer's";
        Press(declineByEscape ? Key::Escape : Key::Enter);
        EXPECT_FALSE(Shown("rewardVideoPanel"));
        EXPECT_EQ(CallCount("GameOver"), 1u) << declineByEscape;
    }
}

TEST_F(MenuFocusTest, UnderACoverNoKeyActsAndNoChoiceIsHighlighted)
{
    ASSERT_NO_FATAL_FAILURE(ToContinueOffer());
    // Settings during the offer: the side menu lies over it and has the keys.
    Tap("settings");
    Frames(1);
    EXPECT_EQ(Focused(), "SelectYellowSkin");
    EXPECT_FALSE(Ui("WatchRewardVideo").IsFocused());
    Press(Key::Escape);
    EXPECT_EQ(Focused(), "WatchRewardVideo") << "the offer has the keys again";
    Tap("start"); // the game stayed paused; resumed

    // The shield of an animation covers every menu.
    Gui().ShowGridEndAndContinue();
    Frames(1);
    // The offer is still shown here, yet the focus reports no top menu while the cover is up.
    EXPECT_TRUE(Gui().Focus().IsCovered());
    EXPECT_EQ(Gui().Focus().TopMenu(), nullptr);
    EXPECT_EQ(Focused(), "");
    // Without the cover, enter would choose WatchRewardVideo and escape would decline the offer;
    // the offer still shown and no GameOver prove that neither key got through.
    Press(Key::Enter);
    Press(Key::Escape);
    EXPECT_TRUE(Shown("rewardVideoPanel"));
    EXPECT_EQ(CallCount("GameOver"), 0u);
    EXPECT_EQ(GameManager::Instance().playGameStatus, PlayGameStatus::PlayTetris);
}

// A side menu without choices, or drawn below the backdrop, would lie there with no keys to
// leave it (and no clicks either).
TEST_F(MenuFocusTest, EverySideMenuListsItsChoicesAndLiesOverTheBackdrop)
{
    // Takes the menu names from the files on disk, so a newly added menu is tested without a
    // change here. The file name without its extension must be the name of the menu element.
    BootToSelection();
    const auto menus = SetupData::DefaultDirectory() / "screen" / "menus";
    int count = 0;
    for (const auto& file : std::filesystem::directory_iterator(menus)) {
        const std::string name = file.path().stem().string();
        SCOPED_TRACE(name);
        ASSERT_TRUE(Ui(name).IsMenu());
        Gui().ShowSideMenu(console->Ui().Get(name));
        Frames(1);
        EXPECT_EQ(Gui().Focus().TopMenu(), &Ui(name));
        Press(Key::Escape);
        EXPECT_FALSE(Shown(name));
        EXPECT_FALSE(Shown("blankBtn"));
        ++count;
    }
    // Keeps the test from passing on a directory with nothing in it, where the loop would check no
    // menu.
    EXPECT_GE(count, 4);
}

TEST_F(MenuFocusTest, AMenuNamesButtonsAsItsChoicesAndOneOfThemAsItsBack)
{
    struct Case {
        const char* menu;
        const char* problem;
    };
    // The one button in every layout below. A case supplies the menu panel's remaining properties,
    // and an empty problem means that the layout must load without an error.
    const char* button = R"({ "name": "ok", "kind": "button", "rect": [0, 0, 10, 10] })";
    for (const Case& test : {
             Case { R"("choices": ["ok"], "back": "ok")", "" },
             Case { R"("choices": ["nowhere"], "back": "nowhere")", "choice \"nowhere\" is no button" },
             Case { R"("choices": ["ok"], "back": "other")", "\"back\" must name one of its choices" },
             Case { R"("choices": ["ok"])", "back" },
             Case { R"("choices": [], "back": "ok")", "at least one choice" },
             Case { R"("back": "ok")", "only a menu" },
         }) {
        const std::string layout = std::string(R"({ "reference": { "width": 100, "height": 100 },
            "board": { "originX": 0, "originY": 0, "cell": 1 }, "elements": [ )")
            + button + R"(, { "name": "menu", "kind": "panel", )" + test.menu + " } ] }";
        UITree tree;
        std::string error;
        try {
            tree.LoadLayout(DataReader("screen/layout.json", nlohmann::json::parse(layout)));
        } catch (const DataError& failure) {
            error = failure.what();
        }
        if (*test.problem == '\0') {
            EXPECT_EQ(error, "") << test.menu;
        } else {
            // The error must contain the expected text and also begin with the file name, so that
            // whoever edits the data knows where to look; rfind from position 0 matches only at
            // the start.
            EXPECT_NE(error.find(test.problem), std::string::npos) << test.menu << ": " << error;
            EXPECT_EQ(error.rfind("screen/layout.json", 0), 0u) << error;
        }
    }
}

} // namespace
} // namespace pixelora::testing
