/*
 * Runs the game frame by frame through its advertisements: when an interstitial is due, how a
 * rewarded card ends, and when failed loads are retried. Time moves with the frames the tests run,
 * and the outcome of a rewarded card is read from the counted calls of GameOver and RelivePlayer.
 * Two tests replace the service with one that always fails, and some raise events from a second
 * thread, which the manager acts on in a later frame.
 */
#include "ScreenTestSupport.h"

#include "services/HouseAdService.h"

#include <map>
#include <thread>

namespace pixelora::testing {
namespace {

using AdvertisingTest = ScreenTest;

// Plays one game from the selection screen to its finish menu (or to the interstitial card).
void PlayAndLose(AdvertisingTest& test, int game)
{
    test.StartGame(game);
    test.Game()->LoseLastLife();
    // Time for the lost life to lead to the menu or card: 40 frames, about 0.67 s at 60 frames a
    // second.
    test.Frames(40);
}

// Waits for a point on the game clock, not for a length of time; if it has passed, no frame is
// run.
void WaitUntilTime(AdvertisingTest& test, double seconds)
{
    while (World::Current().Clock().Time() < seconds)
        test.Frames(1);
}

TEST_F(AdvertisingTest, TheInterstitialNeedsFortyFiveSecondsFirstAndThenAHundredAndEighty)
{
    BootToSelection();
    // Two games within 45 s of the start of advertising: straight to the finish menu.
    for (const double end : { 10.0, 30.0 }) {
        // Both games end before 45 s, at about 10.7 and 30.7 s, even with the frames PlayAndLose
        // adds.
        WaitUntilTime(*this, end);
        PlayAndLose(*this, 4);
        EXPECT_TRUE(Shown("finishMenu")) << end;
        EXPECT_FALSE(Shown("interstitialAd")) << end;
        Click("BackSelectGameMenu");
    }
    // The next one after 45 s is shown, over a shield; the finish menu waits for its close.
    WaitUntilTime(*this, 50.0);
    PlayAndLose(*this, 4);
    EXPECT_TRUE(Shown("interstitialAd"));
    EXPECT_TRUE(Shown("shieldPanel"));
    EXPECT_FALSE(Shown("finishMenu"));
    // The card appears at once, but the banner is hidden in the frame after.
    Frames(1);
    EXPECT_FALSE(Shown("bannerAd")) << "the banner steps aside for the card";
    // Games are numbered from 1 and the list from 0, so entry 3 is game 4, the one just played.
    EXPECT_NE(Ui("interstitialAdTitle").Text(), Introduction().listGame[3]->title) << "another game is promoted";
    EXPECT_FALSE(Ui("interstitialAdTitle").Text().empty());
    const double shownAt = World::Current().Clock().Time();
    Click("closeAd");
    Frames(1);
    EXPECT_FALSE(Shown("interstitialAd"));
    EXPECT_FALSE(Shown("shieldPanel"));
    EXPECT_TRUE(Shown("finishMenu"));
    EXPECT_TRUE(Shown("bannerAd"));
    Click("BackSelectGameMenu");
    // 50 s after it: none (the long interval applies); the one after, even 1 s later, may be shown.
    WaitUntilTime(*this, shownAt + 50.0 - 40.0 / 60.0);
    // The wait stopped 40 frames early, so this game ends about 50 s after the card: past 45 s,
    // but short of 180.
    PlayAndLose(*this, 4);
    EXPECT_FALSE(Shown("interstitialAd"));
    EXPECT_TRUE(Shown("finishMenu"));
    Click("BackSelectGameMenu");
    // These 60 frames put the next game's end little more than a second after the refused one,
    // still far from 180 s. The refusal itself is what lets the next card through.
    Frames(60);
    PlayAndLose(*this, 4);
    EXPECT_TRUE(Shown("interstitialAd"));
}

TEST_F(AdvertisingTest, AnInterstitialAfterExitLeadsBackToTheSelection)
{
    BootToSelection();
    // Past the first 45 s, so leaving the game is enough to bring up a card.
    WaitUntilTime(*this, 47.0);
    StartGame(2);
    Tap("exit");
    EXPECT_TRUE(Shown("interstitialAd"));
    // The game is already over while the card is still open.
    EXPECT_EQ(GameManager::Instance().playGameStatus, PlayGameStatus::None);
    // Escape is the card's back: its close button, as a click on it.
    Escape();
    EXPECT_FALSE(Shown("interstitialAd"));
    Frames(1);
    EXPECT_FALSE(Shown("shieldPanel"));
    EXPECT_EQ(Gui().menuStatus, MenuStatus::SelectingGame);
    EXPECT_EQ(Gui().selectGameStatus, SelectGameStatus::SelectTank);
}

TEST_F(AdvertisingTest, AClosedRewardedCardEndsTheGameAndAFinishedOneGivesTheContinue)
{
    struct Case {
        bool closeEarly;
        const char* expected;
    };
    for (const Case& test : { Case { true, "GameOver" }, Case { false, "RelivePlayer" } }) {
        // Calls add up over both cases, and the counts below are exact.
        calls.clear();
        BootToSelection();
        Frames(60);
        // Without a loaded video, the watch button would end the game at once.
        ASSERT_TRUE(AdvertisingManager::Instance().GetRewardBasedVideoLoadedState());
        StartGame(1);
        Gui().ShowRewardVideoPanel();
        Frames(90);
        Click("WatchRewardVideo");
        EXPECT_FALSE(Shown("rewardVideoPanel"));
        EXPECT_TRUE(Shown("rewardedAd"));
        EXPECT_EQ(Ui("rewardedAdCountDown").Text(), "5");
        if (test.closeEarly) {
            // Two of the five seconds, so the card is closed before the reward is earned.
            Frames(120);
            // The close comes with the frame's input; the manager acts on it in the same frame.
            console->Click("closeAd");
        } else {
            // Real time, not game time: the countdown runs while the game is paused too.
            Gui().PauseGame();
            // Stops just short of the card's end, with the last second still on display; the next
            // single frame ends it.
            Frames(HouseAdService::rewardedFrames - 2);
            EXPECT_EQ(Ui("rewardedAdCountDown").Text(), "1");
            EXPECT_EQ(CallCount("RelivePlayer"), 0u);
            Frames(1);
            Gui().ResumeGame();
            EXPECT_FALSE(Shown("rewardedAd"));
            EXPECT_EQ(CallCount(test.expected), 0u) << "the card ends after the manager's turn: acted on next frame";
        }
        Frames(1);
        EXPECT_FALSE(Shown("rewardedAd"));
        EXPECT_EQ(CallCount(test.expected), 1u) << test.expected;
        // The two outcomes exclude each other: one call of the expected one and none of the other.
        EXPECT_EQ(CallCount(test.closeEarly ? "RelivePlayer" : "GameOver"), 0u);
        // The offer's own countdown no longer ends the game.
        Frames(400);
        EXPECT_EQ(CallCount("GameOver"), test.closeEarly ? 1u : 0u);
    }
}

TEST_F(AdvertisingTest, EscapeDuringTheRewardedCardClosesItEarlyWithoutTheReward)
{
    BootToSelection();
    // An interstitial is due, so an exit now would want to show one over the rewarded card.
    WaitUntilTime(*this, 47.0);
    StartGame(1);
    Gui().ShowRewardVideoPanel();
    Frames(90);
    Click("WatchRewardVideo");
    ASSERT_TRUE(Shown("rewardedAd"));
    EXPECT_TRUE(Ui("closeAd").IsFocused());
    Escape();
    EXPECT_FALSE(Shown("rewardedAd"));
    EXPECT_FALSE(Shown("exitMenu")) << "the key was the card's, not the game's";
    EXPECT_FALSE(Shown("interstitialAd"));
    Frames(1);
    EXPECT_EQ(CallCount("GameOver"), 1u);
    EXPECT_EQ(CallCount("RelivePlayer"), 0u);
    // Runs past the moment the card would have finished, so a reward that came late would show.
    Frames(HouseAdService::rewardedFrames + 2);
    EXPECT_EQ(CallCount("RelivePlayer"), 0u);
}

TEST_F(AdvertisingTest, WithNoAdvertisementsEveryLoadFailsAndWatchEndsTheGame)
{
    Boot({ { "ads", "none" } });
    Frames(1);
    Tap("start");
    // Well past 45 s, so the interval is not what keeps the interstitial away.
    WaitUntilTime(*this, 60.0);
    EXPECT_FALSE(AdvertisingManager::Instance().GetRewardBasedVideoLoadedState());
    EXPECT_FALSE(Shown("bannerAd"));
    PlayAndLose(*this, 4);
    EXPECT_FALSE(Shown("interstitialAd"));
    EXPECT_TRUE(Shown("finishMenu"));
    Click("BackSelectGameMenu");
    StartGame(1);
    Gui().ShowRewardVideoPanel();
    Frames(90);
    Click("WatchRewardVideo");
    // The game ends within the click, with no frame in between and no card shown.
    EXPECT_EQ(CallCount("GameOver"), 1u);
    EXPECT_FALSE(Shown("rewardedAd"));
}

// Loads that always fail, counted per kind.
class FailingAdService : public AdService {
public:
    void Initialize(const std::string&) override { }
    void SetListener(AdListener* newListener) override { listener = newListener; }
    void Load(AdFormat format, const std::string&, const AdRequest&) override
    {
        // Counted before the failure is reported, and the report comes from inside Load, so the
        // manager receives the event before its own call has returned.
        ++loads[format];
        if (listener != nullptr)
            listener->OnAdEvent(format, AdEvent::FailedToLoad);
    }
    bool IsLoaded(AdFormat) const override { return false; }
    void Show(AdFormat) override { }
    void Hide(AdFormat) override { }
    void Destroy(AdFormat) override { }

