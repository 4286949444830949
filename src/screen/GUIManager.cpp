#include "screen/GUIManager.h"

#include "audio/AudioManager.h"
#include "audio/EasyVibro.h"
#include "core/GameManager.h"
#include "data/DataReader.h"
#include "data/DotArt.h"
#include "data/SetupData.h"
#include "platform/Platform.h"
#include "save/SaveManager.h"
#include "screen/IntroductionMenu.h"
#include "screen/ResolutionLayout.h"
#include "screen/SettingsMenu.h"
#include "screen/SideMenuLinks.h"
#include "screen/TextOnOff.h"
#include "screen/UITree.h"
#include "services/AdvertisingManager.h"

#include <array>

namespace pixelora {

namespace {

constexpr float fullAlpha { 1.0f };
constexpr int playerHealthIndicators { 4 };
constexpr int fillSheetRows { 20 };
constexpr int riseAndSinkSteps { 40 };
constexpr int rewardCountDownStart { 5 };

// The screen works without a UI tree too (the games' own tests), so every element may be missing.
void Show(UIElement* element)
{
    if (element != nullptr)
        element->Show();
}

void Hide(UIElement* element)
{
    if (element != nullptr)
        element->Hide();
}

void SetShown(UIElement* element, bool shown)
{
    if (element != nullptr)
        element->SetShown(shown);
}

bool IsShown(const UIElement* element) { return element != nullptr && element->IsShown(); }

void SetText(UIElement* element, std::string text)
{
    if (element != nullptr)
        element->SetText(std::move(text));
}

void SetAlpha(UIElement* element, float alpha)
{
    if (element != nullptr)
        element->SetAlpha(alpha);
}

std::string TextOf(const UIElement* element) { return element != nullptr ? element->Text() : std::string(); }

std::int32_t HighScoreOfGame(int game)
{
    const std::array<std::int32_t, gameCount> scores { SaveManager::highScoreTetris, SaveManager::highScoreTank,
        SaveManager::highScoreRacing, SaveManager::highScoreSnake, SaveManager::highScoreSupplementShooting,
        SaveManager::highScoreShootingPlayers, SaveManager::highScoreBrickBreaker, SaveManager::highScoreFrog,
        SaveManager::highScoreMatchThree, SaveManager::highScoreTetrisTwo, SaveManager::highScoreTetrisThree,
        SaveManager::highScoreTetrisFour, SaveManager::highScoreTetrisFive, SaveManager::highScoreTetrisSix,
        SaveManager::highScoreRacingTwo, SaveManager::highScorePingPong, SaveManager::highScoreRacingThree,
        SaveManager::highScoreSnakeTwo, SaveManager::highScoreTetrisSeven };
    return scores[static_cast<std::size_t>(game - 1)];
}

Object* FillSheet() { return World::Current().fillSheet.Get(); }

bool GameRuns() { return GameManager::Instance().playGameStatus != PlayGameStatus::None; }

} // namespace

GUIManager::GUIManager()
    : Object("GUIManager")
{
    EnableUpdate();
    pauseBlinker = static_cast<TextOnOff*>(AddChild(std::make_unique<TextOnOff>()));
    if (const UITree* tree = UITree::CurrentOrNull())
        FindElements(*tree);
}

GUIManager::~GUIManager() = default;

void GUIManager::FindElements(const UITree& tree)
{
    currentScore = tree.Find("currentScore");
    highScore = tree.Find("highScore");
    levelLabel = tree.Find("levelLabel");
    speedLabel = tree.Find("speedLabel");
    statusGameLabel = tree.Find("statusGameLabel");
    statusGameValue = tree.Find("statusGameValue");
    playerHealth = tree.Find("playerHealth");
    pauseImage = tree.Find("pauseImage");
    pauseNotification = tree.Find("pauseNotification");
    audioImage = tree.Find("audioImage");
    boyAnimator = tree.Find("boyAnimator");
    shieldPanel = tree.Find("shieldPanel");
    finishMenu = tree.Find("finishMenu");
    currentScoreFinishMenu = tree.Find("currentScoreFinishMenu");
    highScoreFinishMenu = tree.Find("highScoreFinishMenu");
    rewardVideoPanel = tree.Find("rewardVideoPanel");
    rewardVideoCountDownText = tree.Find("rewardVideoCountDownText");
    blankBtn = tree.Find("blankBtn");
    exitMenu = tree.Find("exitMenu");
    settingMenu = tree.Find("settingMenu");
    feedbackMenu = tree.Find("feedbackMenu");
    notificationMenu = tree.Find("notificationMenu");
    exitBtnLabel = tree.Find("exitBtnLabel");
    rightBorderGrid = tree.Find("rightBorderGrid");
    loaddingMenu = tree.Find("loaddingMenu");
    // "level" and "speed" are also console buttons: the panel texts are the other elements.
    level = tree.Find("level");
    speed = tree.Find("speed");
    if (level != nullptr && level->Kind() == UIKind::Button)
        level = nullptr;
    if (speed != nullptr && speed->Kind() == UIKind::Button)
        speed = nullptr;
    pauseBlinker->text = pauseNotification;
}

void GUIManager::OnCreate()
{
    Platform::Current().requestedFrameRate = 60;
    Platform::Current().verticalSync = false;
    SaveManager::LoadFile();
    UpdateGUI();
    if (SaveManager::playCounts <= 15)
        ++SaveManager::playCounts;
    ApplySavedSkin();
    currentMenu = exitMenu;
    ShowSavedVibrationAndRotation();
    LoadWinPicture();
}

// Without the settings (the games' own tests) the casing keeps its layout's look, the blue skin.
void GUIManager::ApplySavedSkin()
{
    if (SettingsMenu* settings = SettingsMenu::InstanceIfAlive())
        settings->ChangeToSkin(SaveManager::skin);
}

void GUIManager::UpdateResolution()
{
    if (ResolutionLayout* layout = ResolutionLayout::InstanceIfAlive())
        layout->UpdateResolution();
}

void GUIManager::ShowNotificationMenu()
{
    if (SideMenuLinks* links = SideMenuLinks::InstanceIfAlive())
        links->ShowNotificationMenu();
}

void GUIManager::ShowSavedVibrationAndRotation()
{
    if (SettingsMenu* settings = SettingsMenu::InstanceIfAlive())
        settings->ShowSavedSettings();
}

void GUIManager::LoadWinPicture()
{
    const SetupData& data = SetupData::Current();
    const DataReader reader(std::string(winFile), data.Document(winFile));
    m_winTemplate = DotArt::Read(reader, "rows").MakeGroup("winPicture");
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
    FindElements(tree);
    m_focus.Attach(tree);
}

void GUIManager::Update()
{
    const Keyboard& keys = World::Current().Input();
    // A menu or card on top takes the keys (escape is its back); under an animation's cover
    // escape waits like the covered exit button, so no menu comes up over another screen.
    if (m_focus.Update(keys) == MenuFocus::Outcome::NoMenu && keys.GetKeyDown(Key::Escape))
        PressExitBtn();
    if (m_pauseWhenUncovered && !IsShown(shieldPanel)) {
        m_pauseWhenUncovered = false;
        if (GameRuns() && !World::Current().Clock().IsStopped())
            PauseGame();
    }
    // A continue offer whose game has just gone (escape during the offer) goes at once.
    if (IsShown(rewardVideoPanel))
        RewardOfferLapsed();
}

std::uint64_t GUIManager::FramesUntilUpdateActs() const
{
    // Keys come as queued input, which wakes the frames anyway; without them the handler acts only
    // when the menu on top changed, a pause waits for the cover to go or a continue offer is up.
    const bool acts = m_focus.WouldActWithoutKeys() || (m_pauseWhenUncovered && !IsShown(shieldPanel))
        || (IsShown(rewardVideoPanel) && !m_rewardOfferGame.IsAlive());
    return acts ? 1 : noFrameSoon;
}

bool GUIManager::IsPlaying() const { return menuStatus == MenuStatus::None && GameRuns(); }

int GUIManager::ShownGame() const
{
    const IntroductionMenu* introduction = IntroductionMenu::InstanceIfAlive();
    if (menuStatus == MenuStatus::ShowingLogo || introduction == nullptr)
        return 0;
    const GameManager* games = GameManager::InstanceIfAlive();
    int game = games != nullptr ? static_cast<int>(games->playGameStatus) : 0;
    if (game == 0)
        game = static_cast<int>(selectGameStatus);
    if (game == 0)
        game = introduction->IndexGame() + 1;
    return game >= 1 && game <= static_cast<int>(introduction->listGame.size()) ? game : 0;
}

std::string GUIManager::ShownGameTitle() const
{
    const int game = ShownGame();
    return game == 0 ? "" : IntroductionMenu::Instance().listGame[static_cast<std::size_t>(game - 1)]->title;
}

void GUIManager::OnApplicationPause(bool paused)
{
    SaveManager::SaveFile();
    m_pauseWhenUncovered = false;
    if (!paused || !GameRuns() || World::Current().Clock().IsStopped())
        return;
    if (IsShown(shieldPanel))
        m_pauseWhenUncovered = true;
    else
        PauseGame();
}

void GUIManager::OnApplicationQuit() { SaveManager::SaveFile(); }

// ---- Side panel ----

void GUIManager::UpdateScore(int newScore) { SetText(currentScore, std::to_string(newScore)); }

void GUIManager::UpdateGUI()
{
    UpdateHighScore();
    UpdateLevel();
    UpdateSpeed();
    UpdateAudio();
}

void GUIManager::UpdateHighScore()
{
    const int selected = static_cast<int>(selectGameStatus);
    const auto* games = GameManager::InstanceIfAlive();
    const int playing = games != nullptr ? static_cast<int>(games->playGameStatus) : 0;
    for (int game = 1; game <= gameCount; ++game) {
        if (selected == game || playing == game) {
            SetText(highScore, std::to_string(HighScoreOfGame(game)));
            return;
        }
    }
}

void GUIManager::UpdateLevel() { SetText(level, std::to_string(SaveManager::level)); }

void GUIManager::UpdateSpeed() { SetText(speed, std::to_string(SaveManager::speed)); }

void GUIManager::UpdateAudio() { SetAlpha(audioImage, SaveManager::audioEnabled == 1 ? fullAlpha : dimAlpha); }

void GUIManager::UpdateStatusGame(const std::string& newStatusLabel, const std::string& newStatusValue)
{
    SetText(statusGameLabel, newStatusLabel);
    SetText(statusGameValue, newStatusValue);
}

void GUIManager::ChangeStatePlayerHealth(bool state) { SetShown(playerHealth, state); }

void GUIManager::UpdatePlayerHealth(int newHealth)
{
    if (playerHealth == nullptr)
        return;
    const auto& indicators = playerHealth->Children();
    for (const auto& indicator : indicators)
        indicator->Hide();
    const int count = static_cast<int>(indicators.size());
    for (int index = playerHealthIndicators - newHealth; index < playerHealthIndicators; ++index) {
        if (index >= 0 && index < count)
            indicators[static_cast<std::size_t>(index)]->Show();
    }
}

void GUIManager::SetBoyAction(bool action)
{
    if (boyAnimator != nullptr)
        boyAnimator->SetPicture(action ? "FigureAction" : "Figure");
}

void GUIManager::BoyAction() { StartRoutine(BoyActionProcess()); }

Routine GUIManager::BoyActionProcess()
{
    SetBoyAction(true);
    co_await WaitSeconds(2.0f);
    SetBoyAction(false);
}

void GUIManager::UpgradeLevelNotification() { StartRoutine(UpgradeLevelNotificationProcess()); }

void GUIManager::UpgradeSpeedNotification() { StartRoutine(UpgradeSpeedNotificationProcess()); }

// The two notifications differ only in their texts.
Routine GUIManager::UpgradeLevelNotificationProcess() { return NotificationProcess(levelLabel, level, "Level up", "Level"); }

Routine GUIManager::UpgradeSpeedNotificationProcess() { return NotificationProcess(speedLabel, speed, "Speed up", "Speed"); }

Routine GUIManager::NotificationProcess(UIElement* label, UIElement* value, std::string risenCaption, std::string caption)
{
    SetText(label, risenCaption);
    for (int step = 0; step < 20; ++step) {
        const bool shown = step % 2 == 1;
        SetShown(label, shown);
        SetShown(value, shown);
        co_await WaitSeconds(0.1f);
    }
    SetText(label, caption);
}

// ---- Pause ----

void GUIManager::PauseGame()
{
    World::Current().Clock().SetTimeScale(0.0f);
    SetAlpha(pauseImage, fullAlpha);
    SetAlpha(pauseNotification, fullAlpha);
    pauseBlinker->SetOn(true);
}

void GUIManager::ResumeGame()
{
    World::Current().Clock().SetTimeScale(1.0f);
    SetAlpha(pauseImage, dimAlpha);
    SetAlpha(pauseNotification, dimAlpha);
    pauseBlinker->SetOn(false);
}

// ---- Buttons of the side panel and the selection screen ----

void GUIManager::StartSelectedGame()
{
    AudioManager::Instance().ClickButton();
    if (selectGameStatus != SelectGameStatus::None) {
        GameManager& games = GameManager::Instance();
        const auto game = static_cast<PlayGameStatus>(selectGameStatus);
        games.StartGameNumber(game);
        // A game that is not available yet starts nothing (the registry logs it): the selection
        // stays as it was instead of leaving a console with neither a game nor a menu.
        if (!games.IsStartable(game))
            return;
    }
    menuStatus = MenuStatus::None;
    selectGameStatus = SelectGameStatus::None;
    if (auto* introduction = IntroductionMenu::InstanceIfAlive())
        introduction->HideCurrentGame();
    SetText(exitBtnLabel, "EXIT\nMENU");
}

void GUIManager::LeaveLogoForSelection()
{
    AudioManager::Instance().ClickButton();
    menuStatus = MenuStatus::SelectingGame;
    IntroductionMenu::Instance().ShowFirstGame();
    UpdateGUI();
}

void GUIManager::PressStartPauseGame()
{
    switch (menuStatus) {
    case MenuStatus::SelectingGame:
        StartSelectedGame();
        break;
    case MenuStatus::ShowingLogo:
        LeaveLogoForSelection();
        break;
    case MenuStatus::None:
        if (GameRuns()) {
            AudioManager::Instance().ClickButton();
            if (World::Current().Clock().IsStopped())
                ResumeGame();
            else
                PauseGame();
        }
        break;
    }
    EasyVibro::Instance().Vibrate();
}

void GUIManager::ChangeSelection(void (*change)())
{
    if (menuStatus == MenuStatus::SelectingGame) {
        AudioManager::Instance().ClickButton();
        change();
        UpdateGUI();
    } else if (menuStatus == MenuStatus::ShowingLogo) {
        LeaveLogoForSelection();
    }
}

void GUIManager::PressLevelBtn()
{
    ChangeSelection([] {
        SaveManager::level = SaveManager::level >= 10 ? 1 : SaveManager::level + 1;
        SaveManager::ChangeGamesSetting();
    });
}

void GUIManager::PressSpeedBtn()
{
    ChangeSelection([] {
        SaveManager::speed = SaveManager::speed >= 10 ? 1 : SaveManager::speed + 1;
        SaveManager::ChangeGamesSetting();
    });
}

void GUIManager::PressAudioBtn()
{
    AudioManager::Instance().ChangeAudioState();
    UpdateGUI();
    EasyVibro::Instance().Vibrate();
}

void GUIManager::PressEnter()
{
    if (menuStatus == MenuStatus::SelectingGame)
        StartSelectedGame();
    else if (menuStatus == MenuStatus::ShowingLogo)
        LeaveLogoForSelection();
}

void GUIManager::PressNextGameBtn()
{
    ChangeSelection([] { IntroductionMenu::Instance().ShowNextGame(); });
}

void GUIManager::PressPrevGameBtn()
{
    ChangeSelection([] { IntroductionMenu::Instance().ShowPrevGame(); });
}

// The settings menu itself comes with the settings; the button already pauses and opens it.
void GUIManager::PressSettingBtn()
{
    if (GameRuns())
        PauseGame();
    AudioManager::Instance().ClickButton();
    if (settingMenu != nullptr)
        ShowSideMenu(*settingMenu);
    EasyVibro::Instance().Vibrate();
}

// ---- Side menus ----

void GUIManager::ShowSideMenu(UIElement& menu)
{
    Hide(currentMenu);
    menu.Show();
    currentMenu = &menu;
    Show(blankBtn);
}

void GUIManager::ShowExitMenu()
{
    if (exitMenu != nullptr)
        ShowSideMenu(*exitMenu);
}

void GUIManager::ShowFeedBackMenu()
{
    Hide(notificationMenu);
    if (feedbackMenu != nullptr)
        ShowSideMenu(*feedbackMenu);
}

// The finish menu stands inside the screen with no backdrop, as a handheld shows it: every
// casing button (exit opens the exit menu, sound, settings) still works while it is up.
void GUIManager::EnableFinishMenu()
{
    Hide(currentMenu);
    Hide(blankBtn);
    if (finishMenu != nullptr) {
        finishMenu->Show();
        currentMenu = finishMenu;
    }
    Show(rightBorderGrid);
}

void GUIManager::BackSelectGameMenu()
{
    AudioManager::Instance().ClickButton();
    Hide(currentMenu);
    Hide(blankBtn);
    if (GameRuns())
        return;
    menuStatus = MenuStatus::SelectingGame;
    IntroductionMenu::Instance().ShowCurrentGame();
    UpdateGUI();
    SetText(exitBtnLabel, "EXIT\nGAME");
}

void GUIManager::RePlay()
{
    Hide(finishMenu);
    Hide(blankBtn);
    menuStatus = MenuStatus::SelectingGame;
    // The game starts in this call, so its preview is made only where it cannot start and the
    // selection stays.
    IntroductionMenu& introduction = IntroductionMenu::Instance();
    introduction.SelectCurrentGame();
    if (selectGameStatus == SelectGameStatus::None
        || !GameManager::Instance().IsStartable(static_cast<PlayGameStatus>(selectGameStatus)))
        introduction.ShowCurrentGame();
    UpdateGUI();
    PressStartPauseGame();
}

void GUIManager::PressExitBtn()
{
    AudioManager::Instance().ClickButton();
    if (World::Current().Clock().IsStopped())
        ResumeGame();
    GameManager& games = GameManager::Instance();
    if (menuStatus == MenuStatus::None && games.playGameStatus != PlayGameStatus::None) {
        if (GameManagerBase* manager = games.CurrentManager())
            manager->FinishGame(0.0f);
        SetText(exitBtnLabel, "EXIT\nGAME");
        AdvertisingManager::Instance().ShowInterstitial(1);
    } else {
        ShowExitMenu();
    }
    EasyVibro::Instance().Vibrate();
}

// ---- Screen animations ----

void GUIManager::ShowGridEndAndContinue() { StartRoutine(ShowGridEndAndContinueProcess()); }

void GUIManager::ShowGridEndAndGameOver() { StartRoutine(ShowGridEndAndGameOverProcess()); }

// Rise and sink: the sheet starts below the screen, rises 20 rows and sinks 20, one row a step.
// (The steps are written out in each routine so that each takes exactly its 40 steps.)
void GUIManager::BeginRiseAndSink()
{
    Show(shieldPanel);
    if (Object* sheet = FillSheet()) {
        sheet->SetActive(true);
        sheet->SetLocalPosition({ 0.0f, -static_cast<float>(fillSheetRows) });
    }
}

void GUIManager::MoveSheetOneRow(int move)
{
    // The sheet belongs to the selection screen and may be gone at the very end of a run.
    if (Object* sheet = FillSheet())
        sheet->Translate({ 0.0f, move < fillSheetRows ? 1.0f : -1.0f });
}

float GUIManager::RiseAndSinkStepTime() const
{
    return timeShowingGridEndAndContinue / static_cast<float>(riseAndSinkSteps);
}

void GUIManager::EndSheetAnimation()
{
    if (Object* sheet = FillSheet())
        sheet->SetActive(false);
    Hide(shieldPanel);
}

Routine GUIManager::ShowGridEndAndContinueProcess()
{
    BeginRiseAndSink();
    for (int move = 0; move < riseAndSinkSteps; ++move) {
        MoveSheetOneRow(move);
        co_await WaitSeconds(RiseAndSinkStepTime());
    }
    EndSheetAnimation();
}

void GUIManager::BeginDotByDotFill()
{
    Object* sheet = FillSheet();
    if (sheet == nullptr)
        return;
    sheet->SetActive(true);
    for (const auto& dot : sheet->Children())
        dot->SetActive(false);
    sheet->SetLocalPosition({});
}

void GUIManager::LightSheetDot(std::size_t index)
{
    Object* sheet = FillSheet();
    if (sheet != nullptr && index < sheet->ChildCount())
        sheet->Child(index)->SetActive(true);
}

Routine GUIManager::ShowGridEndAndGameOverProcess()
{
    // The game this fill ends; a new one may have started by the time the fill is over.
    m_finishingGame = GameManager::Instance().currentGameManagerObj;
    AudioManager::Instance().GameOver();
    SetText(currentScoreFinishMenu, TextOf(currentScore));
    SetText(highScoreFinishMenu, TextOf(highScore));
    Show(shieldPanel);
    if (IsBrickPuzzleGame(GameManager::Instance().playGameStatus)) {
        BeginDotByDotFill();
        const std::size_t dots = FillSheet() != nullptr ? FillSheet()->ChildCount() : 0;
        for (std::size_t index = 0; index < dots; ++index) {
            LightSheetDot(index);
            co_await NextFrame();
        }
    } else {
        BeginRiseAndSink();
        for (int move = 0; move < riseAndSinkSteps; ++move) {
            MoveSheetOneRow(move);
            co_await WaitSeconds(RiseAndSinkStepTime());
        }
    }
    if (Object* sheet = FillSheet())
        sheet->SetActive(false);
    // The brick puzzle finishes a little after its fill (once the sheet is hidden); a finish menu
    // shown before that would let replay start a game that the old one's finish then removes.
    // The shield stays up meanwhile, so nothing can pause the game that is finishing.
    co_await WaitUntil([this] { return !m_finishingGame.IsAlive(); });
    EndSheetAnimation();
    // A game started meanwhile (not through this screen) keeps the console: no finish menu over it.
    if (!GameRuns())
        AdvertisingManager::Instance().ShowInterstitial(0);
}

void GUIManager::ShowGridWin() { StartRoutine(ShowGridWinProcess()); }

Routine GUIManager::ShowGridWinProcess()
{
    if (m_winTemplate == nullptr)
        co_return;
    const ObjectHandle<Object> picture = World::Current().Instantiate(*m_winTemplate, {}, this)->Handle();
    co_await WaitSeconds(timeShowingGridWin);
    World::Current().Destroy(picture);
}

void GUIManager::ShowRewardVideoPanel() { StartRoutine(ShowRewardVideoPanelProcess()); }

// The offer belongs to the game that made it: once that game has gone (escape during the offer),
// the panel goes too (the per-frame handler looks each frame), so its end cannot reach a game
// started meanwhile.
bool GUIManager::RewardOfferLapsed()
{
    if (m_rewardOfferGame.IsAlive())
        return false;
    Hide(rewardVideoPanel);
    return true;
}

Routine GUIManager::ShowRewardVideoPanelProcess()
{
    m_rewardOfferGame = GameManager::Instance().currentGameManagerObj;
    Show(shieldPanel);
    co_await WaitSeconds(1.0f);
    Hide(shieldPanel);
    if (RewardOfferLapsed())
        co_return;
    Show(rewardVideoPanel);
    for (int countDown = rewardCountDownStart; countDown > 0; --countDown) {
        SetText(rewardVideoCountDownText, std::to_string(countDown));
        co_await WaitSeconds(1.0f);
    }
    // The 0 stands only a moment before the offer lapses.
    SetText(rewardVideoCountDownText, "0");
    co_await WaitSeconds(0.2f);
    if (IsShown(rewardVideoPanel)) {
        Hide(rewardVideoPanel);
        GameManager::Instance().GameOver();
    }
}

void GUIManager::WatchRewardVideo()
{
    AudioManager::Instance().ClickButton();
    Hide(rewardVideoPanel);
    AdvertisingManager::Instance().ShowRewardBasedVideo();
}

void GUIManager::CancelRewardVideo()
{
    AudioManager::Instance().ClickButton();
    Hide(rewardVideoPanel);
    GameManager::Instance().GameOver();
}

void GUIManager::EnableRightBorderGrid() { StartRoutine(EnableRightBorderGridProcess()); }

Routine GUIManager::EnableRightBorderGridProcess()
{
    Show(loaddingMenu);
    Show(rightBorderGrid);
    co_await WaitSeconds(0.2f);
    Hide(loaddingMenu);
}

} // namespace pixelora
