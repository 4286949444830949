/*
 * Feeds version records to the VersionManager through a fake HTTP client and checks what they do
 * to the saved code, gift and discontinued flag and to the menus that announce them.
 * VersionRun::Start puts a record in the client, starts the console and runs two frames, after
 * which an answer given at once has taken effect; further starts in the same directory build on
 * the data saved by AppQuit. In the record "v" is the version as text, with -1 for a discontinued
 * game, and "g" is a link.
 */
#include "ServicesTestSupport.h"

#include "core/GameManager.h"
#include "data/DataError.h"
#include "screen/GUIManager.h"
#include "services/PlayerInfo.h"
#include "services/VersionManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace pixelora::servicestest {
namespace {

using Settings = std::vector<std::pair<std::string, std::string>>;

constexpr const char* recordAddress { "https://records.test/pixelora.json" };
constexpr const char* giftLink { "https://gifts.test/pixelora" };

// The client comes before the console, so it is destroyed after it and the Platform's pointer to
// it stays valid while the game runs.
struct VersionRun {
    FakeHttpClient http;
    ServicesConsole run;

    explicit VersionRun(const std::string& purpose)
        : run(purpose, &http)
    {
    }
    // One start of the game that reads `record`; `settings` add to or replace the address.
    void Start(const std::string& record, Settings settings = {})
    {
        http.next = FakeHttpClient::Body(record);
        // At the front, so that an entry for the same key in `settings` comes later and can
        // replace it.
        settings.insert(settings.begin(), { "remoteVersionAddress", recordAddress });
        run.Start(std::move(settings));
        run.Frames(2);
    }
    void StartOffline()
    {
        run.console->AppQuit();
        run.Start({ { "remoteVersionAddress", "" } });
    }
    bool GiftOffered() const { return run.ShownSelf("giftBtn"); }
};

TEST(VersionManagerTest, ANewerVersionWithoutAGiftRaisesTheSavedCodeToTheDeviceAndShowsTheNotice)
{
    VersionRun version("newer");
    version.Start(R"({"v": "12", "g": ""})", { { "versionCodeOnDevice", "10" } });
    EXPECT_EQ(version.http.addresses, std::vector<std::string> { recordAddress });
    // The record's 12 is above the device's 10, so the notice appears, but the saved code goes
    // only up to the device's own 10.
    EXPECT_EQ(SaveManager::versionCode, 10);
    EXPECT_TRUE(version.run.Shown("notificationMenu"));
    EXPECT_FALSE(version.GiftOffered());
    EXPECT_TRUE(version.run.ShownSelf("proVersionBtn"));
    EXPECT_EQ(SaveManager::deadGame, 0);

    // The device's own version is not newer than itself.
    version.run.Restart({ { "remoteVersionAddress", recordAddress }, { "versionCodeOnDevice", "12" } });
    // The client still answers with 12, which now equals the device's version: the code rises to
    // 12 without a notice.
    version.run.Frames(2);
    EXPECT_EQ(SaveManager::versionCode, 12);
    EXPECT_FALSE(version.run.Shown("notificationMenu"));
}

TEST(VersionManagerTest, ANewGiftBlinksInThePlaceOfTheProEditionUntilOpenedAndIsNotOfferedAgain)
{
    VersionRun version("gift");
    const std::string record = std::string(R"({"v": "1", "g": ")") + giftLink + "\"}";
    version.Start(record);
    EXPECT_TRUE(version.GiftOffered());
    EXPECT_FALSE(version.run.ShownSelf("proVersionBtn"));
    auto& vm = VersionManager::Instance();
    EXPECT_TRUE(vm.GiftIsAnimating());
    version.run.Tap("exit");
    ASSERT_TRUE(version.run.Shown("giftBtn"));
    float lowest = 1.0f;
    for (int frame = 0; frame < 70; ++frame) {
        version.run.Frames(1);
        lowest = std::min(lowest, version.run.console->Ui().Get("giftBtnCaption").Alpha());
    }
    EXPECT_LT(lowest, 1.0f) << "the gift does not blink";

    version.run.Click("giftBtn");
    EXPECT_EQ(version.run.links.opened, std::vector<std::string> { giftLink });
    EXPECT_EQ(SaveManager::gift, giftLink);
    EXPECT_FALSE(vm.GiftIsAnimating());
    EXPECT_FLOAT_EQ(version.run.console->Ui().Get("giftBtnCaption").Alpha(), 1.0f);

    // The quit saves the opened link, so the same record has nothing new to offer at the next
    // start.
    version.run.console->AppQuit();
    version.Start(record);
    EXPECT_FALSE(version.GiftOffered());
    EXPECT_TRUE(version.run.ShownSelf("proVersionBtn"));
}

TEST(VersionManagerTest, TheGiftsBlinkIsForeseenToTheFrameItChangesIn)
{
    VersionRun version("giftforeseen");
    version.Start(std::string(R"({"v": "1", "g": ")") + giftLink + "\"}");
    version.run.Tap("exit");
    const auto& vm = VersionManager::Instance();
    const UIElement& caption = version.run.console->Ui().Get("giftBtnCaption");
    int changes = 0;
    for (int frame = 0; frame < 100; ++frame) {
        SCOPED_TRACE(frame);
        // Asked before the frame runs. The comparison below works both ways: a change not foreseen
        // fails, and so does a foreseen frame that changes nothing.
        const bool foreseen = vm.FramesUntilUpdateActs() == 1;
        const float before = caption.Alpha();
        version.run.Frames(1);
        EXPECT_EQ(caption.Alpha() != before, foreseen);
        changes += caption.Alpha() != before ? 1 : 0;
    }
    // A caption that never changes and is never foreseen would pass every comparison above; this
    // rules it out.
    EXPECT_GE(changes, 3);
}

TEST(VersionManagerTest, ARecordWhoseGiftIsTheSavedOneOffersNoGift)
{
    VersionRun version("samegift");
    version.Start(R"({"v": "1", "g": ")" + SaveManager::gift + "\"}");
    EXPECT_FALSE(version.GiftOffered());
}

