/*
 * Fits the console's casing to the shape of the display. The constructor records the designed
 * rectangle of each element it may move, and every layout first restores these and then works out
 * the new places. Displays at least as wide in shape as the reference keep the design; narrower
 * ones get slimmer sides, smaller label plates and shifted buttons. Below the narrowest layout
 * width the parts stop changing and the layout grows taller. The results for the canvas and camera
 * go to Platform, and a change of display size starts the work again.
 */
#include "screen/ResolutionLayout.h"

#include "data/DataReader.h"
#include "platform/Platform.h"
#include "screen/UITree.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

namespace pixelora {

ResolutionLayout::ResolutionLayout(UITree& tree, const DataReader& setup)
    : Object("ResolutionLayout")
    , m_tree(tree)
{
    EnableUpdate();
    designedWidthHeightWeighting = setup.FloatInRange("widthHeightWeighting", 0.0f, 1.0f, designedWidthHeightWeighting);
    casingCenterImage = setup.String("casingCenterImage", casingCenterImage);
    casingLeftImage = setup.String("casingLeftImage", casingLeftImage);
    casingRightImage = setup.String("casingRightImage", casingRightImage);
    casingLeftLabelImage = setup.String("casingLeftLabelImage", casingLeftLabelImage);
    casingRightLabelImage = setup.String("casingRightLabelImage", casingRightLabelImage);
    listControlButtonsLeft = setup.Strings("listControlButtonsLeft");
    listControlButtonsRight = setup.Strings("listControlButtonsRight");
    // An empty name means there is no figure: m_figure.element then stays null, and the steps that
    // use it pass over it.
    casingFigure = setup.String("casingFigure", "");

    auto designed = [this](const std::string& name) {
        UIElement& element = m_tree.Get(name);
        // The rectangle is copied now, so the tree must still hold its designed layout when this
        // object is constructed.
        return Placed { &element, element.Rect() };
    };
    m_center = designed(casingCenterImage);
    m_left = designed(casingLeftImage);
    m_right = designed(casingRightImage);
    m_leftLabel = designed(casingLeftLabelImage);
    m_rightLabel = designed(casingRightLabelImage);
    if (!casingFigure.empty())
        m_figure = designed(casingFigure);
    // Each element moves once: not listed twice, nor listed beside a panel that holds it.
    std::set<const UIElement*> moved;
    for (auto [names, groups, key] : { std::tuple { &listControlButtonsLeft, &m_leftGroups, "listControlButtonsLeft" },
             std::tuple { &listControlButtonsRight, &m_rightGroups, "listControlButtonsRight" } }) {
        for (const auto& name : *names) {
            groups->push_back(Group(name));
            for (const Placed& placed : groups->back()) {
                // MoveGroup adds its offset once per entry, so an element in two groups would
                // shift by both. One set serves both lists: naming a panel and also a button
                // inside it fails in either order, as does naming one element on the left and on
                // the right.
                if (!moved.insert(placed.element).second)
                    setup.Fail(key, "\"" + placed.element->Name() + "\" would move twice");
            }
        }
    }
}

std::vector<ResolutionLayout::Placed> ResolutionLayout::Group(const std::string& name) const
{
    std::vector<Placed> group;
    // Walks down from the named element with an explicit stack, because MoveGroup shifts each
    // descendant by its own rectangle and not through its parent.
    std::vector<UIElement*> pending { &m_tree.ButtonOrElement(name) };
    while (!pending.empty()) {
        UIElement* element = pending.back();
        pending.pop_back();
        group.push_back({ element, element->Rect() });
        for (const auto& child : element->Children())
            pending.push_back(child.get());
    }
    return group;
}

void ResolutionLayout::Start() { UpdateResolution(); }

void ResolutionLayout::Update()
{
    const Platform& platform = Platform::Current();
    if (platform.displayWidth != m_laidOutWidth || platform.displayHeight != m_laidOutHeight)
        UpdateResolution();
}

std::uint64_t ResolutionLayout::FramesUntilUpdateActs() const
{
    // The front end sets the display's size between frames: looked at as it sleeps.
    const Platform& platform = Platform::Current();
    // The same test as in Update; the two must agree, or a resize could go unnoticed while the
    // frames are being skipped.
    const bool resized = platform.displayWidth != m_laidOutWidth || platform.displayHeight != m_laidOutHeight;
    return resized ? 1 : noFrameSoon;
}

void ResolutionLayout::UpdateResolution()
{
    Platform& platform = Platform::Current();
    const Outcome outcome = UpdateResolution(platform.displayWidth, platform.displayHeight);
    // Both values are written on every call, so those of a very narrow window do not linger once
    // it is widened.
    platform.layoutWidthHeightWeighting = outcome.widthHeightWeighting;
    platform.cameraVerticalScale = outcome.cameraVerticalScale;
}

float ResolutionLayout::LayoutWidthAt(float weighting, int displayWidth, int displayHeight) const
{
    // The scale from layout units to pixels mixes the width and height ratios logarithmically.
    const double widthRatio = std::log2(displayWidth / static_cast<double>(m_tree.ReferenceWidth()));
    const double heightRatio = std::log2(displayHeight / static_cast<double>(m_tree.ReferenceHeight()));
    // Weighting 0 gives the width ratio, 1 the height ratio, and values between blend their
    // logarithms. With ratios 1 and 4 and a weighting of 0.5, the logarithms 0 and 2 give 1, so
    // the scale is 2. Both display sizes must be positive, which UpdateResolution checks first.
    const double scale = std::exp2(widthRatio + (heightRatio - widthRatio) * weighting);
    return static_cast<float>(displayWidth / scale);
}

void ResolutionLayout::RestoreDesign()
{
    // Every call starts from the designed layout, so resizing back and forth never compounds.
    for (Placed* placed : { &m_center, &m_left, &m_right, &m_leftLabel, &m_rightLabel, &m_figure }) {
        if (placed->element != nullptr)
            placed->element->SetRect(placed->designed);
    }
    for (auto* groups : { &m_leftGroups, &m_rightGroups }) {
        for (auto& group : *groups) {
            for (const Placed& placed : group)
                placed.element->SetRect(placed.designed);
        }
    }
}

ResolutionLayout::Outcome ResolutionLayout::UpdateResolution(int displayWidth, int displayHeight)
{
    // Noted before any early return, so a size that needs no fitting, or an empty one, is not laid
    // out again in every frame.
    m_laidOutWidth = displayWidth;
    m_laidOutHeight = displayHeight;
    RestoreDesign();
    Outcome outcome;
    outcome.widthHeightWeighting = designedWidthHeightWeighting;
    // A display without area keeps the designed layout; going on would divide by zero and take the
    // logarithm of zero.
    if (displayWidth <= 0 || displayHeight <= 0)
        return outcome;
    const float referenceWidth = m_tree.ReferenceWidth();
    const float referenceHeight = m_tree.ReferenceHeight();
    const double aspect = displayWidth / static_cast<double>(displayHeight);
    const float designedLayoutWidth = LayoutWidthAt(designedWidthHeightWeighting, displayWidth, displayHeight);
    outcome.layoutWidth = designedLayoutWidth;
    outcome.layoutHeight = designedLayoutWidth * static_cast<float>(displayHeight) / static_cast<float>(displayWidth);

    // As wide as the reference or wider: the designed layout stands.
    if (aspect >= referenceWidth / static_cast<double>(referenceHeight))
        return outcome;

    // Narrower: t runs from 0 on the narrowest casing to 1 at the reference width.
    outcome.narrow = true;
    // Held at the narrowest width, so t reaches 0 there and the parts shrink no further on a still
    // narrower display.
    const float layoutWidth = std::max(designedLayoutWidth, narrowestLayoutWidth);
    outcome.t = std::clamp((layoutWidth - narrowestLayoutWidth) / (referenceWidth - narrowestLayoutWidth), 0.0f, 1.0f);

    // The side parts, the label plates and the button clusters follow t.
    FitCasingParts(layoutWidth);
    // Needs the right side already fitted, because it reads that part's current rectangle.
    FitFigure();
    outcome.labelScale = narrowestLabelScale + (1.0f - narrowestLabelScale) * outcome.t;
    ScaleLabelPlates(outcome.labelScale);
    // The shift grows as t falls: none at t = 1, three quarters at t = 0.25, all of it at t = 0.
    // The right groups below move the opposite way.
    for (auto& group : m_leftGroups)
        MoveGroup(group, leftButtonsShift * (1.0f - outcome.t));
    for (auto& group : m_rightGroups)
        MoveGroup(group, -rightButtonsShift * (1.0f - outcome.t));

    // Narrower still: the layout keeps its narrowest width and grows in height instead.
    if (designedLayoutWidth < narrowestLayoutWidth) {
        const double widthTerm = std::log10(displayWidth / static_cast<double>(referenceWidth));
        const double heightTerm = std::log10(displayHeight / static_cast<double>(referenceHeight));
        // Solves LayoutWidthAt for the weighting that yields exactly the narrowest width; the base
        // of the logarithm cancels out. If the reference is twice the narrowest width and the
        // height ratio is four times the width ratio, this is log 2 / log 4 = 0.5. The divisor is
        // not zero, as the display is narrower in shape than the reference here.
        outcome.widthHeightWeighting = static_cast<float>(
            (std::log10(displayWidth / static_cast<double>(narrowestLayoutWidth)) - widthTerm) / (heightTerm - widthTerm));
        // The new layout height over the reference height: a layout 1.2 times as tall as the
        // reference gives 1.2.
        outcome.cameraVerticalScale = static_cast<float>(
            (displayHeight / (displayWidth / static_cast<double>(narrowestLayoutWidth))) / referenceHeight);
        outcome.layoutWidth = narrowestLayoutWidth;
        outcome.layoutHeight = narrowestLayoutWidth * static_cast<float>(displayHeight) / static_cast<float>(displayWidth);
    }
    return outcome;
}

void ResolutionLayout::FitCasingParts(float layoutWidth)
{
    const float referenceWidth = m_tree.ReferenceWidth();
    // The centre keeps its width and the sides share the rest. With a reference of 100, a layout
    // of 80 and a centre of 40, each side is 20 wide and moves in by 10.
    const float sideWidth = (layoutWidth - m_center.designed.width) * 0.5f;
    // The layout is centred on the display, so each side loses half of the missing width.
    const float inset = (referenceWidth - layoutWidth) * 0.5f;

    UIRect left = m_left.designed;
    left.x += inset;
    left.width = sideWidth;
    m_left.element->SetRect(left);

    UIRect right = m_right.designed;
    // The outer edge is taken from the designed width, so it must be worked out before the width
    // is replaced; the part is then placed back from that edge.
    const float rightEdge = right.x + right.width - inset;
    right.width = sideWidth;
    right.x = rightEdge - sideWidth;
    m_right.element->SetRect(right);
}

void ResolutionLayout::FitFigure()
{
    if (m_figure.element == nullptr || m_right.designed.width <= 0.0f)
        return;
    const UIRect& side = m_right.element->Rect();
    // The figure shrinks with the side but never grows past its design. A side going from 40 to 30
    // gives 0.75, so a figure of 20 by 16 becomes 15 by 12, centred across the side at its
    // designed height.
    const float scale = std::min(1.0f, side.width / m_right.designed.width);
    const UIRect& designed = m_figure.designed;
    const float width = designed.width * scale;
    const float height = designed.height * scale;
    m_figure.element->SetRect({ side.CenterX() - width * 0.5f, designed.CenterY() - height * 0.5f, width, height });
}

void ResolutionLayout::ScaleLabelPlates(float labelScale)
{
    // Both plates take their size from the left one; the right plate's design supplies only its
    // centre.
    const float width = m_leftLabel.designed.width * labelScale;
    const float height = m_leftLabel.designed.height * labelScale;
    for (Placed* plate : { &m_leftLabel, &m_rightLabel }) {
        // Plates shrink about their centres.
        const UIRect& designed = plate->designed;
        plate->element->SetRect({ designed.CenterX() - width * 0.5f, designed.CenterY() - height * 0.5f, width, height });
    }
}

void ResolutionLayout::MoveGroup(std::vector<Placed>& group, float offset)
{
    for (const Placed& placed : group) {
        // Starts from the current rectangle, not the designed one, so offsets would add up without
        // the RestoreDesign at the start of each layout.
        UIRect rect = placed.element->Rect();
        rect.x += offset;
        placed.element->SetRect(rect);
    }
}

} // namespace pixelora
