/*
 * Moves the saved values between the static fields and the data file, and works out the step times
 * from the speed. Loading reads the whole file, decodes it over a PlayerData filled with the
 * current fields, copies the result back and then clamps it. Saving runs the other way through the
 * same PlayerData and skips the write when the file already holds those bytes. Two pieces of state
 * link the two paths: the unknown members kept from the last read, which each save encodes again,
 * and keepDamagedFile, which turns saving off. The step times are not part of the record, so they
 * change only through ChangeGamesSetting or a reset.
 */
#include "save/SaveManager.h"

#include "platform/Log.h"
#include "save/FileStore.h"
#include "save/PlayerData.h"
#include "save/PlayerDataRecord.h"
#include "save/UnknownMembers.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace pixelora {

namespace {

// Starts with the separator because FilePath appends it directly to dataDirectory: the default "."
// gives "./playerInfo.dat".
constexpr const char* fileName { "/playerInfo.dat" };

struct SpeedSetting {
    std::int32_t goalTetris;
    float minoMoveDownTimer;
};

// Speeds 1 to 9; speed 10 only shortens the fall interval.
constexpr std::array<SpeedSetting, 9> tetrisSpeedSettings { {
    { 20, 0.8f },
    { 25, 0.6f },
    { 30, 0.4f },
    { 35, 0.3f },
    { 40, 0.25f },
    { 45, 0.2f },
    { 50, 0.135f },
    { 55, 0.1f },
    { 60, 0.075f },
} };
constexpr float topSpeedMinoMoveDownTimer { 0.05f };

// Takes 64 bits so that vibrateDuration passes without narrowing; the 32-bit fields widen to it.
std::string FormatInteger(std::int64_t value) { return std::to_string(value); }

std::string FormatFloat(float value)
{
    // The shortest text that reads back as the same float.
    char buffer[32];
#ifdef __EMSCRIPTEN__
    // The web toolchain's library has no floating-point to_chars.
    for (int precision = 1; precision <= 9; ++precision) {
        // Tries one more significant digit each time until the text reads back equal: 0.135f fails
        // as "0.1" and "0.14" and stops at "0.135". Nine significant digits are enough for any
        // finite float, so the last round needs no check after it.
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value)
            break;
    }
    return buffer;
#else
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating null, so the end of the text has to come from result.ptr. The
    // shortest form of a float fits well within the 32 characters.
    return std::string(buffer, result.ptr);
#endif
}

} // namespace

// Replaces the current gift as well as its default, so a call after LoadFile would discard the
// link that was loaded. Called before it, a gift in the saved record still wins.
void SaveManager::SetDefaultGift(std::string link)
{
    defaultGift = std::move(link);
    // A copy, because ResetToDefaults needs defaultGift again.
    gift = defaultGift;
}

// The one store for unknown members, filled by ReadFile, encoded by SaveFile and emptied by
// ResetToDefaults. It is a local static because the header only forward-declares UnknownMembers,
// and an inline static member would need the complete type there. Callers get a reference and
// assign through it.
UnknownMembers& SaveManager::KeptUnknownMembers()
{
    static UnknownMembers kept;
    return kept;
}

