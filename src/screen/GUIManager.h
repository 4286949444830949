#pragma once

#include "core/Object.h"
#include "core/Singleton.h"
#include "screen/MenuStatus.h"
#include "screen/SelectGameStatus.h"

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

    void PressStartPauseGame();
    void PressLevelBtn();
    void PressSpeedBtn();
    void PressAudioBtn();
    void PressExitBtn();
    void PressSettingBtn();
    void PressEnter();
    void PressNextGameBtn();
    void PressPrevGameBtn();

    MenuStatus menuStatus { MenuStatus::None };
    SelectGameStatus selectGameStatus { SelectGameStatus::None };
};

} // namespace pixelora
