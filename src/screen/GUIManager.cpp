#include "screen/GUIManager.h"

#include "platform/Platform.h"
#include "save/SaveManager.h"
#include "screen/UITree.h"

namespace pixelora {

GUIManager::GUIManager()
    : Object("GUIManager")
{
    EnableUpdate();
}

void GUIManager::OnCreate()
{
    Platform::Current().requestedFrameRate = 60;
    Platform::Current().verticalSync = false;
    SaveManager::LoadFile();
    if (SaveManager::playCounts <= 15)
        ++SaveManager::playCounts;
}

void GUIManager::BindOperations(UITree& tree)
{
    tree.Bind("PressStartPauseGame", [this] { PressStartPauseGame(); });
    tree.Bind("PressLevelBtn", [this] { PressLevelBtn(); });
    tree.Bind("PressSpeedBtn", [this] { PressSpeedBtn(); });
    tree.Bind("PressAudioBtn", [this] { PressAudioBtn(); });
    tree.Bind("PressExitBtn", [this] { PressExitBtn(); });
    tree.Bind("PressSettingBtn", [this] { PressSettingBtn(); });
    tree.Bind("PressEnter", [this] { PressEnter(); });
    tree.Bind("PressNextGameBtn", [this] { PressNextGameBtn(); });
    tree.Bind("PressPrevGameBtn", [this] { PressPrevGameBtn(); });
    tree.Bind("WatchRewardVideo", [this] { WatchRewardVideo(); });
    tree.Bind("CancelRewardVideo", [this] { CancelRewardVideo(); });
    tree.Bind("RePlay", [this] { RePlay(); });
    tree.Bind("BackSelectGameMenu", [this] { BackSelectGameMenu(); });
}

void GUIManager::OnApplicationPause(bool) { SaveManager::SaveFile(); }

void GUIManager::OnApplicationQuit() { SaveManager::SaveFile(); }

// Filled in by the screen: until then the games can call everything they need.
void GUIManager::UpdateScore(int) { }
void GUIManager::UpdateGUI() { }
void GUIManager::UpdateHighScore() { }
void GUIManager::UpdateLevel() { }
void GUIManager::UpdateSpeed() { }
void GUIManager::UpdateAudio() { }
void GUIManager::UpdateStatusGame(const std::string&, const std::string&) { }
void GUIManager::ChangeStatePlayerHealth(bool) { }
void GUIManager::UpdatePlayerHealth(int) { }
void GUIManager::BoyAction() { }
void GUIManager::UpgradeLevelNotification() { }
void GUIManager::UpgradeSpeedNotification() { }
void GUIManager::ShowGridEndAndContinue() { }
void GUIManager::ShowGridEndAndGameOver() { }
void GUIManager::ShowGridWin() { }
void GUIManager::ShowRewardVideoPanel() { }
void GUIManager::EnableRightBorderGrid() { }
void GUIManager::EnableFinishMenu() { }
void GUIManager::PressStartPauseGame() { }
void GUIManager::PressLevelBtn() { }
void GUIManager::PressSpeedBtn() { }
void GUIManager::PressAudioBtn() { }
void GUIManager::PressExitBtn() { }
void GUIManager::PressSettingBtn() { }
void GUIManager::PressEnter() { }
void GUIManager::PressNextGameBtn() { }
void GUIManager::PressPrevGameBtn() { }
void GUIManager::WatchRewardVideo() { }
void GUIManager::CancelRewardVideo() { }
void GUIManager::RePlay() { }
void GUIManager::BackSelectGameMenu() { }

} // namespace pixelora
