#pragma once

#include "core/Object.h"
#include "core/Singleton.h"
#include "screen/MenuFocus.h"
#include "screen/MenuStatus.h"
#include "screen/SelectGameStatus.h"

#include <memory>
#include <string>

namespace pixelora {

class GameManagerBase;
class TextOnOff;
class UIElement;
class UITree;

// The screen controller: side panel, play state, screen animations, menus.
class GUIManager : public Object, public Singleton<GUIManager> {
public:
    // "Dim" indicators and captions.
    static constexpr float dimAlpha { 70.0f / 255.0f };
    static constexpr std::string_view winFile { "screen/win.json" };

    GUIManager();
    ~GUIManager() override;

    // The controller's creation steps (frame rate, saved data, start count, saved settings).
    void OnCreate();
    // Binds the button operations of the screen to the UI tree.
    void BindOperations(UITree& tree);

    // The keys of the menu on top, else the escape key (the phone's back key); read raw, so they
    // work while paused.
    void Update() override;
    std::uint64_t FramesUntilUpdateActs() const override;

    // The operating system pauses (the window lost focus), resumes or quits the application.
    // Pausing saves and pauses a running game as start/pause does; the player resumes it.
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

    // Side menus: one at a time, over the backdrop blankBtn.
    void ShowSideMenu(UIElement& menu);
    void ShowExitMenu();
    void ShowFeedBackMenu();
    // The update notice (the settings' side menus); pauses a running game.
    void ShowNotificationMenu();
    // Lays the casing out for the display size again (the front end calls it when the window
    // changes size; the layout also notices by itself in the next frame).
    void UpdateResolution();
    // Stops the game clock and lights the pause indicators (the settings and notice menus use it too).
    void PauseGame();
    void ResumeGame();

    // The keyboard and controller highlight of every menu and card.
    const MenuFocus& Focus() const { return m_focus; }
    MenuFocus& Focus() { return m_focus; }

    // The game on the screen: the one played, shown on the selection screen or just left (the
    // finish menu); 0 on the logo. ShownGameTitle is its name, empty on the logo.
    int ShownGame() const;
    // A game is being played (not the logo, the selection or a menu after a game).
    bool IsPlaying() const;
    std::string ShownGameTitle() const;

    // The side menu shown last, or nullptr.
    UIElement* CurrentMenu() const { return currentMenu; }
    // The win picture as a template (placed at the origin when shown).
    const Object* WinTemplate() const { return m_winTemplate.get(); }

    float timeShowingGridEndAndContinue { 0.5f };
    float timeShowingGridWin { 3.5f };

    MenuStatus menuStatus { MenuStatus::None };
    SelectGameStatus selectGameStatus { SelectGameStatus::None };

    // The screen's elements, looked up in the UI tree (nullptr where a test runs without one).
    UIElement* currentScore { nullptr };
    UIElement* highScore { nullptr };
    UIElement* levelLabel { nullptr };
    UIElement* level { nullptr };
    UIElement* speedLabel { nullptr };
    UIElement* speed { nullptr };
    UIElement* statusGameLabel { nullptr };
    UIElement* statusGameValue { nullptr };
    UIElement* playerHealth { nullptr };
    UIElement* pauseImage { nullptr };
    UIElement* pauseNotification { nullptr };
    UIElement* audioImage { nullptr };
    UIElement* boyAnimator { nullptr };
    UIElement* shieldPanel { nullptr };
    UIElement* finishMenu { nullptr };
    UIElement* currentScoreFinishMenu { nullptr };
    UIElement* highScoreFinishMenu { nullptr };
    UIElement* rewardVideoPanel { nullptr };
    UIElement* rewardVideoCountDownText { nullptr };
    UIElement* blankBtn { nullptr };
    UIElement* exitMenu { nullptr };
    UIElement* settingMenu { nullptr };
    UIElement* feedbackMenu { nullptr };
    UIElement* notificationMenu { nullptr };
    UIElement* exitBtnLabel { nullptr };
    UIElement* rightBorderGrid { nullptr };
    UIElement* loaddingMenu { nullptr };
    TextOnOff* pauseBlinker { nullptr };

private:
    void FindElements(const UITree& tree);
    void ApplySavedSkin();
    void ShowSavedVibrationAndRotation();
    void LoadWinPicture();
    void StartSelectedGame();
    void LeaveLogoForSelection();
    // The level, speed, next and prev buttons: on the selection screen a click, the change and the
    // panel shown anew; on the logo each of them leaves it for the selection instead.
    void ChangeSelection(void (*change)());
    void SetBoyAction(bool action);

    Routine BoyActionProcess();
    Routine UpgradeLevelNotificationProcess();
    Routine UpgradeSpeedNotificationProcess();
    Routine NotificationProcess(UIElement* label, UIElement* value, std::string risenCaption, std::string caption);
    void BeginRiseAndSink();
    void MoveSheetOneRow(int move);
    float RiseAndSinkStepTime() const;
    void BeginDotByDotFill();
    void LightSheetDot(std::size_t index);
    void EndSheetAnimation();
    Routine ShowGridEndAndContinueProcess();
    Routine ShowGridEndAndGameOverProcess();
    Routine ShowGridWinProcess();
    Routine ShowRewardVideoPanelProcess();
    bool RewardOfferLapsed();
    Routine EnableRightBorderGridProcess();

    UIElement* currentMenu { nullptr };
    MenuFocus m_focus;
    // The window lost focus during an animation (whose cover hides start/pause): the game pauses
    // once the cover goes, unless the player came back before.
    bool m_pauseWhenUncovered { false };
    std::unique_ptr<Object> m_winTemplate;
    // The game a continue offer was made to.
    // The game whose game-over fill runs; the finish menu waits for its end.
    ObjectHandle<GameManagerBase> m_finishingGame;
    ObjectHandle<GameManagerBase> m_rewardOfferGame;
};

} // namespace pixelora
