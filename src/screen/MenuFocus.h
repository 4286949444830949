#pragma once

#include <cstdint>
#include <vector>

namespace pixelora {

class Keyboard;
class UIElement;
class UITree;

// Keyboard and controller use of every menu and card. A menu is an element whose layout lists
// its "choices" (buttons) and its "back"; the menu on top is the last shown one in drawing order,
// unless a shown cover (a pointer-blocking panel that is no menu, such as shieldPanel or the
// backdrop blankBtn) lies above it. That menu has one highlighted choice: the arrows move it to
// the nearest choice in their direction (wrapping round at the edge), Enter or B chooses it as a
// click would, and escape presses the menu's back.
class MenuFocus {
public:
    enum class Direction { Left, Right, Up, Down };

    // What the keys of a frame met.
    enum class Outcome {
        NoMenu, // neither a menu nor a cover is on top: the keys are the console's
        Menu, // a menu is on top and took them
        Covered, // a cover is on top: the keys stand for covered buttons and do nothing
    };

    // Finds the menus and covers of the tree; the tree must outlive this object.
    void Attach(UITree& tree);

    // The menu on top now, or nullptr (also while a cover lies above every menu).
    UIElement* TopMenu() const;
    bool IsCovered() const;

    // Follows the menu on top and applies the keys that went down in this frame.
    Outcome Update(const Keyboard& keys);
    // Whether Update in a frame without keys would change anything: a new menu (or none) on
    // top, or a highlight to be handed on.
    bool WouldActWithoutKeys() const;

    UIElement* Menu() const { return m_menu; }
    UIElement* Focused() const { return m_focused; }

    void Move(Direction direction);
    void Choose();
    void Back();

private:
    // The last shown menu or cover in drawing order, or nullptr.
    UIElement* TopMenuOrCover() const;
    void Follow(UIElement* menu);
    void SetFocused(UIElement* choice);
    UIElement* FirstShownChoice() const;
    std::vector<UIElement*> ShownChoices() const;

    UITree* m_tree { nullptr };
    // Menus and covers in drawing order (later ones on top).
    std::vector<UIElement*> m_layers;
    // The layer on top as last found, and UIElement::ChangesOfAll() then: which one is on top
    // changes only with what the elements show, so most frames need not look again.
    mutable UIElement* m_top { nullptr };
    mutable std::uint64_t m_topFoundAt { 0 };
    mutable bool m_topKnown { false };
    UIElement* m_menu { nullptr };
    UIElement* m_focused { nullptr };
};

} // namespace pixelora
