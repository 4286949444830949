#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pixelora {

// A rectangle in reference layout units; origin at the top left, y grows downwards.
struct UIRect {
    float x { 0.0f };
    float y { 0.0f };
    float width { 0.0f };
    float height { 0.0f };

    bool Contains(float pointX, float pointY) const
    {
        return pointX >= x && pointX < x + width && pointY >= y && pointY < y + height;
    }
    float CenterX() const { return x + width * 0.5f; }
    float CenterY() const { return y + height * 0.5f; }
    bool operator==(const UIRect&) const = default;
};

struct UIColor {
    std::uint8_t r { 255 };
    std::uint8_t g { 255 };
    std::uint8_t b { 255 };
    bool operator==(const UIColor&) const = default;
};

enum class UIKind {
    Panel,
    Label,
    Image,
    Button,
};

// One named element of the screen's retained tree: a panel, label, image or button.
class UIElement {
public:
    UIElement(std::string name, UIKind kind)
        : m_name(std::move(name))
        , m_kind(kind)
    {
    }

    const std::string& Name() const { return m_name; }
    UIKind Kind() const { return m_kind; }

    const UIRect& Rect() const { return m_rect; }
    void SetRect(const UIRect& rect) { Change(m_rect, rect); }

    bool ShownSelf() const { return m_shown; }
    void SetShown(bool shown) { Change(m_shown, shown); }
    void Show() { SetShown(true); }
    void Hide() { SetShown(false); }
    // Shown, and every parent shown.
    bool IsShown() const;

    const std::string& Text() const { return m_text; }
    void SetText(std::string text) { Change(m_text, std::move(text)); }
    UIColor Color() const { return m_color; }
    void SetColor(UIColor color) { Change(m_color, color); }
    float Alpha() const { return m_alpha; }
    void SetAlpha(float alpha) { Change(m_alpha, alpha); }
    // Picture names; the front end draws them (a skin's casing, a button, an indicator).
    const std::string& Picture() const { return m_picture; }
    void SetPicture(std::string picture) { Change(m_picture, std::move(picture)); }
    const std::string& PressedPicture() const { return m_pressedPicture; }
    void SetPressedPicture(std::string picture) { Change(m_pressedPicture, std::move(picture)); }
    float FontSize() const { return m_fontSize; }
    void SetFontSize(float size) { Change(m_fontSize, size); }
    // "left", "center" or "right".
    const std::string& Align() const { return m_align; }
    void SetAlign(std::string align) { Change(m_align, std::move(align)); }

    // Counts the changes of what this element shows (its rect, visibility, text, colour, alpha,
    // pictures, font size, alignment, pressed look); a setter given the value it holds changes
    // nothing. The front end redraws an element when its count moved.
    std::uint64_t Changes() const { return m_changes; }
    // The same, summed over every element there is: unchanged means nothing on screen changed.
    static std::uint64_t ChangesOfAll() { return s_changesOfAll; }

    // A pointer over a shown element that blocks goes no further (buttons always block).
    bool BlocksPointer() const { return m_blocksPointer || m_kind == UIKind::Button; }
    void SetBlocksPointer(bool blocks) { m_blocksPointer = blocks; }

    // Operations a button calls when pressed and released.
    const std::vector<std::string>& PressOperations() const { return m_pressOperations; }
    const std::vector<std::string>& ReleaseOperations() const { return m_releaseOperations; }
    void SetOperations(std::vector<std::string> press, std::vector<std::string> release)
    {
        m_pressOperations = std::move(press);
        m_releaseOperations = std::move(release);
    }
    // Held by a pointer now (the front end draws the pressed look).
    bool IsPressed() const { return m_pressCount > 0; }

    // A menu or card lists the buttons that keys and a controller can reach, and the one that
    // is its back (escape); an element without choices is no menu.
    const std::vector<std::string>& Choices() const { return m_choices; }
    const std::string& BackChoice() const { return m_back; }
    void SetChoices(std::vector<std::string> choices, std::string back)
    {
        m_choices = std::move(choices);
        m_back = std::move(back);
    }
    bool IsMenu() const { return !m_choices.empty(); }
    // The highlighted choice of the menu on top (the front end draws it, `dump ui` names it).
    bool IsFocused() const { return m_focused; }
    void SetFocused(bool focused) { Change(m_focused, focused); }

    UIElement* Parent() const { return m_parent; }
    const std::vector<std::unique_ptr<UIElement>>& Children() const { return m_children; }
    UIElement* AddChild(std::unique_ptr<UIElement> child);

private:
    friend class UITree;

    template<typename T, typename V>
    void Change(T& field, V&& value)
    {
        if (field == value)
            return;
        field = std::forward<V>(value);
        Changed();
    }
    void Changed()
    {
        ++m_changes;
        ++s_changesOfAll;
    }

    static inline std::uint64_t s_changesOfAll { 0 };

    std::string m_name;
    UIKind m_kind;
    UIRect m_rect {};
    bool m_shown { true };
    std::string m_text;
    UIColor m_color {};
    float m_alpha { 1.0f };
    std::string m_picture;
    std::string m_pressedPicture;
    float m_fontSize { 40.0f };
    std::string m_align { "center" };
    bool m_blocksPointer { false };
    std::vector<std::string> m_pressOperations;
    std::vector<std::string> m_releaseOperations;
    int m_pressCount { 0 };
    std::uint64_t m_changes { 0 };
    std::vector<std::string> m_choices;
    std::string m_back;
    bool m_focused { false };
    UIElement* m_parent { nullptr };
    std::vector<std::unique_ptr<UIElement>> m_children;
};

} // namespace pixelora
