/*
 * Runs SaveManager against real files in a test directory, checking what a save writes, what a
 * load brings back and how a start copes with damaged, missing or unwritable files. Values go from
 * the shared fields through SaveFile into playerInfo.dat, and LoadFile brings them back.
 * ResetToDefaults plays the restart in between; without it the old values would still be in memory
 * and prove nothing about the file. Log::TakeLines shows whether a step reported a problem, and
 * several tests rely on it being empty after an ordinary start.
 */
#include "SaveTestSupport.h"

#include "save/PlayerData.h"
#include "save/PlayerDataRecord.h"

namespace pixelora::testing {
namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// Compared as a whole with DumpFields, so order, names and number text must all match; a float of
// 1.0 is expected as "1". The first 29 entries, up to vibrateDuration, are the members of the
// saved record. The rest, from level on, are not in the file. A new field needs an entry at its
// place in the dump.
const Fields defaultFields {
    { "highScoreTetris", "0" },
    { "highScoreTank", "0" },
    { "highScoreRacing", "0" },
    { "highScoreSnake", "0" },
    { "highScoreSupplementShooting", "0" },
    { "highScoreShootingPlayers", "0" },
    { "highScoreBrickBreaker", "0" },
    { "highScoreFrog", "0" },
    { "highScoreMatchThree", "0" },
    { "highScoreTetrisTwo", "0" },
    { "highScoreTetrisThree", "0" },
    { "highScoreTetrisFour", "0" },
    { "highScoreTetrisFive", "0" },
    { "highScoreTetrisSix", "0" },
    { "highScoreRacingTwo", "0" },
    { "highScorePingPong", "0" },
    { "highScoreRacingThree", "0" },
    { "highScoreSnakeTwo", "0" },
    { "highScoreTetrisSeven", "0" },
    { "audioEnabled", "1" },
    { "playCounts", "0" },
    { "versionCode", "0" },
    { "gift", "https://play.google.com/store/apps/details?id=com.pixelora.pro" },
    { "deadGame", "0" },
    { "skin", "0" },
    { "vibration", "0" },
    { "loggedPlayService", "0" },
    { "brickRotate", "-90" },
    { "vibrateDuration", "25" },
    { "level", "1" },
    { "speed", "1" },
    { "minoMoveDownTimer", "0.8" },
    { "goalTetris", "20" },
    { "tankEnemyRateMoveTimer", "0.4" },
    { "tankPlayerRateMoveTimer", "0.13" },
    { "bulletEnemyRateMoveTimer", "0.07" },
    { "bulletPlayerRateMoveTimer", "0.035" },
    { "waitFireTimer", "0.3" },
    { "seperatorsMoveTimer", "0.28" },
    { "racerEnemyMoveTimer", "0.18" },
    { "seperatorsMoveFastTimer", "0.04" },
    { "racerEnemyMoveFastTimer", "0.018" },
    { "obstacleMoveTimer", "0.11" },
    { "obstacleMoveFastTimer", "0.018" },
    { "snakeRateMoveTimer", "1" },
    { "timeFallDownSupplementShooting", "3.25" },
    { "timeFallDownShootingPlayers", "1.85" },
    { "timeMoveBall", "0.285" },
    { "timeMoveBallFast", "0.01" },
    { "timeMoveCrocodile", "0.7" },
    { "timeMoveMinosEnemy", "0.75" },
};

// Decodes the file without going through SaveManager, so a test sees what is on disk rather than
// what is in memory. An empty error text means success. A failed decode marks the test as failed
// but still returns the record, so the caller's own checks run too.
PlayerData ReadSavedFile(const std::filesystem::path& path)
{
    PlayerData read;
    const std::string error = PlayerDataRecord::Decode(ReadBytes(path), read);
    EXPECT_EQ(error, "") << path;
    return read;
}

TEST_F(SaveManagerTest, DumpListsEveryFieldWithItsDefaultInDeclarationOrder)
{
    // Speed 10 moves many timers off their defaults, so a timer that the reset forgets shows up in
    // the dump.
    SaveManager::speed = 10;
    SaveManager::ChangeGamesSetting();
    SaveManager::gift = "elsewhere";
    SaveManager::highScoreSnakeTwo = 99;
    SaveManager::ResetToDefaults();
    EXPECT_EQ(SaveManager::DumpFields(), defaultFields);
}

TEST_F(SaveManagerTest, ConfiguredGiftLinkIsTheDefault)
{
    SaveManager::SetDefaultGift("https://example.test/pro");
    SaveManager::gift = "changed";
    SaveManager::ResetToDefaults();
    EXPECT_EQ(SaveManager::gift, "https://example.test/pro");
    // The configured link outlives ResetToDefaults, as the check above shows. It is put back
    // because other tests compare the gift with this link.
    SaveManager::SetDefaultGift("https://play.google.com/store/apps/details?id=com.pixelora.pro");
}

TEST_F(SaveManagerTest, FirstStartWritesTheDefaultsAndReadsThemBack)
{
    SaveManager::LoadFile();

    ASSERT_TRUE(std::filesystem::exists(SavedFile()));
    // A finished save leaves no temporary file behind.
    EXPECT_FALSE(std::filesystem::exists(directory / "playerInfo.dat.tmp"));
    const PlayerData saved = ReadSavedFile(SavedFile());
    EXPECT_EQ(saved.versionCode, 0);
    EXPECT_EQ(saved.skin, 0);
    EXPECT_EQ(saved.vibration, 0);
    EXPECT_EQ(saved.audioEnabled, 1);
    EXPECT_EQ(saved.brickRotate, -90);
    EXPECT_EQ(saved.vibrateDuration, 25);
    EXPECT_EQ(saved.gift, "https://play.google.com/store/apps/details?id=com.pixelora.pro");
    EXPECT_EQ(SaveManager::DumpFields(), defaultFields);
    EXPECT_TRUE(Log::TakeLines().empty());
}

TEST_F(SaveManagerTest, SavedValuesSurviveARestartAndUnsavedOnesDoNot)
{
    SaveManager::highScoreRacingThree = 4321;
    SaveManager::playCounts = 16;
    // The escaped bytes are one three-byte UTF-8 character, so text beyond ASCII has to survive
    // the round trip as well.
    SaveManager::gift = "https://example.test/\xE2\x98\x85";
    SaveManager::skin = 9;
    SaveManager::loggedPlayService = 1;
    SaveManager::vibrateDuration = 35;
    SaveManager::speed = 7;
    SaveManager::SaveFile();

    SaveManager::ResetToDefaults();
    SaveManager::LoadFile();

    EXPECT_EQ(SaveManager::highScoreRacingThree, 4321);
    EXPECT_EQ(SaveManager::playCounts, 16);
    EXPECT_EQ(SaveManager::gift, "https://example.test/\xE2\x98\x85");
    EXPECT_EQ(SaveManager::skin, 9);
    EXPECT_EQ(SaveManager::loggedPlayService, 1);
    EXPECT_EQ(SaveManager::vibrateDuration, 35);
    // Speed was 7 at the save but is not part of the record, so it is back at its default.
    EXPECT_EQ(SaveManager::speed, 1);
}

TEST_F(SaveManagerTest, OutOfRangeSettingsAreClampedOnLoad)
{
    struct Case {
        std::int32_t brickRotate;
        std::int64_t vibrateDuration;
        std::int32_t loadedBrickRotate;
        std::int64_t loadedVibrateDuration;
    };
    // A rotation other than 90 or -90 loads as -90, so 45 and 0 both do. The durations 1, 25 and
    // 35 come back as they are, while 30 and -25 become 25. Each row pairs the two settings
    // differently, which shows that one bad value does not reset the other: 90 stays when 30 is
    // replaced.
    const Case cases[] {
        { 45, 25, -90, 25 },
        { 90, 30, 90, 25 },
        { -90, 1, -90, 1 },
        { 0, 35, -90, 35 },
        { 90, -25, 90, 25 },
    };
    for (const Case& test : cases) {
        SaveManager::brickRotate = test.brickRotate;
        SaveManager::vibrateDuration = test.vibrateDuration;
        SaveManager::SaveFile();
        SaveManager::ResetToDefaults();
        SaveManager::LoadFile();
        EXPECT_EQ(SaveManager::brickRotate, test.loadedBrickRotate) << test.brickRotate;
        EXPECT_EQ(SaveManager::vibrateDuration, test.loadedVibrateDuration) << test.vibrateDuration;
    }
}

std::vector<std::uint8_t> ValidFileBytes()
{
    // The score of 777 differs from the default 0, so a test can tell whether anything was taken
    // from these bytes. The gift holds the text that one case damages.
    PlayerData data;
    data.highScoreTetris = 777;
    data.gift = "https://example.test/gift";
    return PlayerDataRecord::Encode(data);
}

TEST_F(SaveManagerTest, UnreadableFileIsKeptAsideAndTheStartGoesOnWithDefaults)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        // Only a part of the log line that has to be present, not the whole message.
        const char* problem;
    };
    std::vector<std::uint8_t> truncated = ValidFileBytes();
    // The file ends with the last byte of brickRotate, the eight bytes of vibrateDuration and the
    // end marker, so cutting ten bytes leaves brickRotate itself incomplete.
    truncated.resize(truncated.size() - 10);
    std::vector<std::uint8_t> classNameFlipped = ValidFileBytes();
    const auto className = std::search(classNameFlipped.begin(), classNameFlipped.end(), "PlayerData", "PlayerData" + 10);
    // The iterator is dereferenced next, which is undefined at end(), so the test has to stop here
    // if nothing was found.
    ASSERT_NE(className, classNameFlipped.end());
    *className ^= 0x01; // 'P' becomes 'Q'
    std::vector<std::uint8_t> textFlipped = ValidFileBytes();
    const auto giftEnd = std::search(textFlipped.begin(), textFlipped.end(), "gift", "gift" + 4);
    const auto giftText = std::search(giftEnd + 4, textFlipped.end(), "https", "https" + 5);
    // Flipping the top bit turns 'h' (0x68) into 0xE8, which announces a three-byte character, but
    // the 't' after it is no continuation byte.
    ASSERT_NE(giftText, textFlipped.end());
    *giftText ^= 0x80; // no longer UTF-8

    const Case cases[] {
        { "truncated", truncated, "unexpected end of data" },
        { "class name bit flipped", classNameFlipped, "no PlayerData record" },
        { "text bit flipped", textFlipped, "not valid UTF-8" },
        { "empty", {}, "the file is empty" },
        { "not a record", Join({ "hello\n" }), "not a serialization stream" },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Every case needs an empty directory: with a damaged copy left from the case before, this
        // one would be kept under a numbered name instead.
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory);
        SaveManager::ResetToDefaults();
        WriteBytes(SavedFile(), test.bytes);

        SaveManager::LoadFile();

        // Nothing is taken over from the file, not even the score of 777 that is still intact when
        // only the gift text is damaged.
        EXPECT_EQ(SaveManager::DumpFields(), defaultFields);
        EXPECT_EQ(ReadBytes(directory / "playerInfo.dat.damaged"), test.bytes);
        // The unreadable file has already been replaced by a readable one with the defaults, which
        // is why the second load below has nothing to report.
        EXPECT_EQ(ReadSavedFile(SavedFile()).highScoreTetris, 0);
        const std::vector<std::string> lines = Log::TakeLines();
        // Has to stop the test on failure, because lines[0] is read next.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(test.problem), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("playerInfo.dat.damaged"), std::string::npos) << lines[0];

        // The next start is a normal one.
        SaveManager::LoadFile();
        EXPECT_TRUE(Log::TakeLines().empty());
    }
}

