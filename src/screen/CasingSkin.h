#pragma once

#include "screen/UIElement.h"

#include <string>
#include <string_view>
#include <vector>

namespace pixelora {

class DataReader;
class SetupData;
class UITree;

// The eleven casing skins and the step that dresses the console in one of them. Every colour,
// picture name and target list comes from screen/skins.json; the front end draws the pictures
// by the names made here.
class CasingSkin {
public:
    static constexpr std::string_view skinsFile { "screen/skins.json" };

    struct Skin {
        int number { 0 };
        // "Pink": the pictures end in it and the operations are SelectPinkSkin / ChangeToPinkSkin.
        std::string name;
        std::string controlButton;
        std::string settingButton;
        UIColor title {};
        UIColor prints {};
    };

    explicit CasingSkin(const DataReader& skins);
    static CasingSkin Read(const SetupData& data);

    const std::vector<Skin>& Skins() const { return m_skins; }
    // The skin of a saved number; 0, 4 and anything unknown are the blue skin.
    const Skin& SkinOrBlue(int number) const;

    // Title print, other prints, the three casing parts, both label plates and the button pictures.
    void Apply(const Skin& skin, UITree& tree) const;

    static std::string SelectOperation(const Skin& skin) { return "Select" + skin.name + "Skin"; }
    static std::string ApplyOperation(const Skin& skin) { return "ChangeTo" + skin.name + "Skin"; }

    static std::string CasingCenterPicture(const Skin& skin) { return "Casing_Center_" + skin.name; }
    static std::string CasingLeftPicture(const Skin& skin) { return "Casing_Left_" + skin.name; }
    static std::string CasingRightPicture(const Skin& skin) { return "Casing_Right_" + skin.name; }
    static std::string LabelPicture(const Skin& skin) { return "Casing_Left_Right_Label_" + skin.name; }
    static std::string ControlNormalPicture(const Skin& skin) { return "ControlBtnNormal" + skin.controlButton + "_" + skin.name; }
    static std::string ControlPressedPicture(const Skin& skin) { return "ControlBtnPressed" + skin.controlButton + "_" + skin.name; }
    static std::string SettingNormalPicture(const Skin& skin) { return "SettingBtnNormal" + skin.settingButton + "_" + skin.name; }

    // The skin members of the screen, by element name.
    std::string titleGame { "titleGame" };
    std::string navigationImage { "navigationImage" };
    std::string casingCenterImage { "casingCenterImage" };
    std::string casingLeftImage { "casingLeftImage" };
    std::string casingRightImage { "casingRightImage" };
    std::string casingLeftLabelImage { "casingLeftLabelImage" };
    std::string casingRightLabelImage { "casingRightLabelImage" };
    std::vector<std::string> listNormalButtonControl;
    std::vector<std::string> listPressedButtonControl;
    std::vector<std::string> listNormalButtonSetting;
    std::vector<std::string> listTextButton;

private:
    void ReadSkins(const DataReader& skins);
    void ReadTargets(const DataReader& targets);

    std::vector<Skin> m_skins;
    int m_blueSkin { 4 };
};

} // namespace pixelora