// Repeats the initial values from the header, so a default changed in one place must be changed in
// the other. Only memory is touched: the file keeps its content until the next SaveFile.
// dataDirectory and defaultGift are configuration and stay as they are.
void SaveManager::ResetToDefaults()
{
    // Otherwise the next save would add members from the previously loaded file to a record of
    // defaults.
    KeptUnknownMembers() = {};
    keepDamagedFile = false;
    highScoreTetris = 0;
    highScoreTank = 0;
    highScoreRacing = 0;
    highScoreSnake = 0;
    highScoreSupplementShooting = 0;
    highScoreShootingPlayers = 0;
    highScoreBrickBreaker = 0;
    highScoreFrog = 0;
    highScoreMatchThree = 0;
    highScoreTetrisTwo = 0;
    highScoreTetrisThree = 0;
    highScoreTetrisFour = 0;
    highScoreTetrisFive = 0;
    highScoreTetrisSix = 0;
    highScoreRacingTwo = 0;
    highScorePingPong = 0;
    highScoreRacingThree = 0;
    highScoreSnakeTwo = 0;
    highScoreTetrisSeven = 0;
    audioEnabled = 1;
    playCounts = 0;
    versionCode = 0;
    // Goes back to the configured link, which differs from builtInGift once SetDefaultGift has
    // been called.
    gift = defaultGift;
    deadGame = 0;
    skin = 0;
    vibration = 0;
    loggedPlayService = 0;
    brickRotate = -90;
    vibrateDuration = 25;
    level = 1;
    speed = 1;
    minoMoveDownTimer = 0.8f;
    goalTetris = 20;
    tankEnemyRateMoveTimer = 0.4f;
    tankPlayerRateMoveTimer = 0.13f;
    bulletEnemyRateMoveTimer = 0.07f;
    bulletPlayerRateMoveTimer = 0.035f;
    waitFireTimer = 0.3f;
    seperatorsMoveTimer = 0.28f;
    racerEnemyMoveTimer = 0.18f;
    seperatorsMoveFastTimer = 0.04f;
    racerEnemyMoveFastTimer = 0.018f;
    obstacleMoveTimer = 0.11f;
    obstacleMoveFastTimer = 0.018f;
    snakeRateMoveTimer = 1.0f;
    timeFallDownSupplementShooting = 3.25f;
    timeFallDownShootingPlayers = 1.85f;
    timeMoveBall = 0.285f;
    timeMoveBallFast = 0.01f;
    timeMoveCrocodile = 0.7f;
    timeMoveMinosEnemy = 0.75f;
}

std::string SaveManager::FilePath() { return dataDirectory + fileName; }

// With no file yet, the current values are written first and then read back. The second check is
// needed because that save can fail; the fields then simply keep their values. Clamping comes last
// so that it covers every path, and it corrects memory only: the file gets the corrected value at
// the next save.
void SaveManager::LoadFile()
{
    if (!FileStore::Exists(FilePath()))
        SaveFile();
    if (FileStore::Exists(FilePath()))
        ReadFile();
    ClampSettings();
}

// Ends in one of three ways: nothing readable, so the file is moved aside and the fields stay
// untouched; a record with damage, so the good values are taken and a copy is put aside; or a
// whole record, which is just taken.
void SaveManager::ReadFile()
{
    std::vector<std::uint8_t> bytes;
    std::string problem = FileStore::ReadWhole(FilePath(), bytes);
    // An empty file reads without an error but holds no record, so it is handled like one that
    // cannot be read.
    if (problem.empty() && bytes.empty())
        problem = "the file is empty";
    if (!problem.empty()) {
        KeepUnreadableFileAside(problem);
        return;
    }
    // Starts from the current fields rather than a blank PlayerData, so a member the record lacks
    // comes back with the value it already had.
    PlayerData data = ToPlayerData();
    PlayerDataRecord::Reading reading = PlayerDataRecord::Read(bytes, data);
    if (!reading.problem.empty()) {
        KeepUnreadableFileAside(reading.problem);
        return;
    }
    // Every value that reads is kept; the others keep their defaults.
    TakePlayerData(data);
    // Both the values and the unknown members must be in place before the damage branch, because
    // KeepDamagedCopyAside saves at once and would otherwise write a record without them.
    KeptUnknownMembers() = std::move(reading.unknownMembers);
    if (reading.IsDamaged())
        KeepDamagedCopyAside(bytes, reading.Describe());
}

void SaveManager::KeepUnreadableFileAside(const std::string& problem)
{
    // The damaged file stays for whoever can mend it; the start goes on with the
    // defaults and saves them so that the next start is a normal one.
    std::string keptPath;
    const std::string error = FileStore::KeepAside(FilePath(), keptPath);
    if (!error.empty()) {
        // SaveFile tests this flag first, so the only copy of the file survives every later save
        // until ResetToDefaults clears it.
        keepDamagedFile = true;
        Log::Write("Saved data " + FilePath() + " cannot be read (" + problem + ") nor kept aside (" + error
            + "); starting with the defaults, and the file is left in place and not saved over in this run");
        return;
    }
    Log::Write("Saved data " + FilePath() + " cannot be read (" + problem + "); kept as " + keptPath
        + ", starting with the defaults");
    // The old file has left this path by now, so the save creates a new one and overwrites
    // nothing.
    SaveFile();
}

