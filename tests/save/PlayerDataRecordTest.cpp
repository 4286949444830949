#include "SaveTestSupport.h"

#include "save/PlayerData.h"
#include "save/PlayerDataRecord.h"

#include <algorithm>

namespace pixelora::testing {
namespace {

// A record with values that show the byte order and the sign of every kind of member.
PlayerData FixtureRecord()
{
    PlayerData data;
    data.highScoreTetris = 0x01020304;
    data.highScoreTank = 1000;
    data.highScoreTetrisSeven = -2;
    data.audioEnabled = 0;
    data.playCounts = 16;
    data.versionCode = 7;
    data.gift = "ok";
    data.deadGame = 1;
    data.skin = 11;
    data.vibration = 1;
    data.loggedPlayService = 1;
    data.brickRotate = 90;
    data.vibrateDuration = 35;
    return data;
}

// Worked out by hand from the record layout: header, library, class with members and
// types, the 29 values, message end.
std::vector<std::uint8_t> FixtureBytes()
{
    return Join({
        // Serialization header: record 0, root id 1, header id -1, version 1.0.
        { 0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 },
        // Binary library: record 12, library id 2, a name of 63 bytes.
        { 0x0C, 0x02, 0x00, 0x00, 0x00, 0x3F },
        "Pixelora, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null",
        // Class with members and types: record 5, object id 1, "PlayerData", 29 members.
        { 0x05, 0x01, 0x00, 0x00, 0x00, 0x0A },
        "PlayerData",
        { 0x1D, 0x00, 0x00, 0x00 },
        { 0x0F }, "highScoreTetris",
        { 0x0D }, "highScoreTank",
        { 0x0F }, "highScoreRacing",
        { 0x0E }, "highScoreSnake",
        { 0x1B }, "highScoreSupplementShooting",
        { 0x18 }, "highScoreShootingPlayers",
        { 0x15 }, "highScoreBrickBreaker",
        { 0x0D }, "highScoreFrog",
        { 0x13 }, "highScoreMatchThree",
        { 0x12 }, "highScoreTetrisTwo",
        { 0x14 }, "highScoreTetrisThree",
        { 0x13 }, "highScoreTetrisFour",
        { 0x13 }, "highScoreTetrisFive",
        { 0x12 }, "highScoreTetrisSix",
        { 0x12 }, "highScoreRacingTwo",
        { 0x11 }, "highScorePingPong",
        { 0x14 }, "highScoreRacingThree",
        { 0x11 }, "highScoreSnakeTwo",
        { 0x14 }, "highScoreTetrisSeven",
        { 0x0C }, "audioEnabled",
        { 0x0A }, "playCounts",
        { 0x0B }, "versionCode",
        { 0x04 }, "gift",
        { 0x08 }, "deadGame",
        { 0x04 }, "skin",
        { 0x09 }, "vibration",
        { 0x11 }, "loggedPlayService",
        { 0x0B }, "brickRotate",
        { 0x0F }, "vibrateDuration",
        // Binary types: 22 primitives, the string gift, 6 primitives.
        { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 },
        { 1 },
        { 0, 0, 0, 0, 0, 0 },
        // Primitive types of the primitive members: Int32 (8), and Int64 (9) last.
        { 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8 },
        { 8, 8, 8, 8, 8, 9 },
        // Library id 2.
        { 0x02, 0x00, 0x00, 0x00 },
        // Values.
        { 0x04, 0x03, 0x02, 0x01 }, // highScoreTetris 0x01020304
        { 0xE8, 0x03, 0x00, 0x00 }, // highScoreTank 1000
        { 0x00, 0x00, 0x00, 0x00 }, // highScoreRacing
        { 0x00, 0x00, 0x00, 0x00 }, // highScoreSnake
        { 0x00, 0x00, 0x00, 0x00 }, // highScoreSupplementShooting
        { 0x00, 0x00, 0x00, 0x00 }, // highScoreShootingPlayers
        { 0x00, 0x00, 0x00, 0x00 }, // highScoreBrickBreaker
        { 0x00, 0x00, 0x00, 0x00 }, // highScoreFrog
        { 0x00, 0x00, 0x00, 0x00 }, // highScoreMatchThree
        { 0x00, 0x00, 0x00, 0x00 }, // highScoreTetrisTwo
        { 0x00, 0x00, 0x00, 0x00 }, // highScoreTetrisThree
        { 0x00, 0x00, 0x00, 0x00 }, // highScoreTetrisFour
        { 0x00, 0x00, 0x00, 0x00 }, // highScoreTetrisFive
        { 0x00, 0x00, 0x00, 0x00 }, // highScoreTetrisSix
        { 0x00, 0x00, 0x00, 0x00 }, // highScoreRacingTwo
        { 0x00, 0x00, 0x00, 0x00 }, // highScorePingPong
        { 0x00, 0x00, 0x00, 0x00 }, // highScoreRacingThree
        { 0x00, 0x00, 0x00, 0x00 }, // highScoreSnakeTwo
        { 0xFE, 0xFF, 0xFF, 0xFF }, // highScoreTetrisSeven -2
        { 0x00, 0x00, 0x00, 0x00 }, // audioEnabled 0
        { 0x10, 0x00, 0x00, 0x00 }, // playCounts 16
        { 0x07, 0x00, 0x00, 0x00 }, // versionCode 7
        { 0x06, 0x03, 0x00, 0x00, 0x00, 0x02 }, "ok", // gift: string record 6, object id 3
        { 0x01, 0x00, 0x00, 0x00 }, // deadGame 1
        { 0x0B, 0x00, 0x00, 0x00 }, // skin 11
        { 0x01, 0x00, 0x00, 0x00 }, // vibration 1
        { 0x01, 0x00, 0x00, 0x00 }, // loggedPlayService 1
        { 0x5A, 0x00, 0x00, 0x00 }, // brickRotate 90
        { 0x23, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 }, // vibrateDuration 35, 8 bytes
        // Message end.
        { 0x0B },
    });
}

TEST(PlayerDataRecord, WritesTheHandCheckedBytes)
{
    EXPECT_EQ(PlayerDataRecord::Encode(FixtureRecord()), FixtureBytes());
}

TEST(PlayerDataRecord, ReadsTheHandCheckedBytes)
{
    PlayerData read;
    ASSERT_EQ(PlayerDataRecord::Decode(FixtureBytes(), read), "");
    EXPECT_EQ(read, FixtureRecord());
}

TEST(PlayerDataRecord, LongAndNonAsciiTextKeepsItsLengthPrefix)
{
    // 198 ASCII bytes and one two-byte character: a length of 200 is written 0xC8 0x01.
    PlayerData data;
    data.gift = std::string(198, 'a') + "\xC3\xA9";
    const std::vector<std::uint8_t> bytes = PlayerDataRecord::Encode(data);
    const std::vector<std::uint8_t> giftStart { 0x06, 0x03, 0x00, 0x00, 0x00, 0xC8, 0x01, 'a' };
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), giftStart.begin(), giftStart.end()), bytes.end());

    PlayerData read;
    ASSERT_EQ(PlayerDataRecord::Decode(bytes, read), "");
    EXPECT_EQ(read.gift, data.gift);
}

