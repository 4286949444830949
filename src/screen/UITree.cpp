/*
 * Builds the screen's element tree from layout data, answers lookups and hit tests on it, and
 * turns pointer input into named operations. Loading puts the contents of included files in place,
 * creates the elements recursively, registers them in one name table for buttons and one for the
 * rest, and then checks the menus. A pointer position goes through the hit test to a button, whose
 * press and release lists name actions given to Bind. The name tables and the held-pointer map
 * store plain pointers into the tree, so they are valid just as long as the loaded elements.
 */
#include "screen/UITree.h"

#include "data/DataReader.h"
#include "data/SetupData.h"

#include <algorithm>
#include <cstdio>

namespace pixelora {

namespace {

// Not owned: it must be reset through SetCurrent before the tree it points to is destroyed.
UITree* currentTree { nullptr };

UIKind ReadKind(const DataReader& reader)
{
    const std::string kind = reader.String("kind", "panel");
    if (kind == "panel")
        return UIKind::Panel;
    if (kind == "label")
        return UIKind::Label;
    if (kind == "image")
        return UIKind::Image;
    if (kind == "button")
        return UIKind::Button;
    // Fail must not return, since no kind is left to hand back after it.
    reader.Fail("kind", "must be panel, label, image or button, not \"" + kind + "\"");
}

// Far beyond any layout of the reference size, yet small enough that sums of them stay exact.
constexpr float layoutExtent { 100000.0f };

UIRect ReadRect(const DataReader& reader)
{
    const auto& value = reader.Raw("rect");
    if (!value.is_array() || value.size() != 4)
        reader.Fail("rect", "must be [x, y, width, height]");
    float parts[4] {};
    for (std::size_t index = 0; index < 4; ++index) {
        const auto& number = value[index];
        // Positions may be negative, sizes may not: index 0 and 1 are x and y, index 2 and 3 width
        // and height.
        const float least = index < 2 ? -layoutExtent : 0.0f;
        // The range is checked as a double, before the value is narrowed to float, so a huge
        // number is refused instead of overflowing.
        if (!number.is_number() || !(number.get<double>() >= least && number.get<double>() <= layoutExtent))
            reader.Fail("rect", "must be [x, y, width, height], x and y from -100000 to 100000, width and height from 0 to 100000");
        parts[index] = number.get<float>();
    }
    return { parts[0], parts[1], parts[2], parts[3] };
}

std::vector<std::string> ReadOperations(const DataReader& reader, std::string_view key)
{
    return reader.Has(key) ? reader.Strings(key) : std::vector<std::string> {};
}

void DumpElement(const UIElement& element, std::vector<std::string>& lines)
{
    // IsShown takes the parents into account, so a child of a hidden panel is listed as hidden
    // even if its own flag is set.
    std::string line = element.Name() + (element.IsShown() ? " shown" : " hidden");
    if (element.Kind() == UIKind::Label) {
        line += " text=\"";
        for (const char character : element.Text()) {
            // A line break is written as backslash and n, which keeps each element on one line;
            // quotes and backslashes are escaped so that the end of the text stays recognizable.
            if (character == '\n') {
                line += "\\n";
            } else {
                if (character == '"' || character == '\\')
                    line += '\\';
                line += character;
            }
        }
        line += "\"";
    }
    if (element.Kind() == UIKind::Label || element.Kind() == UIKind::Image) {
        char alpha[32];
        std::snprintf(alpha, sizeof alpha, " alpha=%.2f", static_cast<double>(element.Alpha()));
        line += alpha;
    }
    if (element.IsFocused())
        line += " focused";
    lines.push_back(std::move(line));
    for (const auto& child : element.Children())
        DumpElement(*child, lines);
}

// Returns the topmost blocking element under the point. A hidden element cuts off its whole
// subtree, but a parent's rectangle does not clip: children are asked even when the point lies
// outside it, so a panel with an empty rectangle can still hold buttons that are hit.
UIElement* HitTestElement(UIElement& element, float x, float y)
{
    if (!element.ShownSelf())
        return nullptr;
    // Later children are drawn on top, so they are asked first.
    for (auto child = element.Children().rbegin(); child != element.Children().rend(); ++child) {
        if (UIElement* hit = HitTestElement(**child, x, y))
            return hit;
    }
    if (element.BlocksPointer() && element.Rect().Contains(x, y))
        return &element;
    return nullptr;
}

} // namespace

UIColor UITree::ReadColor(const DataReader& reader, std::string_view key)
{
    const auto& value = reader.Raw(key);
    if (!value.is_array() || value.size() != 3)
        reader.Fail(key, "must be [red, green, blue]");
    // The range check comes before the cast, which would otherwise wrap: 256 would turn into 0.
    return { static_cast<std::uint8_t>(reader.IntElementInRange(key, value[0], 0, 255)),
        static_cast<std::uint8_t>(reader.IntElementInRange(key, value[1], 0, 255)),
        static_cast<std::uint8_t>(reader.IntElementInRange(key, value[2], 0, 255)) };
}

UITree& UITree::Current()
{
    if (currentTree == nullptr)
        throw std::logic_error("no UI tree exists");
    return *currentTree;
}

UITree* UITree::CurrentOrNull() { return currentTree; }

void UITree::SetCurrent(UITree* tree) { currentTree = tree; }

void UITree::Load(const SetupData& data)
{
    // Lent to ExpandIncludes, which fetches the included documents through it while the layout
    // loads.
    m_data = &data;
    LoadLayout(DataReader(std::string(layoutFile), data.Document(layoutFile)));
    m_data = nullptr;
}

std::vector<DataReader> UITree::ExpandIncludes(const DataReader& reader, std::string_view key)
{
    // {"include": "screen/menus/exitMenu.json"} stands for the "elements" of that file, so each
    // menu can live in a file of its own while the main layout fixes the drawing order.
    std::vector<DataReader> expanded;
    for (DataReader& entry : reader.Children(key)) {
        if (!entry.Has("include")) {
            expanded.push_back(std::move(entry));
            continue;
        }
        const std::string file = entry.String("include");
        if (m_data == nullptr)
            entry.Fail("include", "includes need the set-up data");
        // A chain of eight nested includes passes and the ninth fails, which also stops a file
        // whose element list includes itself.
        if (++m_includeDepth > 8)
            entry.Fail("include", "includes nest too deeply");
        const DataReader included(file, m_data->Document(file));
        for (DataReader& element : ExpandIncludes(included, "elements"))
            expanded.push_back(std::move(element));
        --m_includeDepth;
    }
    return expanded;
}

void UITree::LoadLayout(const DataReader& layout)
{
    // Destroys the old elements, so pointers and references obtained earlier become invalid. The
    // tables are emptied along with them, and held buttons are forgotten without their release
    // operations being run.
    m_roots.clear();
    m_otherByName.clear();
    m_buttonsByName.clear();
    m_heldByPointer.clear();
    const DataReader reference = layout.Child("reference");
    m_referenceWidth = reference.FloatInRange("width", 1.0f, layoutExtent);
    m_referenceHeight = reference.FloatInRange("height", 1.0f, layoutExtent);
    const DataReader board = layout.Child("board");
    m_boardOriginX = board.FloatInRange("originX", -layoutExtent, layoutExtent);
    m_boardOriginY = board.FloatInRange("originY", -layoutExtent, layoutExtent);
    m_boardCellSize = board.FloatInRange("cell", 1.0f, layoutExtent);
    for (const DataReader& element : ExpandIncludes(layout, "elements")) {
        m_roots.push_back(ReadElement(element));
    }
    // Has to wait until the whole tree is read, because a menu may name buttons that come later in
    // the layout.
    CheckMenus();
}

// A menu's choices and its back are buttons of the tree, its back one of its choices.
void UITree::CheckMenus() const
{
    ForEach([this](UIElement& element) {
        if (!element.IsMenu())
            return;
        const std::string where = std::string(layoutFile) + ": " + element.Name();
        for (const std::string& choice : element.Choices()) {
            if (FindButton(choice) == nullptr)
                throw DataError(where + ": the choice \"" + choice + "\" is no button");
        }
        const auto& choices = element.Choices();
        if (std::find(choices.begin(), choices.end(), element.BackChoice()) == choices.end())
            throw DataError(where + ": \"back\" must name one of its choices");
    });
}

std::unique_ptr<UIElement> UITree::ReadElement(const DataReader& reader)
{
    auto element = std::make_unique<UIElement>(reader.String("name"), ReadKind(reader));
    // A console button may share its name with a panel text ("level" is both); nothing else may.
    const bool isButton = element->Kind() == UIKind::Button;
    // Names are unique within each table, not across both: a button "level" and a label "level"
    // can coexist, two labels "level" cannot.
    if ((isButton ? m_buttonsByName.contains(element->Name()) : m_otherByName.contains(element->Name())))
        reader.Fail("name", "\"" + element->Name() + "\" is used twice");
    if (reader.Has("rect"))
        element->SetRect(ReadRect(reader));
    else if (reader.Has("children"))
        element->SetRect({ 0.0f, 0.0f, 0.0f, 0.0f });
    element->SetShown(reader.Bool("shown", true));
    element->SetText(reader.String("text", ""));
    if (reader.Has("color"))
        element->SetColor(ReadColor(reader, "color"));
    element->SetAlpha(reader.FloatInRange("alpha", 0.0f, 1.0f, 1.0f));
    element->SetPicture(reader.String("picture", ""));
    element->SetPressedPicture(reader.String("pressedPicture", ""));
    element->SetFontSize(reader.FloatInRange("fontSize", 1.0f, 1000.0f, 40.0f));
    element->SetAlign(reader.String("align", "center"));
    element->SetBlocksPointer(reader.Bool("blocks", false));
    element->SetOperations(ReadOperations(reader, "press"), ReadOperations(reader, "release"));
    if (reader.Has("choices")) {
        std::vector<std::string> choices = reader.Strings("choices");
        if (choices.empty())
            reader.Fail("choices", "a menu needs at least one choice");
        element->SetChoices(std::move(choices), reader.String("back"));
    } else if (reader.Has("back")) {
        reader.Fail("back", "only a menu with \"choices\" has a back");
    }
    (isButton ? m_buttonsByName : m_otherByName)[element->Name()] = element.get();
    // The element is registered before its children are read, so a child of the same table that
    // repeats its name is refused. This also ends a file that includes itself through a "children"
    // list, where the include depth has already dropped back.
    if (reader.Has("children")) {
        for (const DataReader& child : ExpandIncludes(reader, "children"))
            element->AddChild(ReadElement(child));
    }
    return element;
}

// Where a button and another element share a name, the other element wins; ButtonOrElement prefers
// the button. For "level" this one gives the panel text.
UIElement* UITree::Find(std::string_view name) const
{
    if (const auto found = m_otherByName.find(name); found != m_otherByName.end())
        return found->second;
    return FindButton(name);
}

UIElement* UITree::FindButton(std::string_view name) const
{
    const auto found = m_buttonsByName.find(name);
    return found != m_buttonsByName.end() ? found->second : nullptr;
}

UIElement& UITree::Get(std::string_view name) const
{
    UIElement* element = Find(name);
    if (element == nullptr)
        throw DataError(std::string(layoutFile) + ": the element \"" + std::string(name) + "\" is missing");
    return *element;
}

UIElement& UITree::ButtonOrElement(std::string_view name) const
{
    if (UIElement* button = FindButton(name))
        return *button;
    return Get(name);
}

// Binding a name again replaces its earlier action.
void UITree::Bind(std::string operation, std::function<void()> action) { m_operations[std::move(operation)] = std::move(action); }

bool UITree::IsBound(std::string_view operation) const { return m_operations.contains(operation); }

// Needs both the loaded layout and the finished bindings. Press and Release ignore the result of
// Call, so without this check a misspelled operation would leave a button that silently does
// nothing.
void UITree::CheckBindings() const
{
    ForEach([this](UIElement& element) {
        for (const auto* operations : { &element.PressOperations(), &element.ReleaseOperations() }) {
            for (const auto& operation : *operations) {
                if (!IsBound(operation))
                    throw DataError(std::string(layoutFile) + ": " + element.Name() + " calls \"" + operation
                        + "\", which no part of the game offers");
            }
        }
    });
}

bool UITree::Call(std::string_view operation) const
{
    const auto found = m_operations.find(operation);
    if (found == m_operations.end())
        return false;
    // A copy: the operation may rebind or reload what it was found in.
    const std::function<void()> action = found->second;
    action();
    return true;
}

UIElement* UITree::HitTest(float x, float y) const
{
    // Roots are drawn in list order, so the last one is on top and is asked first.
    for (auto root = m_roots.rbegin(); root != m_roots.rend(); ++root) {
        if (UIElement* hit = HitTestElement(**root, x, y))
            return hit;
    }
    return nullptr;
}

void UITree::Press(UIElement& element)
{
    // Counts the pointers holding the element. With two of them the count goes from 0 to 1 to 2,
    // and just the first step alters the pressed look, while the operations run on both presses.
    if (element.m_pressCount++ == 0)
        element.Changed();
    for (const auto& operation : element.PressOperations())
        Call(operation);
}

void UITree::Release(UIElement& element)
{
    // The look changes back when the last holder lets go, from 1 to 0. The count stays at 0 for a
    // release without a press, yet the release operations still run.
    if (element.m_pressCount > 0 && --element.m_pressCount == 0)
        element.Changed();
    for (const auto& operation : element.ReleaseOperations())
        Call(operation);
}

void UITree::Activate(UIElement& button)
{
    Press(button);
    Release(button);
}

void UITree::PointerDown(int pointer, float x, float y)
{
    // A second press of the same pointer first ends the earlier hold; overwriting its entry would
    // leave the old button's press count raised for good.
    if (m_heldByPointer.contains(pointer))
        PointerUp(pointer);
    UIElement* hit = HitTest(x, y);
    // A blocking panel can be the hit as well: it takes the press without doing anything, so
    // buttons beneath it are not reached.
    if (hit == nullptr || hit->Kind() != UIKind::Button)
        return;
    // Recorded before the operations run, so that one calling ReleaseAllPointers finds this hold
    // too.
    m_heldByPointer[pointer] = hit;
    Press(*hit);
}

// Moving never presses: a pointer that slides back onto the button, or onto another one, needs a
// new PointerDown.
void UITree::PointerMove(int pointer, float x, float y)
{
    const auto held = m_heldByPointer.find(pointer);
    // Sliding off a held button releases it.
    if (held != m_heldByPointer.end() && !held->second->Rect().Contains(x, y))
        PointerUp(pointer);
}

void UITree::PointerUp(int pointer)
{
    const auto held = m_heldByPointer.find(pointer);
    if (held == m_heldByPointer.end())
        return;
    UIElement* element = held->second;
    // Erased before the release operations run, so an operation that releases pointers itself
    // cannot release this hold a second time.
    m_heldByPointer.erase(held);
    Release(*element);
}

void UITree::ReleaseAllPointers()
{
    // Starts from the first entry each time, because PointerUp erases entries and its operations
    // may change the map further, which would break a running iterator.
    while (!m_heldByPointer.empty())
        PointerUp(m_heldByPointer.begin()->first);
}

void UITree::ForEach(const std::function<void(UIElement&)>& visit) const
{
    // A std::function held by name, so that the lambda can call itself. Each parent is visited
    // before its children, hidden elements included.
    std::function<void(UIElement&)> walk = [&](UIElement& element) {
        visit(element);
        for (const auto& child : element.Children())
            walk(*child);
    };
    for (const auto& root : m_roots)
        walk(*root);
}

std::vector<std::string> UITree::Dump() const
{
    std::vector<std::string> lines;
    for (const auto& root : m_roots)
        DumpElement(*root, lines);
    return lines;
}

} // namespace pixelora