// Expects the readable values to have been taken already, since the save at its end writes the
// fields as they stand.
void SaveManager::KeepDamagedCopyAside(const std::vector<std::uint8_t>& bytes, const std::string& problem)
{
    // A copy rather than a rename: the file stays whole until the mended record replaces it,
    // so a start that is killed in between finds the same values again.
    std::string keptPath;
    // Hands over the bytes that were decoded, so the file need not be read a second time.
    const std::string error = FileStore::KeepCopyAside(FilePath(), bytes, keptPath);
    if (!error.empty()) {
        keepDamagedFile = true;
        Log::Write("Saved data " + FilePath() + " is damaged (" + problem + ") and cannot be kept aside (" + error
            + "); every other value was read, and the file is left in place and not saved over in this run");
        return;
    }
    Log::Write("Saved data " + FilePath() + " is damaged (" + problem + "); kept as " + keptPath
        + ", every other value was read");
    // Only reached once the copy exists, because this save replaces the damaged file.
    SaveFile();
}

// The record can hold any integer here. A value outside the accepted set goes back to the default,
// not to the nearest accepted one: a vibrateDuration of 34 becomes 25, not 35, and a brickRotate
// of 0 becomes -90.
void SaveManager::ClampSettings()
{
    if (brickRotate != 90 && brickRotate != -90)
        brickRotate = -90;
    if (vibrateDuration != 1 && vibrateDuration != 25 && vibrateDuration != 35)
        vibrateDuration = 25;
}

// Callers are not told of a failure: a blocked save returns silently and a failed write is only
// logged. The values stay in memory, and since the check compares with the file itself and not
// with a "changed" flag, the next call tries again.
void SaveManager::SaveFile()
{
    if (keepDamagedFile)
        return;
    const std::vector<std::uint8_t> bytes = PlayerDataRecord::Encode(ToPlayerData(), KeptUnknownMembers());
    // Most saves (every finished game without a new high score) hold what the file already holds:
    // a rewrite would only cost a disk flush, and the file on the disk stays what it is either way.
    if (FileStore::Holds(FilePath(), bytes))
        return;
    const std::string error = FileStore::Replace(FilePath(), bytes);
    if (!error.empty())
        Log::Write("Saved data not written: " + error);
}

// Has to be called after speed is assigned, since the assignment alone changes no timer. It saves
// nothing.
void SaveManager::ChangeGamesSetting()
{
    ChangeTetrisSetting();
    ChangeStepTimes();
}

void SaveManager::ChangeTetrisSetting()
{
    // The range check also guards the table index, which is the speed minus one: speed 4 reads row
    // 3 and gives a goal of 35 and a timer of 0.3. A speed outside 1 to 10 leaves both values as
    // they were.
    if (speed >= 1 && speed <= 9) {
        const SpeedSetting& setting = tetrisSpeedSettings[static_cast<std::size_t>(speed - 1)];
        goalTetris = setting.goalTetris;
        minoMoveDownTimer = setting.minoMoveDownTimer;
    } else if (speed == 10) {
        // Going from speed 9 to 10 therefore keeps the goal of 60.
        minoMoveDownTimer = topSpeedMinoMoveDownTimer;
    }
}

// Each time falls in a straight line from its value at speed 1, where s is 0. At speed 10, s is 9,
// so the enemy tank goes from 0.4 to 0.4 - 0.27 = 0.13, the fixed time of the player's tank. All
// results stay above zero for speeds 1 to 10; there is no range check here. The player and "Fast"
// timers do not depend on the speed.
void SaveManager::ChangeStepTimes()
{
    const float s = static_cast<float>(speed - 1);
    tankEnemyRateMoveTimer = s * -0.03f + 0.4f;
    bulletEnemyRateMoveTimer = s * -0.0039f + 0.07f;
    seperatorsMoveTimer = 0.28f - s * 0.0222f;
    racerEnemyMoveTimer = 0.18f - s * 0.015f;
    obstacleMoveTimer = 0.18f - s * 0.015f;
    snakeRateMoveTimer = s * -0.089f + 1.0f;
    timeFallDownSupplementShooting = s * -0.2f + 3.5f;
    timeFallDownShootingPlayers = s * -0.125f + 1.85f;
    timeMoveBall = s * -0.0272f + 0.285f;
    timeMoveCrocodile = 0.7f - s * 0.0222f;
    timeMoveMinosEnemy = s * -0.055f + 0.75f;
}

