#pragma once

#include "core/Object.h"
#include "core/Singleton.h"
#include "screen/CasingSkin.h"

#include <string>

namespace pixelora {

class SetupData;
class UITree;
class World;

// The settings menu's choices: the casing skin, the vibration strength and the rotation
// direction of the brick puzzle (locked while one runs). The screen controller opens the menu.
class SettingsMenu : public Object, public Singleton<SettingsMenu> {
public:
    // The tree must outlive this object.
    SettingsMenu(UITree& tree, CasingSkin skins);

    // Creates the settings menu, the side menus' links and the narrow-screen layout and binds
    // their buttons; before the screen controller applies the saved skin.
    static void CreateScreenSettings(World& world, UITree& tree, const SetupData& data);

    void BindOperations(UITree& tree);

    // The select operation of a skin's row: stores and applies it; the apply operation only applies.
    void SelectSkin(int number);
    void ChangeToSkin(int number);

    // The saved vibration strength (when on) and rotation direction, as the menu shows them.
    void ShowSavedSettings();

    void ChangeVibrationState();
    void ChangeRotateBrickState();

    // Element and picture names (set-up values).
    std::string vibrateStatus { "vibrateStatus" };
    std::string vibrationImage { "vibrationImage" };
    std::string rotateBrickImage { "rotateBrickImage" };
    std::string rotateBrickText { "rotateBrickText" };
    std::string warningChangeRotateBrickAlert { "warningChangeRotateBrickAlert" };
    std::string clockwise { "Clockwise" };
    std::string counterClockwise { "CounterClockwise" };
    float timeShowingWarning { 0.2f };
    float vibrationOffOpacity { 120.0f / 255.0f };

private:
    enum class VibrationState { Off, Light, Medium, Heavy };

    static VibrationState SavedVibrationState();
    void ShowVibrationCaption(VibrationState state);
    void ShowRotation();
    Routine ShowWarningChangeRotateBrickAlert();

    UITree& m_tree;
    CasingSkin m_skins;
};

} // namespace pixelora