TEST_F(SaveManagerTest, EarlierDamagedCopiesAreNeverOverwritten)
{
    // With the plain name and .1 both taken, the new copy has to go to .2, the first free number.
    WriteBytes(directory / "playerInfo.dat.damaged", Join({ "first" }));
    WriteBytes(directory / "playerInfo.dat.damaged.1", Join({ "second" }));
    WriteBytes(SavedFile(), Join({ "third" }));

    SaveManager::LoadFile();

    EXPECT_EQ(ReadBytes(directory / "playerInfo.dat.damaged"), Join({ "first" }));
    EXPECT_EQ(ReadBytes(directory / "playerInfo.dat.damaged.1"), Join({ "second" }));
    EXPECT_EQ(ReadBytes(directory / "playerInfo.dat.damaged.2"), Join({ "third" }));
}

TEST_F(SaveManagerTest, FailedWriteLeavesTheOldFileIntactAndIsLogged)
{
    SaveManager::highScoreFrog = 50;
    SaveManager::SaveFile();
    const std::vector<std::uint8_t> before = ReadBytes(SavedFile());

    // A directory where the temporary file would go makes the write fail.
    std::filesystem::create_directory(directory / "playerInfo.dat.tmp");
    // The value has to change: a save that equals the file is skipped, so no write would be tried
    // and nothing logged.
    SaveManager::highScoreFrog = 60;
    SaveManager::SaveFile();

    EXPECT_EQ(ReadBytes(SavedFile()), before);
    const std::vector<std::string> lines = Log::TakeLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("not written"), std::string::npos) << lines[0];
}

