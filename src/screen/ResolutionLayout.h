#pragma once

#include "core/Object.h"
#include "core/Singleton.h"
#include "screen/UIElement.h"

#include <string>
#include <string_view>
#include <vector>

namespace pixelora {

class DataReader;
class UITree;

// Fits the casing to displays narrower than the reference layout: the casing's side parts
// shrink, the label plates get smaller and the button clusters move inwards, so every button
// stays reachable. Runs in the first frame and again whenever the display changes size.
class ResolutionLayout : public Object, public Singleton<ResolutionLayout> {
public:
    static constexpr std::string_view resolutionFile { "screen/resolution.json" };
    // The layout's width on the narrowest display the casing is drawn for (t = 0 there).
    static constexpr float narrowestLayoutWidth { 1245.405f };
    static constexpr float leftButtonsShift { 81.0f };
    static constexpr float rightButtonsShift { 51.5f };
    static constexpr float narrowestLabelScale { 0.8f };

    struct Outcome {
        // False: the display is at least as wide as the reference, the designed layout stands.
        bool narrow { false };
        float t { 1.0f };
        float labelScale { 1.0f };
        // Layout units visible across and down the display.
        float layoutWidth { 0.0f };
        float layoutHeight { 0.0f };
        // 0 fits the layout's width to the display, 1 its height.
        float widthHeightWeighting { 1.0f };
        float cameraVerticalScale { 1.0f };
    };

    // The tree must outlive this object; its elements' designed rectangles are kept here.
    ResolutionLayout(UITree& tree, const DataReader& setup);

    void Start() override;
    void Update() override;
    std::uint64_t FramesUntilUpdateActs() const override;

    // For the display size the platform reports; the outcome also goes to the platform.
    void UpdateResolution();
    Outcome UpdateResolution(int displayWidth, int displayHeight);

    // The weighting the layout is designed with (set-up value; 1: the height is kept).
    float designedWidthHeightWeighting { 1.0f };
    std::string casingCenterImage { "casingCenterImage" };
    std::string casingLeftImage { "casingLeftImage" };
    std::string casingRightImage { "casingRightImage" };
    std::string casingLeftLabelImage { "casingLeftLabelImage" };
    std::string casingRightLabelImage { "casingRightLabelImage" };
    std::vector<std::string> listControlButtonsLeft;
    std::vector<std::string> listControlButtonsRight;
    // The figure standing on the right casing part (optional): it shrinks with that part and
    // stays centred on it, so a narrow casing never cuts it off.
    std::string casingFigure;

private:
    struct Placed {
        UIElement* element { nullptr };
        UIRect designed {};
    };

    // An element with everything inside it: children carry rectangles of their own.
    std::vector<Placed> Group(const std::string& name) const;
    void RestoreDesign();
    float LayoutWidthAt(float weighting, int displayWidth, int displayHeight) const;
    void FitCasingParts(float layoutWidth);
    void ScaleLabelPlates(float labelScale);
    void FitFigure();
    static void MoveGroup(std::vector<Placed>& group, float offset);

    UITree& m_tree;
    Placed m_center;
    Placed m_left;
    Placed m_right;
    Placed m_leftLabel;
    Placed m_rightLabel;
    Placed m_figure;
    std::vector<std::vector<Placed>> m_leftGroups;
    std::vector<std::vector<Placed>> m_rightGroups;
    int m_laidOutWidth { 0 };
    int m_laidOutHeight { 0 };
};

} // namespace pixelora
