/*
 * Reads the console's casing skins from a JSON document and dresses a UI tree in one of them.
 * Construction does all the reading: first the skins, which are checked against each other and
 * sorted by number, then the names of the elements to dress. Afterwards a saved number goes
 * through SkinOrBlue to get a Skin, and Apply writes that skin's colours and picture names into
 * the tree. Apply changes only the tree, so skins can be switched again and again from the same
 * object.
 */
#include "screen/CasingSkin.h"

#include "data/DataReader.h"
#include "data/SetupData.h"
#include "screen/UITree.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace pixelora {

namespace {

// The failure texts in ReadSkins spell this count out as "11" and "eleven", so they must change
// with it.
constexpr int skinCount { 11 };

// Names become picture and operation names, so they stay plain words.
bool IsPlainName(const std::string& name)
{
    // all_of is true for an empty string, hence the separate test. The unsigned char parameter
    // matters because isalnum is undefined for negative char values. "Pink2" passes; "Light_Pink"
    // does not, because of the underscore.
    return !name.empty()
        && std::all_of(name.begin(), name.end(), [](unsigned char character) { return std::isalnum(character) != 0; });
}

} // namespace

CasingSkin::CasingSkin(const DataReader& skins)
{
    ReadSkins(skins);
    ReadTargets(skins.Child("targets"));
}

CasingSkin CasingSkin::Read(const SetupData& data)
{
    return CasingSkin(DataReader(std::string(skinsFile), data.Document(skinsFile)));
}

void CasingSkin::ReadSkins(const DataReader& skins)
{
    const DataReader buttonColors = skins.Child("buttonColors");
    std::set<int> numbers;
    std::set<std::string> names;
    for (const DataReader& entry : skins.Children("skins")) {
        Skin skin;
        skin.number = entry.IntInRange("number", 1, skinCount);
        skin.name = entry.String("name");
        skin.controlButton = entry.String("controlButton");
        skin.settingButton = entry.String("settingButton");
        skin.title = UITree::ReadColor(entry, "title");
        skin.prints = UITree::ReadColor(entry, "prints");
        UITree::ReadColor(entry, "casing");
        UITree::ReadColor(entry, "casingShade");
        // The range is tested first, so only numbers from 1 to 11 enter the set; a second 4 makes
        // insert return false and is reported.
        if (skin.number < 1 || skin.number > skinCount || !numbers.insert(skin.number).second)
            entry.Fail("number", "must be 1 to 11, each once");
        if (!IsPlainName(skin.name) || !names.insert(skin.name).second)
            entry.Fail("name", "must be a plain word, each once");
        // Each button colour is both a key in buttonColors and a part of picture names, so it must
        // exist there and be a plain word.
        for (const auto& [key, color] : { std::pair { "controlButton", skin.controlButton }, std::pair { "settingButton", skin.settingButton } }) {
            if (!buttonColors.Has(color) || !IsPlainName(color))
                entry.Fail(key, "\"" + color + "\" is not one of buttonColors");
            UITree::ReadColor(buttonColors, color);
        }
        m_skins.push_back(std::move(skin));
    }
    // Eleven entries with distinct numbers from 1 to 11 leave no gap, so this count completes the
    // check made for each entry.
    if (m_skins.size() != skinCount)
        skins.Fail("skins", "must list the eleven skins");
    std::sort(m_skins.begin(), m_skins.end(), [](const Skin& a, const Skin& b) { return a.number < b.number; });
    m_blueSkin = skins.IntInRange("blueSkin", 1, skinCount, m_blueSkin);
    if (!numbers.contains(m_blueSkin))
        skins.Fail("blueSkin", "must be the number of a skin");
}

void CasingSkin::ReadTargets(const DataReader& targets)
{
    // The member's present value is passed as the fallback, so the defaults in the header must
    // stay usable element names.
    titleGame = targets.String("titleGame", titleGame);
    navigationImage = targets.String("navigationImage", navigationImage);
    casingCenterImage = targets.String("casingCenterImage", casingCenterImage);
    casingLeftImage = targets.String("casingLeftImage", casingLeftImage);
    casingRightImage = targets.String("casingRightImage", casingRightImage);
    casingLeftLabelImage = targets.String("casingLeftLabelImage", casingLeftLabelImage);
    casingRightLabelImage = targets.String("casingRightLabelImage", casingRightLabelImage);
    listNormalButtonControl = targets.Strings("listNormalButtonControl");
    listPressedButtonControl = targets.Strings("listPressedButtonControl");
    listNormalButtonSetting = targets.Strings("listNormalButtonSetting");
    listTextButton = targets.Strings("listTextButton");
}

// The result refers into m_skins, so it must not outlive this object. An unknown number leads to
// one more search, for m_blueSkin; that ends only because ReadSkins requires this number to be in
// the list.
const CasingSkin::Skin& CasingSkin::SkinOrBlue(int number) const
{
    const auto found = std::find_if(m_skins.begin(), m_skins.end(), [number](const Skin& skin) { return skin.number == number; });
    if (found != m_skins.end())
        return *found;
    return SkinOrBlue(m_blueSkin);
}

void CasingSkin::Apply(const Skin& skin, UITree& tree) const
{
    tree.Get(titleGame).SetColor(skin.title);
    tree.Get(navigationImage).SetColor(skin.prints);
    for (const auto& name : listTextButton)
        tree.Get(name).SetColor(skin.prints);

    tree.Get(casingCenterImage).SetPicture(CasingCenterPicture(skin));
    tree.Get(casingLeftImage).SetPicture(CasingLeftPicture(skin));
    tree.Get(casingRightImage).SetPicture(CasingRightPicture(skin));
    tree.Get(casingLeftLabelImage).SetPicture(LabelPicture(skin));
    tree.Get(casingRightLabelImage).SetPicture(LabelPicture(skin));

    for (const auto& name : listNormalButtonControl)
        tree.ButtonOrElement(name).SetPicture(ControlNormalPicture(skin));
    for (const auto& name : listPressedButtonControl)
        tree.ButtonOrElement(name).SetPressedPicture(ControlPressedPicture(skin));
    // The setting buttons have one picture; pressed, they are drawn in the same one.
    for (const auto& name : listNormalButtonSetting) {
        UIElement& element = tree.ButtonOrElement(name);
        element.SetPicture(SettingNormalPicture(skin));
        // The list may name elements that are not buttons, and those get only the normal picture.
        if (element.Kind() == UIKind::Button)
            element.SetPressedPicture(SettingNormalPicture(skin));
    }
}

} // namespace pixelora
