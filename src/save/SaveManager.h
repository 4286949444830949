#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pixelora {

class PlayerData;
class UnknownMembers;

// The global saved values and settings, and the step times that follow from the speed.
// The values from highScoreTetris to vibrateDuration survive a restart in the saved
// data file; the others live only in memory.
class SaveManager {
public:
    SaveManager() = delete;

    // The pro edition's store link when the configuration names none.
    static constexpr std::string_view builtInGift { "https://play.google.com/store/apps/details?id=com.pixelora.pro" };

    static inline std::int32_t highScoreTetris { 0 };
    static inline std::int32_t highScoreTank { 0 };
    static inline std::int32_t highScoreRacing { 0 };
    static inline std::int32_t highScoreSnake { 0 };
    static inline std::int32_t highScoreSupplementShooting { 0 };
    static inline std::int32_t highScoreShootingPlayers { 0 };
    static inline std::int32_t highScoreBrickBreaker { 0 };
    static inline std::int32_t highScoreFrog { 0 };
    static inline std::int32_t highScoreMatchThree { 0 };
    static inline std::int32_t highScoreTetrisTwo { 0 };
    static inline std::int32_t highScoreTetrisThree { 0 };
    static inline std::int32_t highScoreTetrisFour { 0 };
    static inline std::int32_t highScoreTetrisFive { 0 };
    static inline std::int32_t highScoreTetrisSix { 0 };
    static inline std::int32_t highScoreRacingTwo { 0 };
    static inline std::int32_t highScorePingPong { 0 };
    static inline std::int32_t highScoreRacingThree { 0 };
    static inline std::int32_t highScoreSnakeTwo { 0 };
    static inline std::int32_t highScoreTetrisSeven { 0 };
    static inline std::int32_t audioEnabled { 1 };
    static inline std::int32_t playCounts { 0 };
    static inline std::int32_t versionCode { 0 };
    static inline std::string gift { builtInGift };
    static inline std::int32_t deadGame { 0 };
    static inline std::int32_t skin { 0 };
    static inline std::int32_t vibration { 0 };
    static inline std::int32_t loggedPlayService { 0 };
    static inline std::int32_t brickRotate { -90 };
    static inline std::int64_t vibrateDuration { 25 };
    static inline std::int32_t level { 1 };
    static inline std::int32_t speed { 1 };
    static inline float minoMoveDownTimer { 0.8f };
    static inline std::int32_t goalTetris { 20 };
    static inline float tankEnemyRateMoveTimer { 0.4f };
    static inline float tankPlayerRateMoveTimer { 0.13f };
    static inline float bulletEnemyRateMoveTimer { 0.07f };
    static inline float bulletPlayerRateMoveTimer { 0.035f };
    static inline float waitFireTimer { 0.3f };
    static inline float seperatorsMoveTimer { 0.28f };
    static inline float racerEnemyMoveTimer { 0.18f };
    static inline float seperatorsMoveFastTimer { 0.04f };
    static inline float racerEnemyMoveFastTimer { 0.018f };
    static inline float obstacleMoveTimer { 0.11f };
    static inline float obstacleMoveFastTimer { 0.018f };
    static inline float snakeRateMoveTimer { 1.0f };
    static inline float timeFallDownSupplementShooting { 3.25f };
    static inline float timeFallDownShootingPlayers { 1.85f };
    static inline float timeMoveBall { 0.285f };
    static inline float timeMoveBallFast { 0.01f };
    static inline float timeMoveCrocodile { 0.7f };
    static inline float timeMoveMinosEnemy { 0.75f };

    // The application's private data directory; the saved file is playerInfo.dat in it.
    static inline std::string dataDirectory { "." };

    // The pro edition's store link, a configuration value: it becomes the default of
    // `gift` and, set before LoadFile, its value.
    static void SetDefaultGift(std::string link);
    // Every field back to the value it has when the application starts.
    static void ResetToDefaults();

    static std::string FilePath();
    static void LoadFile();
    static void SaveFile();
    static void ChangeGamesSetting();

    // `name=value` pairs of every field, in declaration order.
    static std::vector<std::pair<std::string, std::string>> DumpFields();

private:
    static void ReadFile();
    static void KeepUnreadableFileAside(const std::string& problem);
    static void KeepDamagedCopyAside(const std::vector<std::uint8_t>& bytes, const std::string& problem);
    static UnknownMembers& KeptUnknownMembers();
    static void ClampSettings();
    static void ChangeTetrisSetting();
    static void ChangeStepTimes();
    static PlayerData ToPlayerData();
    static void TakePlayerData(const PlayerData& data);

    static inline std::string defaultGift { builtInGift };
    // A damaged file that could not be kept aside stays in place: this run does not save over it.
    static inline bool keepDamagedFile { false };
};

} // namespace pixelora
