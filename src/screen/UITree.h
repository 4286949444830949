#pragma once

#include "screen/UIElement.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pixelora {

class SetupData;
class DataReader;

// The screen's retained tree of named elements, loaded from the layout in the set-up data.
// Pointer presses go to the topmost shown element under them, so a shown cover blocks the
// buttons beneath it. Buttons call operations bound here by name.
class UITree {
public:
    static constexpr std::string_view layoutFile { "screen/layout.json" };

    void Load(const SetupData& data);
    void LoadLayout(const DataReader& layout);

    // By name; where a console button shares its name with another element, the other one.
    UIElement* Find(std::string_view name) const;
    // The button of this name (the console buttons: right, left, ..., level, speed, ...).
    UIElement* FindButton(std::string_view name) const;
    // The element of this name; throws DataError naming the layout file when it is missing.
    UIElement& Get(std::string_view name) const;
    // The button of this name, else the element: `click level` and the button lists mean the
    // level button, not the level text. Throws like Get when there is neither.
    UIElement& ButtonOrElement(std::string_view name) const;

    void Bind(std::string operation, std::function<void()> action);
    bool IsBound(std::string_view operation) const;
    // Every operation a button names must be bound; throws DataError otherwise.
    void CheckBindings() const;
    // Calls a bound operation by name (buttons, the sim's tests); false if unbound.
    bool Call(std::string_view operation) const;

    // Pointer input in reference layout units. Several pointers may be down at once.
    void PointerDown(int pointer, float x, float y);
    void PointerMove(int pointer, float x, float y);
    void PointerUp(int pointer);
    void ReleaseAllPointers();

    // A menu's choice chosen by a key or controller: the button's press and release operations,
    // as a click on it (but past any cover, since the menu is the one on top).
    void Activate(UIElement& button);

    // The topmost shown element under a point that takes pointers, or nullptr.
    UIElement* HitTest(float x, float y) const;

    float ReferenceWidth() const { return m_referenceWidth; }
    float ReferenceHeight() const { return m_referenceHeight; }
    // Board coordinates to layout: the bottom-left corner of cell (0, 0) and the size of a cell.
    float BoardOriginX() const { return m_boardOriginX; }
    float BoardOriginY() const { return m_boardOriginY; }
    float BoardCellSize() const { return m_boardCellSize; }

    const std::vector<std::unique_ptr<UIElement>>& Roots() const { return m_roots; }
    // Depth-first, parents before children: the drawing order (later elements on top).
    void ForEach(const std::function<void(UIElement&)>& visit) const;

    // Moves whenever anything an element shows changes (see UIElement::Changes).
    static std::uint64_t Changes() { return UIElement::ChangesOfAll(); }

    // One line per element, as the sim's `dump ui` prints it.
    std::vector<std::string> Dump() const;

    // reader[key] as [red, green, blue], each 0 to 255 (the layout and the skins write colours so).
    static UIColor ReadColor(const DataReader& reader, std::string_view key);

    static UITree& Current();
    // The current tree, or nullptr when none is loaded (tests of a single class).
    static UITree* CurrentOrNull();
    static void SetCurrent(UITree* tree);

private:
    std::unique_ptr<UIElement> ReadElement(const DataReader& reader);
    std::vector<DataReader> ExpandIncludes(const DataReader& reader, std::string_view key);
    void CheckMenus() const;
    void Press(UIElement& element);
    void Release(UIElement& element);

    float m_referenceWidth { 1440.0f };
    float m_referenceHeight { 2560.0f };
    float m_boardOriginX { 0.0f };
    float m_boardOriginY { 0.0f };
    float m_boardCellSize { 1.0f };
    std::vector<std::unique_ptr<UIElement>> m_roots;
    std::map<std::string, UIElement*, std::less<>> m_otherByName;
    std::map<std::string, UIElement*, std::less<>> m_buttonsByName;
    std::map<std::string, std::function<void()>, std::less<>> m_operations;
    std::map<int, UIElement*> m_heldByPointer;
    const SetupData* m_data { nullptr };
    int m_includeDepth { 0 };
};

} // namespace pixelora