// A skipped save and a successful rewrite leave the same bytes, so the file alone cannot tell them
// apart. The test blocks the temporary file instead, and a logged failure then means that a write
// was tried.
TEST_F(SaveManagerTest, ASaveIsWrittenOnlyWhenTheFileDoesNotHoldItAlready)
{
    struct Case {
        const char* name;
        void (*disturb)(const std::filesystem::path& file);
        bool written;
    };
    const Case cases[] {
        { "the file as saved", [](const std::filesystem::path&) { }, false },
        { "the file removed", [](const std::filesystem::path& file) { std::filesystem::remove(file); }, true },
        { "the file changed", [](const std::filesystem::path& file) { WriteBytes(file, Join({ "other" })); }, true },
        { "the file cut short",
            [](const std::filesystem::path& file) { std::filesystem::resize_file(file, std::filesystem::file_size(file) - 1); },
            true },
        { "a byte added",
            [](const std::filesystem::path& file) {
                // The saved content is still there in full as the start of the file, so only a
                // check that also covers the length notices the extra byte.
                std::vector<std::uint8_t> bytes = ReadBytes(file);
                bytes.push_back(0);
                WriteBytes(file, bytes);
            },
            true },
    };
    // Set once for all cases, so the values to save stay the same and only the state of the file
    // decides whether a write is needed.
    SaveManager::highScoreFrog = 50;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SaveManager::SaveFile();
        const std::vector<std::uint8_t> saved = ReadBytes(SavedFile());
        // A directory where the temporary file would go makes any write attempt fail and be logged.
        std::filesystem::create_directory(directory / "playerInfo.dat.tmp");
        test.disturb(SavedFile());
        SaveManager::SaveFile();
        EXPECT_EQ(!Log::TakeLines().empty(), test.written);

        // With the block gone the same save goes through and restores the original bytes, which
        // also gives the next case an intact file to start from.
        std::filesystem::remove(directory / "playerInfo.dat.tmp");
        SaveManager::SaveFile();
        EXPECT_EQ(ReadBytes(SavedFile()), saved);
        EXPECT_TRUE(Log::TakeLines().empty());
    }
}

TEST_F(SaveManagerTest, MissingDataDirectoryDoesNotStopTheStart)
{
    // The directory is only named here, not created, so there is no file to load and no place to
    // write one.
    SaveManager::dataDirectory = (directory / "absent").string();
    SaveManager::LoadFile();
    EXPECT_EQ(SaveManager::DumpFields(), defaultFields);
    // The start reports the trouble in exactly one line and carries on with the defaults.
    EXPECT_EQ(Log::TakeLines().size(), 1u);
}

} // namespace
} // namespace pixelora::testing
