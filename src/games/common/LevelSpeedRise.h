#pragma once

#include <cstdint>

namespace pixelora {

class GUIManager;

// What a raise of level or speed shows besides the new values.
enum class RiseCelebration {
    BoyActionAndJingle, // the figure acts and the win jingle plays with each raise
    JingleOnly,         // the game has made the figure act itself
    None,               // the game has played its own jingle
};

// Which of level and speed rose.
enum class Raised { Nothing, Level, Speed, BothBackToOne };

// The rise of level or speed that every game shares: the saved choice changes in place, the step
// times follow (SaveManager::ChangeGamesSetting), the side panel shows it and the caption blinks.
// The games differ only in which of the three rules they use.
class LevelSpeedRise {
public:
    static constexpr int topLevel { 10 };
    static constexpr int topSpeed { 10 };

    // Speed + 1; at the top speed nothing at all happens (brick puzzle, shooting).
    static Raised RaiseSpeed(RiseCelebration celebration = RiseCelebration::BoyActionAndJingle);
    // Level + 1; the top level goes back to 1 with speed + 1, the speed stopping at the top
    // (snake, ball games, frog, match three).
    static Raised RaiseLevelWrappingToSpeed(RiseCelebration celebration = RiseCelebration::BoyActionAndJingle);

    // Level and speed by turns; `levelIsUp` is set when the last raise was the level, so the next
    // raises the speed. Once one is at the top the other rises alone.
    enum class AtTop { Stay, BothBackToOne };
    static Raised RaiseByTurns(bool& levelIsUp, AtTop atTop, RiseCelebration celebration);

private:
    static void RaiseBy1(std::int32_t& setting, void (GUIManager::*notification)(), RiseCelebration celebration);
    static void RaiseLevel(RiseCelebration celebration);
    static void RaiseSpeedBy1(RiseCelebration celebration);
    static void ApplyNewSettings();
};

} // namespace pixelora
