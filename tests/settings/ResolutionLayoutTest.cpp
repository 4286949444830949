/*
 * Checks how the casing is squeezed onto displays narrower than the 1440 x 2560 design: the side
 * parts shrink, the label plates scale and the two control clusters move inwards. Most tests use
 * the small casing in a SettingsWorld and call UpdateResolution directly, or set the shared
 * Platform size and run a frame so that the layout reacts by itself. The last test runs a whole
 * Console on the game's own layout. Since the Platform object outlives a test, the display size
 * has to be put back afterwards.
 */
#include "SettingsTestSupport.h"

#include "console/Console.h"
#include "screen/ResolutionLayout.h"

#include <gtest/gtest.h>

namespace pixelora::settingstest {
namespace {

constexpr float tolerance { 0.001f };

nlohmann::json SmallCasingClusters()
{
    return nlohmann::json::parse(R"({ "listControlButtonsLeft": ["navigationImage", "up"], "listControlButtonsRight": ["fire"] })");
}

// Members are initialised in the order they are declared, so setting and clusters must stay above
// layout, which is built from both.
struct ResolutionLayoutTest : ::testing::Test {
    SettingsWorld setting;
    nlohmann::json clusters = SmallCasingClusters();
    // Owned by the world; the fixture only borrows the pointer, which is valid as long as setting
    // is.
    ResolutionLayout* layout { setting.world->Create<ResolutionLayout>(setting.tree, DataReader("resolution", clusters)) };