// Another writer: other ids and library name, members in another order, members this
// game does not know (a string, a nested class object, a double), the gift as a
// reference to a string written after the record, and most members missing.
std::vector<std::uint8_t> OtherWriterBytes()
{
    return Join({
        // Serialization header with root id 5.
        { 0x00, 0x05, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 },
        // Library 9, "OtherAssembly".
        { 0x0C, 0x09, 0x00, 0x00, 0x00, 0x0D }, "OtherAssembly",
        // Class with members and types: object id 5, "PlayerData", 8 members.
        { 0x05, 0x05, 0x00, 0x00, 0x00, 0x0A }, "PlayerData", { 0x08, 0x00, 0x00, 0x00 },
        { 0x0F }, "vibrateDuration",
        { 0x04 }, "skin",
        { 0x05 }, "notes",
        { 0x04 }, "gift",
        { 0x04 }, "meta",
        { 0x05 }, "bonus",
        { 0x0F }, "highScoreTetris",
        { 0x0B }, "brickRotate",
        // Binary types: primitive, primitive, string, string, class, 3 primitives.
        { 0x00, 0x00, 0x01, 0x01, 0x04, 0x00, 0x00, 0x00 },
        // Additional type information in member order.
        { 0x09 }, // vibrateDuration Int64
        { 0x08 }, // skin Int32
        { 0x04 }, "Meta", { 0x09, 0x00, 0x00, 0x00 }, // meta: class "Meta" of library 9
        { 0x06 }, // bonus Double
        { 0x08 }, // highScoreTetris Int32
        { 0x08 }, // brickRotate Int32
        { 0x09, 0x00, 0x00, 0x00 }, // library id 9
        // Values.
        { 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 }, // vibrateDuration 1
        { 0x07, 0x00, 0x00, 0x00 }, // skin 7
        { 0x06, 0x0B, 0x00, 0x00, 0x00, 0x03 }, "abc", // notes: string object 11
        { 0x09, 0x0C, 0x00, 0x00, 0x00 }, // gift: reference to object 12
        // meta: class "Meta", object id 6, one Int32 member "n" = 42, library 9.
        { 0x05, 0x06, 0x00, 0x00, 0x00, 0x04 }, "Meta", { 0x01, 0x00, 0x00, 0x00 },
        { 0x01 }, "n", { 0x00 }, { 0x08 }, { 0x09, 0x00, 0x00, 0x00 },
        { 0x2A, 0x00, 0x00, 0x00 },
        { 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x3F }, // bonus 1.5
        { 0xD2, 0x04, 0x00, 0x00 }, // highScoreTetris 1234
        { 0x5A, 0x00, 0x00, 0x00 }, // brickRotate 90
        // The referenced string, object 12.
        { 0x06, 0x0C, 0x00, 0x00, 0x00, 0x10 }, "https://x.test/g",
        { 0x0B },
    });
}