TEST(VersionManagerTest, ADiscontinuedGameShowsItsNoticeNowAndTwoSecondsIntoEachLaterStartOffline)
{
    VersionRun version("dead");
    version.Start(std::string(R"({"v": "-1", "g": ")") + giftLink + "\"}");
    EXPECT_TRUE(version.run.Shown("deadMenu"));
    EXPECT_FALSE(version.run.Shown("notificationMenu"));
    EXPECT_EQ(SaveManager::deadGame, 1);
    // For a discontinued game the link is saved without a click, as the dead menu's download
    // button opens it in later starts without a record.
    EXPECT_EQ(SaveManager::gift, giftLink);

    version.StartOffline();
    // At 60 frames a second the two seconds are 120 frames: 110 is still before them, 110 + 15 =
    // 125 is past them.
    version.run.Frames(110);
    EXPECT_FALSE(version.run.Shown("deadMenu"));
    version.run.Frames(15);
    EXPECT_TRUE(version.run.Shown("deadMenu"));
    version.run.Click("DownloadApk");
    EXPECT_EQ(version.run.links.opened, std::vector<std::string> { giftLink });

    // A record without a link leaves the discontinued state as it was.
    version.run.console->AppQuit();
    version.Start(R"({"v": "12"})");
    EXPECT_EQ(SaveManager::deadGame, 1);
    // A record with both says the game lives again.
    version.run.console->AppQuit();
    version.Start(R"({"v": "12", "g": ""})");
    EXPECT_EQ(SaveManager::deadGame, 0);
    version.run.Frames(130);
    EXPECT_FALSE(version.run.Shown("deadMenu"));
}