    void TearDown() override
    {
        // Later tests in the same process read the same Platform object, so the size returns to
        // the value of a freshly built one.
        Platform::Current().displayWidth = Platform {}.displayWidth;
        Platform::Current().displayHeight = Platform {}.displayHeight;
    }
    UIRect RectOf(const char* name) const
    {
        // Buttons are looked up first because a name may belong to both a button and a text; names
        // without a button fall back to Get.
        const UIElement* button = setting.tree.FindButton(name);
        return (button != nullptr ? *button : setting.tree.Get(name)).Rect();
    }
};

void ExpectRect(const UIRect& actual, const UIRect& expected, const char* name)
{
    SCOPED_TRACE(name);
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

TEST_F(ResolutionLayoutTest, WideDisplaysKeepTheDesignAndNarrowOnesGetTheNumbersOfEachStep)
{
    struct Display {
        int width;
        int height;
        bool narrow;
        // 1 keeps the full design and 0 is the narrowest layout. At 1080 x 2160 the width seen is
        // 2560 * 1080 / 2160 = 1280 units, and with a narrowest width of about 1245.405 this gives
        // (1280 - 1245.405) / (1440 - 1245.405) = 0.1778.
        float t;
        // Half the width the layout loses, the new width of a casing side, the clusters' moves.
        float inset;
        // The centre part stays put, so a side gives up exactly the inset: 200 - 80 = 120.
        float side;
        // Both moves grow with 1 - t, up to 81 on the left and 51.5 on the right. At t = 0.177779
        // the left move is 81 * 0.822221 = 66.6.
        float leftShift;
        float rightShift;
        // Runs from 0.8 at t = 0 to 1 at t = 1, so 0.8 + 0.2 * 0.177779 = 0.835556.
        float labelScale;
        float weighting;
        // Leaves 1 only for displays taller in proportion than 1440 x 2960. For 1080 x 2340 it is
        // (2340 / 1080) / (2960 / 1440) = 1.054054.
        float camera;
    };
    // Worked out by hand from the reference 1440 x 2560 and a 1040 wide centre part.
    const std::vector<Display> displays {
        { 1080, 1920, false, 1, 0, 200, 0, 0, 1, 1, 1 },
        { 1080, 2160, true, 0.177779f, 80, 120, 66.5999f, 42.3444f, 0.835556f, 1, 1 },
        { 1200, 1600, false, 1, 0, 200, 0, 0, 1, 1, 1 },
        { 1440, 2960, true, 0.000002f, 97.2973f, 102.7027f, 80.9998f, 51.4999f, 0.8f, 1, 1 },
        { 1080, 2340, true, 0, 97.2975f, 102.7025f, 81, 51.5f, 0.8f, 0.733890f, 1.054054f },
        { 1440, 2560, false, 1, 0, 200, 0, 0, 1, 1, 1 },
        { 720, 1600, true, 0, 97.2975f, 102.7025f, 81, 51.5f, 0.8f, 0.650623f, 1.081081f },
        { 1080, 2520, true, 0, 97.2975f, 102.7025f, 81, 51.5f, 0.8f, 0.533889f, 1.135135f },
        { 2560, 1440, false, 1, 0, 200, 0, 0, 1, 1, 1 },
    };
    // One layout goes through all of them in turn: no step may build on the one before.
    for (const Display& display : displays) {
        SCOPED_TRACE(std::to_string(display.width) + " x " + std::to_string(display.height));
        const ResolutionLayout::Outcome outcome = layout->UpdateResolution(display.width, display.height);
        EXPECT_EQ(outcome.narrow, display.narrow);
        EXPECT_NEAR(outcome.t, display.t, 1e-5f);
        EXPECT_NEAR(outcome.labelScale, display.labelScale, 1e-5f);
        EXPECT_NEAR(outcome.widthHeightWeighting, display.weighting, 1e-5f);
        EXPECT_NEAR(outcome.cameraVerticalScale, display.camera, 1e-5f);

        ExpectRect(RectOf("casingCenterImage"), { 200, 0, 1040, 2560 }, "centre");
        ExpectRect(RectOf("casingLeftImage"), { display.inset, 0, display.side, 2560 }, "left part");
        // The left edge of this part works out at 1240 for every row, for example 1440 - 80 - 120,
        // so it keeps touching the centre.
        ExpectRect(RectOf("casingRightImage"), { 1440 - display.inset - display.side, 0, display.side, 2560 }, "right part");
        const float plateWidth = 200 * display.labelScale;
        const float plateHeight = 60 * display.labelScale;
        // Plates scale about their own centre: at 0.8 the left one is 160 wide and starts at 330 -
        // 80 = 250 instead of 230.
        ExpectRect(RectOf("casingLeftLabelImage"), { 330 - plateWidth / 2, 115 - plateHeight / 2, plateWidth, plateHeight }, "left plate");
        ExpectRect(RectOf("casingRightLabelImage"), { 1110 - plateWidth / 2, 115 - plateHeight / 2, plateWidth, plateHeight }, "right plate");
        ExpectRect(RectOf("navigationImage"), { 100 + display.leftShift, 1790, 600, 600 }, "navigationImage");
        ExpectRect(RectOf("up"), { 305 + display.leftShift, 1805, 190, 190 }, "up");
        ExpectRect(RectOf("fire"), { 860 - display.rightShift, 1880, 400, 400 }, "fire");
        // The caption is a child of the fire button and is not in the cluster list, so it must
        // travel along with its parent.
        ExpectRect(RectOf("fireCaption"), { 860 - display.rightShift, 2290, 400, 60 }, "fire's caption");
        // This button belongs to neither cluster and keeps its designed place on every display.
        ExpectRect(RectOf("start"), { 170, 1260, 130, 130 }, "start stays");
    }
}

TEST_F(ResolutionLayoutTest, TheFirstFrameAndEverySizeChangeLayTheCasingOutForThePlatform)
{
    Platform& platform = Platform::Current();
    platform.displayWidth = 1080;
    platform.displayHeight = 2340;
    // Nobody calls UpdateResolution here; the layout has to read the size from Platform during its
    // own update.
    setting.RunFrames(1);
    EXPECT_NEAR(RectOf("up").x, 305 + 81, tolerance);
    EXPECT_NEAR(platform.layoutWidthHeightWeighting, 0.733890f, 1e-5f);
    EXPECT_NEAR(platform.cameraVerticalScale, 1.054054f, 1e-5f);

    platform.displayWidth = 1080;
    platform.displayHeight = 1920;
    setting.RunFrames(1);
    // Going back to a wide display must restore the designed position, not move the button back
    // from wherever the narrow step left it.
    EXPECT_NEAR(RectOf("up").x, 305, tolerance);
    EXPECT_FLOAT_EQ(platform.layoutWidthHeightWeighting, 1.0f);
    EXPECT_FLOAT_EQ(platform.cameraVerticalScale, 1.0f);
}

TEST_F(ResolutionLayoutTest, OnlyASizeNotLaidOutYetIsForeseenAsWork)
{
    Platform& platform = Platform::Current();
    setting.RunFrames(1);
    EXPECT_EQ(layout->FramesUntilUpdateActs(), Object::noFrameSoon);
    platform.displayHeight = 2340;
    // A changed size counts as work due in the very next frame, and once that frame has run the
    // answer returns to noFrameSoon.
    EXPECT_EQ(layout->FramesUntilUpdateActs(), 1u);
    setting.RunFrames(1);
    EXPECT_EQ(layout->FramesUntilUpdateActs(), Object::noFrameSoon);
}

TEST_F(ResolutionLayoutTest, AnEmptyDisplayKeepsTheDesign)
{
    // A height of zero gives no aspect ratio to work with, so the outcome has to be the untouched
    // design.
    const ResolutionLayout::Outcome outcome = layout->UpdateResolution(0, 0);
    EXPECT_FALSE(outcome.narrow);
    ExpectRect(RectOf("casingLeftImage"), { 0, 0, 200, 2560 }, "left part");
}

TEST(ResolutionLayoutSetupTest, AMissingOrTwiceMovedClusterIsNamed)
{
    struct Case {
        const char* left;
        const char* right;
        const char* named;
    };
    // The three cases are a name the layout lacks, a name listed twice, and a child listed beside
    // its parent, which would be shifted once with the parent and once for itself.
    for (const Case& test : { Case { R"(["up"])", R"(["fire", "turbo"])", "\"turbo\"" },
             Case { R"(["up", "up"])", R"(["fire"])", "\"up\" would move twice" },
             Case { R"(["up"])", R"(["fire", "fireCaption"])", "\"fireCaption\" would move twice" } }) {
        // Built anew for each case, because the faulty lists must be rejected while the component
        // is being created.
        SettingsWorld setting;
        nlohmann::json clusters = SmallCasingClusters();
        clusters["listControlButtonsLeft"] = nlohmann::json::parse(test.left);
        clusters["listControlButtonsRight"] = nlohmann::json::parse(test.right);
        try {
            setting.world->Create<ResolutionLayout>(setting.tree, DataReader("resolution", clusters));
            ADD_FAILURE() << "accepted " << test.named;
        } catch (const DataError& error) {
            EXPECT_NE(std::string(error.what()).find(test.named), std::string::npos) << error.what();
        }
    }
}

TEST(ResolutionLayoutGameTest, OnEveryNarrowDisplayTheCasingFillsItAndEveryButtonIsOnIt)
{
    const auto directory = TestDataDirectory("resolution");
    std::filesystem::create_directories(directory);
    for (const auto& [width, height] : std::vector<std::pair<int, int>> { { 1080, 2160 }, { 1440, 2960 }, { 1080, 2400 }, { 720, 1600 }, { 600, 1600 } }) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        // The size must be in place before the Console is built and runs its first frame, so that
        // this frame already lays out for it.
        Platform::Current() = Platform {};
        Platform::Current().displayWidth = width;
        Platform::Current().displayHeight = height;
        ConsoleOptions options;
        options.dataDirectory = directory;
        Console console(options);
        console.RunFrame();
        const UITree& tree = console.Ui();
        // The layout is centred on the display; this much of it is seen across.
        const float seen = std::min(1440.0f, ResolutionLayout::narrowestLayoutWidth
                + (1440.0f - ResolutionLayout::narrowestLayoutWidth)
                    * std::clamp((2560.0f * width / height - ResolutionLayout::narrowestLayoutWidth)
                            / (1440.0f - ResolutionLayout::narrowestLayoutWidth),
                        0.0f, 1.0f));
        // The hidden width is split evenly. 1080 x 2160 shows 1280 units, so the visible range is
        // 80 to 1360; 600 x 1600 would show 960, but the clamp holds it at the narrowest width.
        const float left = (1440.0f - seen) * 0.5f;
        const float right = 1440.0f - left;
        // Together these four checks follow one unbroken line: display edge, left part, centre,
        // right part, display edge, with neither gap nor overlap.
        EXPECT_NEAR(tree.Get("casingLeftImage").Rect().x, left, tolerance);
        EXPECT_NEAR(tree.Get("casingLeftImage").Rect().x + tree.Get("casingLeftImage").Rect().width,
            tree.Get("casingCenterImage").Rect().x, tolerance);
        EXPECT_NEAR(tree.Get("casingRightImage").Rect().x,
            tree.Get("casingCenterImage").Rect().x + tree.Get("casingCenterImage").Rect().width, tolerance);
        EXPECT_NEAR(tree.Get("casingRightImage").Rect().x + tree.Get("casingRightImage").Rect().width, right, tolerance);
        // Walks the whole tree, so a button added to the layout later is covered without a change
        // here.
        tree.ForEach([&](UIElement& element) {
            if (element.Kind() != UIKind::Button)
                return;
            EXPECT_GE(element.Rect().x, left - tolerance) << element.Name();
            EXPECT_LE(element.Rect().x + element.Rect().width, right + tolerance) << element.Name();
        });
    }
    Platform::Current() = Platform {};
    std::filesystem::remove_all(directory);
}

} // namespace
} // namespace pixelora::settingstest