// Collects only the fields that survive a restart; level, speed and the timers are left out. A new
// saved field has to be added here and in TakePlayerData, or it is lost on one of the two ways.
PlayerData SaveManager::ToPlayerData()
{
    PlayerData data;
    data.highScoreTetris = highScoreTetris;
    data.highScoreTank = highScoreTank;
    data.highScoreRacing = highScoreRacing;
    data.highScoreSnake = highScoreSnake;
    data.highScoreSupplementShooting = highScoreSupplementShooting;
    data.highScoreShootingPlayers = highScoreShootingPlayers;
    data.highScoreBrickBreaker = highScoreBrickBreaker;
    data.highScoreFrog = highScoreFrog;
    data.highScoreMatchThree = highScoreMatchThree;
    data.highScoreTetrisTwo = highScoreTetrisTwo;
    data.highScoreTetrisThree = highScoreTetrisThree;
    data.highScoreTetrisFour = highScoreTetrisFour;
    data.highScoreTetrisFive = highScoreTetrisFive;
    data.highScoreTetrisSix = highScoreTetrisSix;
    data.highScoreRacingTwo = highScoreRacingTwo;
    data.highScorePingPong = highScorePingPong;
    data.highScoreRacingThree = highScoreRacingThree;
    data.highScoreSnakeTwo = highScoreSnakeTwo;
    data.highScoreTetrisSeven = highScoreTetrisSeven;
    data.audioEnabled = audioEnabled;
    data.playCounts = playCounts;
    data.versionCode = versionCode;
    data.gift = gift;
    data.deadGame = deadGame;
    data.skin = skin;
    data.vibration = vibration;
    data.loggedPlayService = loggedPlayService;
    data.brickRotate = brickRotate;
    data.vibrateDuration = vibrateDuration;
    return data;
}

// The mirror of ToPlayerData. It copies without checking ranges, which LoadFile leaves to
// ClampSettings afterwards.
void SaveManager::TakePlayerData(const PlayerData& data)
{
    highScoreTetris = data.highScoreTetris;
    highScoreTank = data.highScoreTank;
    highScoreRacing = data.highScoreRacing;
    highScoreSnake = data.highScoreSnake;
    highScoreSupplementShooting = data.highScoreSupplementShooting;
    highScoreShootingPlayers = data.highScoreShootingPlayers;
    highScoreBrickBreaker = data.highScoreBrickBreaker;
    highScoreFrog = data.highScoreFrog;
    highScoreMatchThree = data.highScoreMatchThree;
    highScoreTetrisTwo = data.highScoreTetrisTwo;
    highScoreTetrisThree = data.highScoreTetrisThree;
    highScoreTetrisFour = data.highScoreTetrisFour;
    highScoreTetrisFive = data.highScoreTetrisFive;
    highScoreTetrisSix = data.highScoreTetrisSix;
    highScoreRacingTwo = data.highScoreRacingTwo;
    highScorePingPong = data.highScorePingPong;
    highScoreRacingThree = data.highScoreRacingThree;
    highScoreSnakeTwo = data.highScoreSnakeTwo;
    highScoreTetrisSeven = data.highScoreTetrisSeven;
    audioEnabled = data.audioEnabled;
    playCounts = data.playCounts;
    versionCode = data.versionCode;
    gift = data.gift;
    deadGame = data.deadGame;
    skin = data.skin;
    vibration = data.vibration;
    loggedPlayService = data.loggedPlayService;
    brickRotate = data.brickRotate;
    vibrateDuration = data.vibrateDuration;
}

