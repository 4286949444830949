#include "screen/MenuFocus.h"

#include "core/Keyboard.h"
#include "screen/UITree.h"

#include <cmath>
#include <limits>

namespace pixelora {

namespace {

// A choice counts as lying in a direction once its centre is this far along it.
constexpr float minimumStep { 1.0f };
// Sideways distance weighs more than distance along the direction, so a move keeps to its row
// or column where it can.
constexpr float acrossWeight { 2.0f };

bool InsideMenu(const UIElement& element)
{
    for (const UIElement* parent = element.Parent(); parent != nullptr; parent = parent->Parent()) {
        if (parent->IsMenu())
            return true;
    }
    return false;
}

bool IsCover(const UIElement& element)
{
    return element.Kind() == UIKind::Panel && element.BlocksPointer() && !element.IsMenu() && !InsideMenu(element);
}

// How far `to` lies along the direction from `from`, and how far beside it.
void Offsets(const UIElement& from, const UIElement& to, MenuFocus::Direction direction, float& along, float& across)
{
    const float dx = to.Rect().CenterX() - from.Rect().CenterX();
    const float dy = to.Rect().CenterY() - from.Rect().CenterY();
    switch (direction) {
    case MenuFocus::Direction::Left:
        along = -dx;
        across = std::fabs(dy);
        break;
    case MenuFocus::Direction::Right:
        along = dx;
        across = std::fabs(dy);
        break;
    case MenuFocus::Direction::Up:
        along = -dy;
        across = std::fabs(dx);
        break;
    case MenuFocus::Direction::Down:
        along = dy;
        across = std::fabs(dx);
        break;
    }
}

} // namespace

void MenuFocus::Attach(UITree& tree)
{
    Follow(nullptr);
    m_tree = &tree;
    m_layers.clear();
    m_topKnown = false;
    tree.ForEach([this](UIElement& element) {
        if (element.IsMenu() || IsCover(element))
            m_layers.push_back(&element);
    });
}

UIElement* MenuFocus::TopMenuOrCover() const
{
    const std::uint64_t changes = UIElement::ChangesOfAll();
    if (m_topKnown && changes == m_topFoundAt)
        return m_top;
    m_top = nullptr;
    for (auto layer = m_layers.rbegin(); layer != m_layers.rend() && m_top == nullptr; ++layer) {
        if ((*layer)->IsShown())
            m_top = *layer;
    }
    m_topFoundAt = changes;
    m_topKnown = true;
    return m_top;
}

UIElement* MenuFocus::TopMenu() const
{
    UIElement* top = TopMenuOrCover();
    return top != nullptr && top->IsMenu() ? top : nullptr;
}

bool MenuFocus::IsCovered() const
{
    const UIElement* top = TopMenuOrCover();
    return top != nullptr && !top->IsMenu();
}

MenuFocus::Outcome MenuFocus::Update(const Keyboard& keys)
{
    UIElement* top = TopMenuOrCover();
    UIElement* menu = top != nullptr && top->IsMenu() ? top : nullptr;
    Follow(menu);
    if (top == nullptr)
        return Outcome::NoMenu;
    if (menu == nullptr)
        return Outcome::Covered;
    // A choice that went (signed in: the sign-in button gives way to sign-out) hands the
    // highlight on.
    if (m_focused == nullptr || !m_focused->IsShown())
        SetFocused(FirstShownChoice());
    // One action a frame. What it does may close this menu or open another, so the highlight
    // follows at once (a menu closed and opened again starts afresh).
    if (keys.GetKeyDown(Key::Escape)) {
        Back();
        Follow(TopMenu());
    } else if (keys.GetKeyDown(Key::Enter) || keys.GetKeyDown(Key::B)) {
        Choose();
        Follow(TopMenu());
    } else if (keys.GetKeyDown(Key::Left))
        Move(Direction::Left);
    else if (keys.GetKeyDown(Key::Right))
        Move(Direction::Right);
    else if (keys.GetKeyDown(Key::Up))
        Move(Direction::Up);
    else if (keys.GetKeyDown(Key::Down))
        Move(Direction::Down);
    return Outcome::Menu;
}

bool MenuFocus::WouldActWithoutKeys() const
{
    UIElement* menu = TopMenu();
    if (menu != m_menu)
        return true;
    if (menu == nullptr || (m_focused != nullptr && m_focused->IsShown()))
        return false;
    return FirstShownChoice() != m_focused;
}

void MenuFocus::Follow(UIElement* menu)
{
    if (menu == m_menu)
        return;
    m_menu = menu;
    // A menu shown anew starts at its first choice.
    SetFocused(FirstShownChoice());
}

void MenuFocus::SetFocused(UIElement* choice)
{
    if (m_focused != nullptr)
        m_focused->SetFocused(false);
    m_focused = choice;
    if (m_focused != nullptr)
        m_focused->SetFocused(true);
}

std::vector<UIElement*> MenuFocus::ShownChoices() const
{
    std::vector<UIElement*> shown;
    if (m_menu == nullptr || m_tree == nullptr)
        return shown;
    for (const std::string& name : m_menu->Choices()) {
        UIElement* choice = m_tree->FindButton(name);
        if (choice != nullptr && choice->IsShown())
            shown.push_back(choice);
    }
    return shown;
}

UIElement* MenuFocus::FirstShownChoice() const
{
    const std::vector<UIElement*> shown = ShownChoices();
    return shown.empty() ? nullptr : shown.front();
}

void MenuFocus::Move(Direction direction)
{
    if (m_focused == nullptr) {
        SetFocused(FirstShownChoice());
        return;
    }
    UIElement* nearest = nullptr;
    float nearestScore = std::numeric_limits<float>::max();
    // Past the edge the highlight wraps round to the farthest row (or column) the other way, to
    // its choice nearest in line.
    UIElement* wrap = nullptr;
    float wrapAlong = 0.0f;
    float wrapAcross = 0.0f;
    for (UIElement* choice : ShownChoices()) {
        if (choice == m_focused)
            continue;
        float along = 0.0f;
        float across = 0.0f;
        Offsets(*m_focused, *choice, direction, along, across);
        if (along >= minimumStep) {
            const float score = along + acrossWeight * across;
            if (score < nearestScore) {
                nearest = choice;
                nearestScore = score;
            }
        } else if (along <= -minimumStep) {
            const bool farther = along < wrapAlong - minimumStep;
            const bool sameRowNearer = std::fabs(along - wrapAlong) < minimumStep && across < wrapAcross;
            if (wrap == nullptr || farther || sameRowNearer) {
                wrap = choice;
                wrapAlong = along;
                wrapAcross = across;
            }
        }
    }
    if (nearest != nullptr)
        SetFocused(nearest);
    else if (wrap != nullptr)
        SetFocused(wrap);
}

void MenuFocus::Choose()
{
    if (m_focused != nullptr && m_tree != nullptr)
        m_tree->Activate(*m_focused);
}

void MenuFocus::Back()
{
    if (m_menu == nullptr || m_tree == nullptr)
        return;
    if (UIElement* back = m_tree->FindButton(m_menu->BackChoice()))
        m_tree->Activate(*back);
}

} // namespace pixelora
