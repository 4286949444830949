/*
 * Checks that the game's skins recolour a small casing completely and that faulty skin data is
 * refused with a message naming the problem. Each test builds a CasingSkin from JSON, and those
 * that dress a casing load the small layout into a UITree, pick a skin with SkinOrBlue and hand it
 * to Apply. ExpectDressedAs then reads colours and picture names back from the tree. Faults inside
 * the JSON surface at construction, while a target the layout lacks surfaces in Apply, which is
 * the first step to see both.
 */
#include "SettingsTestSupport.h"

#include <gtest/gtest.h>

namespace pixelora::settingstest {
namespace {

constexpr UIColor black { 0, 0, 0 };
constexpr UIColor white { 255, 255, 255 };
constexpr UIColor printBlue { 42, 67, 165 };

// One row of expectations. The name ends each picture name, and control and setting are the colour
// words that go in the middle of the button picture names.
struct Dressed {
    std::string name;
    UIColor title;
    UIColor prints;
    std::string control;
    std::string setting;
};

void ExpectDressedAs(const UITree& tree, const Dressed& skin)
{
    SCOPED_TRACE(skin.name);
    EXPECT_EQ(tree.Get("titleGame").Color(), skin.title);
    EXPECT_EQ(tree.Get("navigationImage").Color(), skin.prints);
    EXPECT_EQ(tree.Get("startCaption").Color(), skin.prints);
    EXPECT_EQ(tree.Get("casingCenterImage").Picture(), "Casing_Center_" + skin.name);
    EXPECT_EQ(tree.Get("casingLeftImage").Picture(), "Casing_Left_" + skin.name);
    EXPECT_EQ(tree.Get("casingRightImage").Picture(), "Casing_Right_" + skin.name);
    // Both plates share a single picture, so left and right must end up with the same name.
    EXPECT_EQ(tree.Get("casingLeftLabelImage").Picture(), "Casing_Left_Right_Label_" + skin.name);
    EXPECT_EQ(tree.Get("casingRightLabelImage").Picture(), "Casing_Left_Right_Label_" + skin.name);
    for (const char* control : { "up", "fire" }) {
        // For Yellow, whose control colour is Blue, this expects ControlBtnNormalBlue_Yellow, and
        // ControlBtnPressedBlue_Yellow for the pressed state.
        EXPECT_EQ(tree.FindButton(control)->Picture(), "ControlBtnNormal" + skin.control + "_" + skin.name);
        EXPECT_EQ(tree.FindButton(control)->PressedPicture(), "ControlBtnPressed" + skin.control + "_" + skin.name);
    }
    for (const char* setting : { "start", "level" })
        EXPECT_EQ(tree.FindButton(setting)->Picture(), "SettingBtnNormal" + skin.setting + "_" + skin.name);
}

CasingSkin SmallCasingSkins() { return CasingSkin(DataReader("skins", SkinsForSmallCasing())); }

TEST(CasingSkinTest, EachSkinDressesEveryMemberInItsColours)
{
    const CasingSkin skins = SmallCasingSkins();
    // Fatal on purpose: the table below has one row for each of the eleven numbers, so it means
    // nothing for another count.
    ASSERT_EQ(skins.Skins().size(), 11u);
    const std::vector<std::pair<int, Dressed>> table {
        { 1, { "Yellow", black, black, "Blue", "Green" } },
        { 2, { "Pink", printBlue, black, "Yellow", "Green" } },
        { 3, { "Black", printBlue, white, "Yellow", "Green" } },
        { 4, { "Blue", black, black, "Yellow", "Green" } },
        { 5, { "Green", black, black, "Yellow", "Blue" } },
        { 6, { "Red", white, white, "Yellow", "Yellow" } },
        { 7, { "Purple", white, white, "Yellow", "Yellow" } },
        { 8, { "Orange", white, white, "Yellow", "Yellow" } },
        { 9, { "Blue2", white, white, "Yellow", "Yellow" } },
        { 10, { "Green2", white, white, "Yellow", "Yellow" } },
        { 11, { "Silver", printBlue, black, "Yellow", "Yellow" } },
    };
    UITree tree;
    LoadSmallCasing(tree);
    for (const auto& [number, dressed] : table) {
        // All skins go onto the same tree in turn, so an element that Apply left out would still
        // carry the picture of the skin before it.
        skins.Apply(skins.SkinOrBlue(number), tree);
        ExpectDressedAs(tree, dressed);
        EXPECT_EQ(CasingSkin::SelectOperation(skins.SkinOrBlue(number)), "Select" + dressed.name + "Skin");
    }
    // The panel text that shares its name with the level button is no setting button.
    const UIElement& levelText = tree.Get("level");
    // Get finds the text under this shared name and FindButton finds the button, so an empty
    // picture here proves that Apply dressed the right one.
    EXPECT_EQ(levelText.Kind(), UIKind::Label);
    EXPECT_TRUE(levelText.Picture().empty());
}

TEST(CasingSkinTest, SavedSkinsZeroFourAndUnknownNumbersAreBlue)
{
    const CasingSkin skins = SmallCasingSkins();
    // Covers the number Blue itself has, a value below the first skin, one above the last, and a
    // negative one.
    for (const int saved : { 0, 4, 12, -1 }) {
        SCOPED_TRACE(saved);
        UITree tree;
        LoadSmallCasing(tree);
        // Purple goes on first because the layout's casing pictures start out blue; without it, an
        // Apply that did nothing could pass some of the checks.
        skins.Apply(skins.SkinOrBlue(7), tree);
        skins.Apply(skins.SkinOrBlue(saved), tree);
        ExpectDressedAs(tree, { "Blue", black, black, "Yellow", "Green" });
    }
}

TEST(CasingSkinTest, MalformedSkinFilesStopTheStartNamingTheProblem)
{
    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas below capture nothing. Each one
        // breaks a single thing, so the message can be tied to that fault.
        void (*damage)(nlohmann::json&);
        const char* message;
    };
    const std::vector<Case> cases {
        { "ten skins", [](nlohmann::json& skins) { skins["skins"].erase(10); }, "eleven" },
        { "a number twice", [](nlohmann::json& skins) { skins["skins"][1]["number"] = 1; }, "number" },
        { "a name twice", [](nlohmann::json& skins) { skins["skins"][1]["name"] = "Yellow"; }, "name" },
        { "a name with a space", [](nlohmann::json& skins) { skins["skins"][1]["name"] = "Hot Pink"; }, "name" },
        { "an unknown button colour", [](nlohmann::json& skins) { skins["skins"][0]["controlButton"] = "Mauve"; },
            "controlButton" },
        { "a colour out of range", [](nlohmann::json& skins) { skins["skins"][0]["title"] = { 0, 0, 256 }; }, "title" },
        { "a casing without its colour", [](nlohmann::json& skins) { skins["skins"][0].erase("casing"); }, "casing" },
        { "no target list", [](nlohmann::json& skins) { skins["targets"].erase("listTextButton"); }, "listTextButton" },
        { "blue is no skin", [](nlohmann::json& skins) { skins["blueSkin"] = 12; }, "blueSkin" },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Every case starts from a fresh copy, so damage from one case cannot cause the error
        // expected in the next.
        nlohmann::json skins = SkinsForSmallCasing();
        test.damage(skins);
        try {
            CasingSkin { DataReader("screen/skins.json", skins) };
            ADD_FAILURE() << "accepted";
        } catch (const DataError& error) {
            const std::string message = error.what();
            // The message must name the source given to the DataReader as well as the faulty
            // field, so that a maintainer can find both.
            EXPECT_NE(message.find("screen/skins.json"), std::string::npos) << message;
            EXPECT_NE(message.find(test.message), std::string::npos) << message;
        }
    }
}

TEST(CasingSkinTest, ATargetMissingFromTheLayoutIsNamed)
{
    nlohmann::json document = SkinsForSmallCasing();
    document["targets"]["listNormalButtonSetting"] = { "start", "turbo" };
    // Construction succeeds with the unknown name, because no layout is involved yet.
    const CasingSkin skins { DataReader("skins", document) };
    UITree tree;
    LoadSmallCasing(tree);
    try {
        skins.Apply(skins.SkinOrBlue(2), tree);
        ADD_FAILURE() << "applied";
    } catch (const DataError& error) {
        EXPECT_NE(std::string(error.what()).find("\"turbo\""), std::string::npos) << error.what();
    }
}

} // namespace
} // namespace pixelora::settingstest
