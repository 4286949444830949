/*
 * Drives sign-in, score posting and the leaderboard screens, mostly through the buttons a player
 * uses, and checks the saved flag, the menus and the log. The game service's answer to a sign-in
 * takes effect on the frame loop, so a frame has to run before its result shows. Some tests use
 * the console's own LocalGameService, which can be asked for its best scores; others pass a
 * FakeGameService to choose when and how a request is answered. Log::TakeLines empties the log, so
 * a second call sees only what was logged since the first.
 */
#include "ServicesTestSupport.h"

#include "core/GameManager.h"
#include "screen/GUIManager.h"
#include "services/GPGSIds.h"
#include "services/LocalGameService.h"
#include "services/ServicesManager.h"

#include <gtest/gtest.h>

#include <thread>

namespace pixelora::servicestest {
namespace {

ServicesManager& Services() { return ServicesManager::Instance(); }

std::string IdOfGame(int game) { return Services().Ids().LeaderboardOfGame(game); }

TEST(ServicesManagerTest, SigningInPostsNothingUntilABoardIsOpenedThenPostsAllNineteen)
{
    ServicesConsole run("post");
    run.Start();
    run.Frames(1);
    SaveManager::highScoreSnake = 500;
    run.Tap("settings");
    run.Click("SignInBtn");
    run.Frames(1);
    std::vector<std::string> log = Log::TakeLines();
    EXPECT_EQ(CountLines(log, "You've successfully logged in"), 1);
    EXPECT_TRUE(run.ShownSelf("SignOutBtn"));
    EXPECT_FALSE(run.ShownSelf("SignInBtn"));
    EXPECT_EQ(SaveManager::loggedPlayService, 1);

    // Being signed in is not enough to post: over 600 frames no score leaves, and the local
    // service holds none for any of the nineteen boards.
    run.Frames(600);
    EXPECT_FALSE(HasLineContaining(Log::TakeLines(), "post hi score"));
    for (int game = 1; game <= 19; ++game)
        EXPECT_FALSE(Services().LocalService().BestScore(IdOfGame(game)).has_value()) << game;

    run.Click("ShowAllLeaderBoards");
    run.Frames(1);
    log = Log::TakeLines();
    EXPECT_EQ(CountLines(log, "post hi score sucess"), 19);
    EXPECT_TRUE(run.Shown("leaderboardMenu"));
    EXPECT_FALSE(run.Shown("settingMenu"));
    EXPECT_EQ(Services().LocalService().BestScore(IdOfGame(4)), 500);
    EXPECT_EQ(run.Text("leaderboardRow.4"), "Snake   500");
    for (int game = 1; game <= 19; ++game)
        EXPECT_TRUE(run.Shown("leaderboardRow." + std::to_string(game))) << game;
}

TEST(ServicesManagerTest, AfterSignOutTheNextStartStaysSignedOutAndABoardSignsInAgain)
{
    ServicesConsole run("signout");
    run.Start();
    run.Frames(1);
    run.Tap("settings");
    run.Click("SignInBtn");
    run.Frames(1);
    run.Click("SignOutBtn");
    EXPECT_EQ(SaveManager::loggedPlayService, 0);
    EXPECT_TRUE(run.ShownSelf("SignInBtn"));
    EXPECT_FALSE(run.ShownSelf("SignOutBtn"));

    // The quit saves the flag as 0 and the next start reads it back, so the game stays signed out.
    run.Restart();
    run.Frames(3);
    EXPECT_FALSE(Services().Service().IsAuthenticated());
    EXPECT_FALSE(HasLineContaining(Log::TakeLines(), "logged in"));

    run.Tap("settings");
    run.Click("ShowLeaderBoard");
    run.Frames(1);
    EXPECT_TRUE(Services().Service().IsAuthenticated());
    EXPECT_EQ(SaveManager::loggedPlayService, 1);
    EXPECT_TRUE(run.Shown("leaderboardMenu"));
    EXPECT_TRUE(run.ShownSelf("SignOutBtn"));

    // Signed in when the game quit: the next start signs in by itself.
    run.Restart();
    run.Frames(2);
    EXPECT_TRUE(Services().Service().IsAuthenticated());
    EXPECT_TRUE(run.ShownSelf("SignOutBtn"));
}

// From the selection (two previous of brick puzzle I) into snake II, then out by the exit button.
void PlaySnakeTwoAndLeave(ServicesConsole& run)
{
    run.Start({ { "ads", "none" } });
    run.Frames(1);
    run.Tap("start");
    // Two steps back from game 1 wrap round the end of the nineteen: first 19, then 18, the number
    // Snake II has among the leaderboard rows.
    run.Tap("prev");
    run.Tap("prev");
    run.Tap("start");
    // A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop as well.
    ASSERT_EQ(GameManager::Instance().playGameStatus, PlayGameStatus::PlaySnakeTwo);
    run.Frames(30);
    run.Tap("exit");
}

TEST(ServicesManagerTest, OneBoardAfterAGameOfSnakeTwoShowsOnlySnakeTwo)
{
    ServicesConsole run("snaketwo");
    ASSERT_NO_FATAL_FAILURE(PlaySnakeTwoAndLeave(run));
    ASSERT_EQ(GameManager::Instance().playGameStatus, PlayGameStatus::None);

    run.Tap("settings");
    run.Click("ShowLeaderBoard");
    run.Frames(1);
    ASSERT_TRUE(run.Shown("leaderboardMenu"));
    EXPECT_EQ(run.Text("leaderboardTitle"), "Snake II");
    for (int game = 1; game <= 19; ++game)
        EXPECT_EQ(run.Shown("leaderboardRow." + std::to_string(game)), game == 18) << game;
    // The one row stands at the top of the menu.
    EXPECT_EQ(run.console->Ui().Get("leaderboardRow.18").Rect().y, run.console->Ui().Get("leaderboardRow.1").Rect().y);

    // All boards again: every row in its own place.
    run.Click("leaderboardMenuBack");
    run.Tap("settings");
    run.Click("ShowAllLeaderBoards");
    run.Frames(1);
    EXPECT_TRUE(run.Shown("leaderboardRow.1"));
    EXPECT_GT(run.console->Ui().Get("leaderboardRow.18").Rect().y, run.console->Ui().Get("leaderboardRow.1").Rect().y);
}

TEST(ServicesManagerTest, TheFinishMenuOpensTheLastGamesBoardAndItsBackReturnsThere)
{
    ServicesConsole run("finishboard");
    ASSERT_NO_FATAL_FAILURE(PlaySnakeTwoAndLeave(run));
    GUIManager::Instance().EnableFinishMenu();
    ASSERT_TRUE(run.Shown("finishMenu"));

    run.Click("finishMenuLeaderBoard");
    run.Frames(1);
    ASSERT_TRUE(run.Shown("leaderboardMenu"));
    EXPECT_FALSE(run.Shown("finishMenu"));
    EXPECT_EQ(run.Text("leaderboardTitle"), "Snake II");
    run.Frames(1);
    // Showing one board still posts the scores of all nineteen games.
    EXPECT_EQ(CountLines(Log::TakeLines(), "post hi score sucess"), 19);

    run.Click("leaderboardMenuBack");
    EXPECT_FALSE(run.Shown("leaderboardMenu"));
    EXPECT_TRUE(run.Shown("finishMenu")) << "back where the board was opened";
    run.Click("RePlay");
    EXPECT_EQ(GameManager::Instance().playGameStatus, PlayGameStatus::PlaySnakeTwo);

    // Opened from the settings, back leads to the game selection as every side menu's does.
    run.Tap("exit");
    run.Tap("settings");
    run.Click("ShowLeaderBoard");
    run.Frames(1);
    run.Click("leaderboardMenuBack");
    EXPECT_FALSE(run.Shown("finishMenu"));
    EXPECT_FALSE(run.Shown("leaderboardMenu"));
    EXPECT_EQ(GUIManager::Instance().menuStatus, MenuStatus::SelectingGame);
}

TEST(ServicesManagerTest, ASignInAnswerChangesTheButtonsAndFlagOnlyWhenThePlayerIsReallySignedIn)
{
    // `success` is what the callback is told, `authenticated` what the service says of itself
    // afterwards; the two can disagree.
    struct Case {
        const char* name;
        bool success;
        bool authenticated;
    };
    for (const Case test : { Case { "failure", false, false }, Case { "success while not signed in", true, false },
             Case { "failure while signed in", false, true }, Case { "success", true, true } }) {
        // Declared before the console, so it is destroyed after it: the Platform holds only a
        // pointer to the service.
        FakeGameService service;
        ServicesConsole run("answers", nullptr, &service);
        run.Start();
        run.Frames(1);
        run.Tap("settings");
        run.Click("ShowAllLeaderBoards");
        ASSERT_EQ(service.pendingSignIns.size(), 1u) << test.name;
        Log::TakeLines();
        service.AnswerSignIn(test.success, test.authenticated);
        run.Frames(1);
        // Both have to be true. With success true and authenticated false the log gets one failure
        // line, the flag stays 0, the sign-in button stays, and neither a screen nor a report
        // reaches the service.
        const bool signedIn = test.success && test.authenticated;
        const std::vector<std::string> log = Log::TakeLines();
        EXPECT_EQ(CountLines(log, "Login failed for some reason"), signedIn ? 0 : 1) << test.name;
        EXPECT_EQ(SaveManager::loggedPlayService, signedIn ? 1 : 0) << test.name;
        EXPECT_EQ(run.ShownSelf("SignOutBtn"), signedIn) << test.name;
        EXPECT_EQ(run.ShownSelf("SignInBtn"), !signedIn) << test.name;
        // The click asked for all boards before anyone was signed in; the wish is kept until the
        // answer and then either carried out or dropped.
        EXPECT_EQ(service.screens, signedIn ? std::vector<std::string> { "all" } : std::vector<std::string> {})
            << test.name;
        EXPECT_EQ(service.reports.size(), signedIn ? 19u : 0u) << test.name;
    }
}

TEST(ServicesManagerTest, ScoresArePostedInGameOrderAndAFailedReportNeverLogsSuccess)
{
    FakeGameService service;
    service.authenticated = true;
    service.reportsSucceed = false;
    ServicesConsole run("reports", nullptr, &service);
    run.Start();
    run.Frames(1);
    SaveManager::highScoreTetrisSeven = 77;
    Services().ShowLeaderBoard(0);
    run.Frames(1);
    const std::vector<std::string> log = Log::TakeLines();
    EXPECT_EQ(CountLines(log, "fail post hi score"), 19);
    EXPECT_FALSE(HasLineContaining(log, "sucess"));
    ASSERT_EQ(service.reports.size(), 19u);
    // Game n stands at index n - 1, which puts game 19 at index 18 with the 77 set above.
    for (int game = 1; game <= 19; ++game)
        EXPECT_EQ(service.reports[static_cast<std::size_t>(game - 1)].first, IdOfGame(game)) << game;
    EXPECT_EQ(service.reports[18].second, 77);
}

TEST(ServicesManagerTest, AnswersFromAnotherThreadRunOnTheFrameLoopInTheNextFrame)
{
    FakeGameService service;
    ServicesConsole run("thread", nullptr, &service);
    run.Start();
    run.Frames(1);
    run.Tap("settings");
    run.Click("SignInBtn");
    std::thread answering([&service] { service.AnswerSignIn(true, true); });
    // Joining first makes sure the answer has been given completely, so a flag of 0 below shows
    // that it was queued and not merely late.
    answering.join();
    EXPECT_EQ(SaveManager::loggedPlayService, 0) << "the answer ran outside the frame loop";
    run.Frames(1);
    EXPECT_EQ(SaveManager::loggedPlayService, 1);
    EXPECT_TRUE(run.ShownSelf("SignOutBtn"));
}

TEST(ServicesManagerTest, AnAnswerWaitingFromAnotherThreadIsForeseenForTheNextFrameAndNothingElse)
{
    FakeGameService service;
    ServicesConsole run("foreseen", nullptr, &service);
    run.Start();
    run.Frames(1);
    run.Tap("settings");
    run.Click("SignInBtn");
    const ServicesManager& services = ServicesManager::Instance();
    // A sign-in under way gives the manager nothing to do, so it foresees no frame. Once the
    // answer waits, it foresees the very next one, and after that frame has used the answer up,
    // none again.
    EXPECT_EQ(services.FramesUntilUpdateActs(), Object::noFrameSoon);
    std::thread answering([&service] { service.AnswerSignIn(true, true); });
    answering.join();
    EXPECT_EQ(services.FramesUntilUpdateActs(), 1u);
    run.Frames(1);
    EXPECT_EQ(services.FramesUntilUpdateActs(), Object::noFrameSoon);
}

TEST(ServicesManagerTest, OneSignInAtATimeTheLastBoardWinsAndASignOutVoidsTheAnswerInFlight)
{
    FakeGameService service;
    ServicesConsole run("oneatatime", nullptr, &service);
    run.Start();
    run.Frames(1);
    run.Tap("settings");
    run.Click("ShowAllLeaderBoards");
    run.Tap("settings");
    run.Click("ShowLeaderBoard");
    run.Tap("settings");
    run.Click("SignInBtn");
    // Three clicks led to a single request, as the later ones join the sign-in already under way.
    ASSERT_EQ(service.pendingSignIns.size(), 1u);
    service.AnswerSignIn(true, true);
    run.Frames(1);
    // The second board replaced the wish for all boards, and the plain sign-in after it left that
    // wish alone. No game has been played, so the last game's board is that of game 1.
    EXPECT_EQ(service.screens, std::vector<std::string> { IdOfGame(1) });

    // Signed out while the next sign-in is under way: its answer changes nothing.
    run.Click("SignOutBtn");
    run.Click("SignInBtn");
    // Called on the manager, since the sign-out button is hidden until a sign-in succeeds.
    Services().SignOutGooglePlayServices();
    ASSERT_EQ(service.pendingSignIns.size(), 1u);
    Log::TakeLines();
    // The fake reports full success and calls itself signed in, so only the sign-out before it can
    // be why the answer is thrown away.
    service.AnswerSignIn(true, true);
    run.Frames(2);
    EXPECT_EQ(SaveManager::loggedPlayService, 0);
    EXPECT_TRUE(run.ShownSelf("SignInBtn"));
    EXPECT_TRUE(Log::TakeLines().empty());
}

TEST(ServicesManagerTest, AGameWithoutABoardIdentifierShowsEveryBoardAndPostsNoScoreForIt)
{
    ServicesConsole run("noboard");
    run.Start({ { "leaderboard_brick_puzzle", "" } });
    run.Frames(1);
    run.Tap("settings");
    run.Click("ShowLeaderBoard");
    run.Frames(2);
    const std::vector<std::string> log = Log::TakeLines();
    EXPECT_TRUE(HasLineContaining(log, "showing all leaderboards"));
    // 18 and 1 make up the nineteen: a game without an identifier fails alone and does not stop
    // the others.
    EXPECT_EQ(CountLines(log, "post hi score sucess"), 18);
    EXPECT_EQ(CountLines(log, "fail post hi score: no leaderboard identifier"), 1);
    EXPECT_EQ(run.Text("leaderboardTitle"), "LEADERBOARDS");
    EXPECT_TRUE(run.Shown("leaderboardRow.1"));
    EXPECT_TRUE(run.Shown("leaderboardRow.19"));
}

TEST(LocalGameServiceTest, ABoardKeepsTheBestScoreAndTakesNothingBeforeSignIn)
{
    LocalGameService service;
    std::vector<bool> answers;
    auto record = [&answers](bool success) { answers.push_back(success); };
    service.ReportScore(10, "board", record);
    service.Authenticate(record);
    service.Activate();
    service.Authenticate(record);
    service.ReportScore(300, "board", record);
    service.ReportScore(200, "board", record);
    service.ReportScore(5, "", record);
    // In order: a report before sign-in fails, signing in before Activate fails, and after
    // Activate it succeeds. The reports of 300 and 200 both succeed although 200 leaves the best
    // score at 300, and the last report is refused although the service is signed in.
    EXPECT_EQ(answers, (std::vector<bool> { false, false, true, true, true, false }));
    EXPECT_EQ(service.BestScore("board"), 300);
    EXPECT_FALSE(service.BestScore("").has_value());
    service.SignOut();
    EXPECT_FALSE(service.IsAuthenticated());
}

} // namespace
} // namespace pixelora::servicestest