TEST_F(SaveManagerTest, FileOfAnotherWriterLoadsByMemberName)
{
    WriteBytes(SavedFile(), OtherWriterBytes());
    SaveManager::LoadFile();

    EXPECT_EQ(SaveManager::vibrateDuration, 1);
    EXPECT_EQ(SaveManager::skin, 7);
    EXPECT_EQ(SaveManager::gift, "https://x.test/g");
    EXPECT_EQ(SaveManager::highScoreTetris, 1234);
    EXPECT_EQ(SaveManager::brickRotate, 90);
    // Missing members keep their defaults.
    EXPECT_EQ(SaveManager::audioEnabled, 1);
    EXPECT_EQ(SaveManager::versionCode, 0);
    EXPECT_EQ(SaveManager::highScoreTank, 0);
    EXPECT_TRUE(Log::TakeLines().empty());
    EXPECT_FALSE(std::filesystem::exists(directory / "playerInfo.dat.damaged"));
}

TEST(PlayerDataRecord, MemberOfTheWrongTypeIsAnError)
{
    // skin written as Int64 instead of Int32.
    const std::vector<std::uint8_t> bytes = Join({
        { 0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 },
        { 0x05, 0x01, 0x00, 0x00, 0x00, 0x0A }, "PlayerData", { 0x01, 0x00, 0x00, 0x00 },
        { 0x04 }, "skin", { 0x00 }, { 0x09 }, { 0x02, 0x00, 0x00, 0x00 },
        { 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 },
        { 0x0B },
    });
    PlayerData read;
    read.skin = 5;
    EXPECT_EQ(PlayerDataRecord::Decode(bytes, read), "member skin is not an Int32");
    EXPECT_EQ(read.skin, 5);
}

} // namespace
} // namespace pixelora::testing
