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
}

void GUIManager::OnApplicationPause(bool) { SaveManager::SaveFile(); }

void GUIManager::OnApplicationQuit() { SaveManager::SaveFile(); }

void GUIManager::PressStartPauseGame() { }
void GUIManager::PressLevelBtn() { }
void GUIManager::PressSpeedBtn() { }
void GUIManager::PressAudioBtn() { }
void GUIManager::PressExitBtn() { }
void GUIManager::PressSettingBtn() { }
void GUIManager::PressEnter() { }
void GUIManager::PressNextGameBtn() { }
void GUIManager::PressPrevGameBtn() { }

} // namespace pixelora