    AdListener* listener { nullptr };
    std::map<AdFormat, int> loads;
};

TEST_F(AdvertisingTest, AFailedKindIsRetriedPeriodicallyOnlyOnceUntilALoadSucceeds)
{
    Boot();
    FailingAdService service;
    AdvertisingManager::Instance().SetService(&service);
    // Enough frames for the first load of each kind, which fails at once.
    Frames(61);
    EXPECT_EQ(service.loads[AdFormat::Banner], 1);
    EXPECT_EQ(service.loads[AdFormat::Interstitial], 1);
    EXPECT_EQ(service.loads[AdFormat::RewardedVideo], 1);
    // The retry frames count from the start of the world clock, not from the failure: 61 and 1439
    // make 1500.
    Frames(1500 - 61);
    EXPECT_EQ(service.loads[AdFormat::Banner], 2) << "frame 1500";
    Frames(500);
    EXPECT_EQ(service.loads[AdFormat::Interstitial], 2) << "frame 2000";
    Frames(500);
    EXPECT_EQ(service.loads[AdFormat::RewardedVideo], 2) << "frame 2500";
    // Goes on to frame 7500, past further multiples of 1500, 2000 and 2500, and no kind is asked
    // for again.
    Frames(5000);
    EXPECT_EQ(service.loads[AdFormat::Banner], 2);
    EXPECT_EQ(service.loads[AdFormat::Interstitial], 2);
    EXPECT_EQ(service.loads[AdFormat::RewardedVideo], 2);
    // The service is a local object, so the manager has to let go of it before the test returns.
    AdvertisingManager::Instance().SetService(nullptr);
}

TEST_F(AdvertisingTest, EachRetryIsForeseenToItsFrameAndNothingOnceAllWereAskedFor)
{
    Boot();
    FailingAdService service;
    AdvertisingManager& ads = AdvertisingManager::Instance();
    ads.SetService(&service);
    Frames(61);
    struct Retry {
        AdFormat format;
        int frame;
    };
    for (const Retry retry : { Retry { AdFormat::Banner, 1500 }, Retry { AdFormat::Interstitial, 2000 },
             Retry { AdFormat::RewardedVideo, 2500 } }) {
        SCOPED_TRACE(retry.frame);
        const auto now = static_cast<int>(World::Current().Clock().FrameCount());
        // From frame 61 this is 1439; after the banner's retry at 1500, the interstitial's is 500
        // away.
        ASSERT_EQ(ads.FramesUntilUpdateActs(), static_cast<std::uint64_t>(retry.frame - now));
        // Stops one frame before the retry, so the next single frame has to be the one that loads.
        Frames(retry.frame - now - 1);
        EXPECT_EQ(service.loads[retry.format], 1) << "not a frame early";
        Frames(1);
        EXPECT_EQ(service.loads[retry.format], 2);
    }
    // After the three retries nothing is scheduled, as all kinds have used up theirs.
    EXPECT_EQ(ads.FramesUntilUpdateActs(), Object::noFrameSoon);
    // A flag raised by the service's thread is acted on in the next frame.
    std::thread sdk([&ads] { ads.HandleInterstitialClosed(); });
    // Joined before the check, so the flag is certain to be raised when the manager is asked.
    sdk.join();
    EXPECT_EQ(ads.FramesUntilUpdateActs(), 1u);
    ads.SetService(nullptr);
}

TEST_F(AdvertisingTest, EventsFromAnotherThreadAreActedOnInTheNextFrame)
{
    BootToSelection();
    StartGame(1);
    AdvertisingManager& ads = AdvertisingManager::Instance();
    std::thread sdk([&ads] {
        ads.OnAdEvent(AdFormat::RewardedVideo, AdEvent::Opening);
        ads.OnAdEvent(AdFormat::RewardedVideo, AdEvent::Rewarded);
    });
    // The thread has finished, yet nothing has happened in the game: the events wait for a frame.
    sdk.join();
    EXPECT_EQ(CallCount("RelivePlayer"), 0u);
    Frames(70);
    EXPECT_EQ(CallCount("RelivePlayer"), 0u) << "a reward alone continues nothing; the close decides";
    std::thread closer([&ads] { ads.HandleRewardBasedVideoClosed(); });
    closer.join();
    EXPECT_EQ(CallCount("RelivePlayer"), 0u);
    Frames(1);
    EXPECT_EQ(CallCount("RelivePlayer"), 1u);
}

} // namespace
} // namespace pixelora::testing
