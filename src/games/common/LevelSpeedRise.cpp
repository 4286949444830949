/*
 * Raises the saved level and speed and applies the change. RaiseSpeed, RaiseLevelWrappingToSpeed
 * and RaiseByTurns choose the setting and test it against its top. RaiseBy1 then does the work in
 * one order for both: boy action, increment, apply, notification, jingle.
 */
#include "games/common/LevelSpeedRise.h"

#include "audio/AudioManager.h"
#include "save/SaveManager.h"
#include "screen/GUIManager.h"

namespace pixelora {

namespace {

// Called twice for one raise: with true only the boy may act, with false only the jingle may play.
void Celebrate(RiseCelebration celebration, bool boyActsFirst)
{
    if (celebration == RiseCelebration::BoyActionAndJingle && boyActsFirst)
        GUIManager::Instance().BoyAction();
    if (celebration != RiseCelebration::None && !boyActsFirst)
        AudioManager::Instance().GameWin();
}

} // namespace

void LevelSpeedRise::ApplyNewSettings()
{
    SaveManager::ChangeGamesSetting();
    GUIManager::Instance().UpdateGUI();
}

void LevelSpeedRise::RaiseBy1(std::int32_t& setting, void (GUIManager::*notification)(), RiseCelebration celebration)
{
    Celebrate(celebration, true);
    // No limit is tested here; the caller must have compared the setting with its top.
    setting += 1;
    ApplyNewSettings();
    (GUIManager::Instance().*notification)();
    Celebrate(celebration, false);
}

void LevelSpeedRise::RaiseLevel(RiseCelebration celebration)
{
    RaiseBy1(SaveManager::level, &GUIManager::UpgradeLevelNotification, celebration);
}

void LevelSpeedRise::RaiseSpeedBy1(RiseCelebration celebration)
{
    RaiseBy1(SaveManager::speed, &GUIManager::UpgradeSpeedNotification, celebration);
}

Raised LevelSpeedRise::RaiseSpeed(RiseCelebration celebration)
{
    if (SaveManager::speed >= topSpeed)
        return Raised::Nothing;
    RaiseSpeedBy1(celebration);
    return Raised::Speed;
}

Raised LevelSpeedRise::RaiseLevelWrappingToSpeed(RiseCelebration celebration)
{
    if (SaveManager::level < topLevel) {
        RaiseLevel(celebration);
        return Raised::Level;
    }
    // The level goes back to 1 even when the speed is at its top. It is set first so that the
    // apply inside RaiseSpeedBy1 covers both values.
    SaveManager::level = 1;
    if (SaveManager::speed < topSpeed) {
        RaiseSpeedBy1(celebration);
        return Raised::Speed;
    }
    ApplyNewSettings();
    return Raised::Nothing;
}

Raised LevelSpeedRise::RaiseByTurns(bool& levelIsUp, AtTop atTop, RiseCelebration celebration)
{
    // The turn is read, then cleared. With both settings below their tops, false raises the level
    // and leaves true; the next call raises the speed and leaves false.
    const bool speedsTurn = levelIsUp;
    levelIsUp = false;
    Raised raised = Raised::Nothing;
    if (speedsTurn && SaveManager::speed < topSpeed) {
        RaiseSpeedBy1(celebration);
        raised = Raised::Speed;
    } else if (SaveManager::level < topLevel) {
        RaiseLevel(celebration);
        // A level raised out of turn (the speed at the top) leaves the turn where it is.
        levelIsUp = !speedsTurn;
        raised = Raised::Level;
    } else if (SaveManager::speed < topSpeed) {
        RaiseSpeedBy1(celebration);
        raised = Raised::Speed;
    } else if (atTop == AtTop::BothBackToOne) {
        SaveManager::level = 1;
        SaveManager::speed = 1;
        raised = Raised::BothBackToOne;
    }
    // The raising branches have applied the settings already.
    if (raised == Raised::Nothing || raised == Raised::BothBackToOne)
        ApplyNewSettings();
    return raised;
}

} // namespace pixelora
