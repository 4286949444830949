#pragma once

#include "core/Object.h"
#include "core/Singleton.h"
#include "screen/MenuStatus.h"
#include "screen/SelectGameStatus.h"

#include <string>

namespace pixelora {

class UITree;

// The screen controller: side panel, play state, screen animations, menus.
class GUIManager : public Object, public Singleton<GUIManager> {
public:
    GUIManager();

    // The controller's creation steps (frame rate, saved data, start count, saved settings).
    void OnCreate();
    // Binds the button operations of the screen to the UI tree.
    void BindOperations(UITree& tree);

    // The operating system pauses, resumes or quits the application.
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();

    // Side panel, called by the games.
    void UpdateScore(int newScore);
    void UpdateGUI();
    void UpdateHighScore();
    void UpdateLevel();
    void UpdateSpeed();
    void UpdateAudio();
    void UpdateStatusGame(const std::string& newStatusLabel, const std::string& newStatusValue);
    void ChangeStatePlayerHealth(bool state);
    void UpdatePlayerHealth(int newHealth);
    void BoyAction();
    void UpgradeLevelNotification();
    void UpgradeSpeedNotification();

    // Screen animations started by the games.
    void ShowGridEndAndContinue();
    void ShowGridEndAndGameOver();
    void ShowGridWin();
    void ShowRewardVideoPanel();
    void EnableRightBorderGrid();
    void EnableFinishMenu();

    // Buttons.
    void PressStartPauseGame();
    void PressLevelBtn();
    void PressSpeedBtn();
    void PressAudioBtn();
    void PressExitBtn();
    void PressSettingBtn();
    void PressEnter();
    void PressNextGameBtn();
    void PressPrevGameBtn();
    void WatchRewardVideo();
    void CancelRewardVideo();
    void RePlay();
    void BackSelectGameMenu();

    float timeShowingGridEndAndContinue { 0.5f };
    float timeShowingGridWin { 3.5f };

    MenuStatus menuStatus { MenuStatus::None };
    SelectGameStatus selectGameStatus { SelectGameStatus::None };
};

} // namespace pixelora