// Names and order are written out by hand, so a new field appears only when it is added here too.
// Floats use the shortest exact text, so 0.8f is given as "0.8".
std::vector<std::pair<std::string, std::string>> SaveManager::DumpFields()
{
    return {
        { "highScoreTetris", FormatInteger(highScoreTetris) },
        { "highScoreTank", FormatInteger(highScoreTank) },
        { "highScoreRacing", FormatInteger(highScoreRacing) },
        { "highScoreSnake", FormatInteger(highScoreSnake) },
        { "highScoreSupplementShooting", FormatInteger(highScoreSupplementShooting) },
        { "highScoreShootingPlayers", FormatInteger(highScoreShootingPlayers) },
        { "highScoreBrickBreaker", FormatInteger(highScoreBrickBreaker) },
        { "highScoreFrog", FormatInteger(highScoreFrog) },
        { "highScoreMatchThree", FormatInteger(highScoreMatchThree) },
        { "highScoreTetrisTwo", FormatInteger(highScoreTetrisTwo) },
        { "highScoreTetrisThree", FormatInteger(highScoreTetrisThree) },
        { "highScoreTetrisFour", FormatInteger(highScoreTetrisFour) },
        { "highScoreTetrisFive", FormatInteger(highScoreTetrisFive) },
        { "highScoreTetrisSix", FormatInteger(highScoreTetrisSix) },
        { "highScoreRacingTwo", FormatInteger(highScoreRacingTwo) },
        { "highScorePingPong", FormatInteger(highScorePingPong) },
        { "highScoreRacingThree", FormatInteger(highScoreRacingThree) },
        { "highScoreSnakeTwo", FormatInteger(highScoreSnakeTwo) },
        { "highScoreTetrisSeven", FormatInteger(highScoreTetrisSeven) },
        { "audioEnabled", FormatInteger(audioEnabled) },
        { "playCounts", FormatInteger(playCounts) },
        { "versionCode", FormatInteger(versionCode) },
        { "gift", gift },
        { "deadGame", FormatInteger(deadGame) },
        { "skin", FormatInteger(skin) },
        { "vibration", FormatInteger(vibration) },
        { "loggedPlayService", FormatInteger(loggedPlayService) },
        { "brickRotate", FormatInteger(brickRotate) },
        { "vibrateDuration", FormatInteger(vibrateDuration) },
        { "level", FormatInteger(level) },
        { "speed", FormatInteger(speed) },
        { "minoMoveDownTimer", FormatFloat(minoMoveDownTimer) },
        { "goalTetris", FormatInteger(goalTetris) },
        { "tankEnemyRateMoveTimer", FormatFloat(tankEnemyRateMoveTimer) },
        { "tankPlayerRateMoveTimer", FormatFloat(tankPlayerRateMoveTimer) },
        { "bulletEnemyRateMoveTimer", FormatFloat(bulletEnemyRateMoveTimer) },
        { "bulletPlayerRateMoveTimer", FormatFloat(bulletPlayerRateMoveTimer) },
        { "waitFireTimer", FormatFloat(waitFireTimer) },
        { "seperatorsMoveTimer", FormatFloat(seperatorsMoveTimer) },
        { "racerEnemyMoveTimer", FormatFloat(racerEnemyMoveTimer) },
        { "seperatorsMoveFastTimer", FormatFloat(seperatorsMoveFastTimer) },
        { "racerEnemyMoveFastTimer", FormatFloat(racerEnemyMoveFastTimer) },
        { "obstacleMoveTimer", FormatFloat(obstacleMoveTimer) },
        { "obstacleMoveFastTimer", FormatFloat(obstacleMoveFastTimer) },
        { "snakeRateMoveTimer", FormatFloat(snakeRateMoveTimer) },
        { "timeFallDownSupplementShooting", FormatFloat(timeFallDownSupplementShooting) },
        { "timeFallDownShootingPlayers", FormatFloat(timeFallDownShootingPlayers) },
        { "timeMoveBall", FormatFloat(timeMoveBall) },
        { "timeMoveBallFast", FormatFloat(timeMoveBallFast) },
        { "timeMoveCrocodile", FormatFloat(timeMoveCrocodile) },
        { "timeMoveMinosEnemy", FormatFloat(timeMoveMinosEnemy) },
    };
}

} // namespace pixelora
