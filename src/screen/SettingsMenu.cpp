/*
 * Carries out the settings menu's operations: each change goes into the saved values of
 * SaveManager, and the affected row or skin is then redrawn. The vibration state is not stored as
 * such but worked out from a saved on/off value and a saved duration, so display and cycling both
 * start from SavedVibrationState. Elements are looked up by name in the shared tree at every use.
 */
#include "screen/SettingsMenu.h"

#include "audio/EasyVibro.h"
#include "core/GameManager.h"
#include "core/World.h"
#include "data/DataReader.h"
#include "data/SetupData.h"
#include "save/SaveManager.h"
#include "screen/ResolutionLayout.h"
#include "screen/SideMenuLinks.h"
#include "screen/UITree.h"

#include <array>
#include <string_view>

namespace pixelora {

SettingsMenu::SettingsMenu(UITree& tree, CasingSkin skins)
    : Object("SettingsMenu")
    , m_tree(tree)
    , m_skins(std::move(skins))
{
}

void SettingsMenu::CreateScreenSettings(World& world, UITree& tree, const SetupData& data)
{
    world.Create<SettingsMenu>(tree, CasingSkin::Read(data))->BindOperations(tree);
    world.Create<SideMenuLinks>(tree)->BindOperations(tree);
    world.Create<ResolutionLayout>(
        tree, DataReader(std::string(ResolutionLayout::resolutionFile), data.Document(ResolutionLayout::resolutionFile)));
}

void SettingsMenu::BindOperations(UITree& tree)
{
    for (const CasingSkin::Skin& skin : m_skins.Skins()) {
        // The actions run long after this loop, so they capture a copy of the number instead of
        // the loop's skin reference.
        const int number = skin.number;
        tree.Bind(CasingSkin::SelectOperation(skin), [this, number] { SelectSkin(number); });
        tree.Bind(CasingSkin::ApplyOperation(skin), [this, number] { ChangeToSkin(number); });
    }
    tree.Bind("ChangeVibrationState", [this] { ChangeVibrationState(); });
    tree.Bind("ChangeRotateBrickState", [this] { ChangeRotateBrickState(); });
}

void SettingsMenu::SelectSkin(int number)
{
    SaveManager::skin = number;
    ChangeToSkin(number);
}

void SettingsMenu::ChangeToSkin(int number) { m_skins.Apply(m_skins.SkinOrBlue(number), m_tree); }

SettingsMenu::VibrationState SettingsMenu::SavedVibrationState()
{
    if (SaveManager::vibration != 1)
        return VibrationState::Off;
    if (SaveManager::vibrateDuration == 1)
        return VibrationState::Light;
    if (SaveManager::vibrateDuration == 25)
        return VibrationState::Medium;
    // Any duration other than 1 and 25 counts as heavy, the 35 written by ChangeVibrationState
    // included.
    return VibrationState::Heavy;
}

void SettingsMenu::ShowVibrationCaption(VibrationState state)
{
    static constexpr std::array<std::string_view, 4> captions { "Vibration\nOFF", "Vibration\nLight",
        "Vibration\nMedium", "Vibration\nHeavy" };
    // The enumerator's value is the index, so captions and enumerators must keep the same order:
    // Medium is 2 and picks "Vibration\nMedium".
    m_tree.Get(vibrateStatus).SetText(std::string(captions[static_cast<std::size_t>(state)]));
}

void SettingsMenu::ShowSavedSettings()
{
    // Off is how the layout draws the vibration row already.
    if (const VibrationState saved = SavedVibrationState(); saved != VibrationState::Off) {
        ShowVibrationCaption(saved);
        m_tree.Get(vibrationImage).SetAlpha(1.0f);
    }
    ShowRotation();
}

void SettingsMenu::ChangeVibrationState()
{
    switch (SavedVibrationState()) {
    case VibrationState::Off:
        SaveManager::vibration = 1;
        SaveManager::vibrateDuration = 1;
        ShowVibrationCaption(VibrationState::Light);
        m_tree.Get(vibrationImage).SetAlpha(1.0f);
        break;
    case VibrationState::Light:
        // Vibration is already 1 in this state, so the duration alone moves the choice on, from 1
        // to 25 here and from 25 to 35 below.
        SaveManager::vibrateDuration = 25;
        ShowVibrationCaption(VibrationState::Medium);
        break;
    case VibrationState::Medium:
        SaveManager::vibrateDuration = 35;
        ShowVibrationCaption(VibrationState::Heavy);
        break;
    case VibrationState::Heavy:
        // The strength is kept for the next time vibration is switched on.
        SaveManager::vibration = 0;
        ShowVibrationCaption(VibrationState::Off);
        m_tree.Get(vibrationImage).SetAlpha(vibrationOffOpacity);
        // Returns early to pass by the closing Vibrate call, as vibration has just been switched
        // off.
        return;
    }
    // The player feels the new strength.
    EasyVibro::Instance().Vibrate();
}

void SettingsMenu::ShowRotation()
{
    if (SaveManager::brickRotate == 90) {
        m_tree.Get(rotateBrickImage).SetPicture(counterClockwise);
        m_tree.Get(rotateBrickText).SetText("Counter\nClockwise");
    } else {
        m_tree.Get(rotateBrickImage).SetPicture(clockwise);
        m_tree.Get(rotateBrickText).SetText("Clockwise\n");
    }
}

void SettingsMenu::ChangeRotateBrickState()
{
    // A falling piece reads the direction as it turns, so it cannot change under a running puzzle.
    if (IsBrickPuzzleGame(GameManager::Instance().playGameStatus)) {
        // Presses while the alert is up start no second routine; with two running, the earlier one
        // would hide the alert before the later one's time was over.
        if (!m_tree.Get(warningChangeRotateBrickAlert).ShownSelf())
            StartRoutine(ShowWarningChangeRotateBrickAlert());
        return;
    }
    // Anything but 90 turns into 90, in step with ShowRotation, which shows anything but 90 as
    // clockwise: -90 becomes 90, and 90 becomes -90.
    SaveManager::brickRotate = SaveManager::brickRotate == 90 ? -90 : 90;
    ShowRotation();
}

Routine SettingsMenu::ShowWarningChangeRotateBrickAlert()
{
    m_tree.Get(warningChangeRotateBrickAlert).Show();
    // The element is looked up again after the wait, so no reference to it has to survive the
    // pause.
    co_await WaitSeconds(timeShowingWarning);
    m_tree.Get(warningChangeRotateBrickAlert).Hide();
}

} // namespace pixelora