TEST(VersionManagerTest, ABadRecordChangesNothingAndIsLogged)
{
    struct Case {
        const char* name;
        const char* record;
        const char* logged;
    };
    const Case cases[] {
        { "not JSON", R"({"v": "12", )", "not valid JSON" },
        { "an array", R"(["12", "https://gifts.test/"])", "not a JSON object" },
        { "trailing characters", R"({"v": "12abc", "g": "https://gifts.test/a"})", "not a decimal integer" },
        { "beyond 32 bits", R"({"v": "99999999999", "g": "https://gifts.test/a"})", "not a decimal integer" },
        { "a plus sign", R"({"v": "+12", "g": "https://gifts.test/a"})", "not a decimal integer" },
        { "v a number", R"({"v": 12, "g": "https://gifts.test/a"})", "\"v\" is not a text" },
        { "g a number", R"({"v": "12", "g": 5})", "\"g\" is not a text" },
        { "nothing", "", "not valid JSON" },
    };
    for (const Case& test : cases) {
        VersionRun version("bad");
        version.Start(test.record, { { "versionCodeOnDevice", "10" } });
        EXPECT_TRUE(HasLineContaining(Log::TakeLines(), test.logged)) << test.name;
        // A record is taken whole or not at all. In the case with "g" as 5 the "v" of 12 is valid
        // and above the device's 10, so taking it alone would have raised the code to 10 and shown
        // the notice.
        EXPECT_EQ(SaveManager::versionCode, 0) << test.name;
        EXPECT_EQ(SaveManager::deadGame, 0) << test.name;
        EXPECT_FALSE(version.run.Shown("notificationMenu")) << test.name;
        EXPECT_FALSE(version.GiftOffered()) << test.name;
    }
}

TEST(VersionManagerTest, OnlyHttpAndHttpsGiftLinksAreOfferedKeptOrOpened)
{
    const std::string longLink = "https://gifts.test/" + std::string(2100, 'a');
    for (const std::string& link : { std::string("javascript:alert(1)"), std::string("file:///etc/passwd"),
             std::string("https://gifts.test/a b"), std::string("https://gifts.test/\x01"), longLink,
             std::string("ftp://gifts.test/"), std::string("https://") }) {
        VersionRun version("links");
        const std::string savedGift = SaveManager::gift;
        // Built by the JSON library, so that the control character in one of the links is escaped
        // and the record stays valid: it is the link that gets refused, not the JSON.
        nlohmann::json record { { "v", "-1" }, { "g", link } };
        version.Start(record.dump());
        EXPECT_TRUE(HasLineContaining(Log::TakeLines(), "is not an http or https link")) << link;
        EXPECT_FALSE(version.GiftOffered()) << link;
        // Discontinued all the same, with the link it had.
        EXPECT_TRUE(version.run.Shown("deadMenu")) << link;
        EXPECT_EQ(SaveManager::gift, savedGift) << link;
        // The button opens the link saved before, not the refused one.
        version.run.Click("DownloadApk");
        EXPECT_EQ(version.run.links.opened, std::vector<std::string> { savedGift }) << link;
    }
}

TEST(VersionManagerTest, ALateRecordWaitsForTheFinishMenuAndPausesARunningGame)
{
    {
        // The block ends this run before the next begins, as the destructor resets the Platform
        // that both share.
        VersionRun version("late");
        version.http.answerAtOnce = false;
        version.Start(R"({"v": "99"})");
        GUIManager::Instance().EnableFinishMenu();
        version.http.Answer();
        version.run.Frames(3);
        // Three frames after the answer the notice is still held back by the finish menu; going
        // back to the selection lets it appear.
        EXPECT_FALSE(version.run.Shown("notificationMenu"));
        EXPECT_TRUE(version.run.Shown("finishMenu"));
        version.run.Click("BackSelectGameMenu");
        EXPECT_TRUE(version.run.Shown("notificationMenu"));
    }
    VersionRun playing("lateplay");
    playing.http.answerAtOnce = false;
    playing.Start(R"({"v": "99"})");
    playing.run.Tap("start");
    playing.run.Tap("start");
    ASSERT_NE(GameManager::Instance().playGameStatus, PlayGameStatus::None);
    playing.http.Answer();
    playing.run.Frames(1);
    EXPECT_TRUE(playing.run.Shown("notificationMenu"));
    EXPECT_TRUE(World::Current().Clock().IsStopped());
}

TEST(VersionManagerTest, NoAddressNoRequestAndTheTimeoutsFollowTheConfiguration)
{
    VersionRun version("limits");
    version.run.Start();
    version.run.Frames(2);
    EXPECT_TRUE(version.http.addresses.empty());

    version.Start("{}");
    // Without a setting the whole request may take 10 s, of which 5 s for connecting, and the body
    // 64 KiB.
    EXPECT_EQ(version.http.lastLimits.totalTimeout, std::chrono::milliseconds(10000));
    EXPECT_EQ(version.http.lastLimits.connectTimeout, std::chrono::milliseconds(5000));
    EXPECT_EQ(version.http.lastLimits.maxBodyBytes, 64u * 1024u);
    version.Start("{}", { { "remoteVersionTimeout", "2.5" } });
    EXPECT_EQ(version.http.lastLimits.totalTimeout, std::chrono::milliseconds(2500));
    // The connect limit shrinks with the whole timeout: the smaller of 5000 and 2500 is 2500.
    EXPECT_EQ(version.http.lastLimits.connectTimeout, std::chrono::milliseconds(2500));

    for (const auto& [key, value] : Settings { { "remoteVersionTimeout", "0" }, { "remoteVersionTimeout", "61" },
             { "remoteVersionTimeout", "ten" }, { "remoteVersionTimeout", "nan" }, { "versionCodeOnDevice", "-3" },
             { "versionCodeOnDevice", "1.5" } }) {
        try {
            // The settings are checked while the console is built, so the error comes out of
            // Start, which leaves no console behind. The message has to name the key.
            version.run.Start({ { key, value } });
            ADD_FAILURE() << key << "=" << value << " was taken";
        } catch (const DataError& error) {
            EXPECT_NE(std::string(error.what()).find(key), std::string::npos) << error.what();
        }
    }
}

TEST(PlayerInfoTest, AVersionIsAWholeThirtyTwoBitDecimal)
{
    EXPECT_EQ(PlayerInfo::ParseVersion("12"), 12);
    EXPECT_EQ(PlayerInfo::ParseVersion("-1"), -1);
    EXPECT_EQ(PlayerInfo::ParseVersion("2147483647"), 2147483647);
    // The whole text has to be the number: spaces, a sign alone, other bases and exponents fail,
    // as does 2147483648, one above the largest 32-bit value.
    for (const char* text : { "", "-", "12abc", " 12", "12 ", "2147483648", "0x10", "1e3" })
        EXPECT_FALSE(PlayerInfo::ParseVersion(text).has_value()) << text;
}

} // namespace
} // namespace pixelora::servicestest
