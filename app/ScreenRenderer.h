#pragma once

#include "PictureCache.h"
#include "TextCache.h"

#include "core/Vector2.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pixelora {

class UITree;
class UIElement;

// Draws the UI tree and the dots: the layout scaled to fit the output (letterboxed, centred),
// the dot matrix on whole pixels so every cell is crisp at any size.
class ScreenRenderer {
public:
    struct Fit {
        float scale { 1.0f };
        float offsetX { 0.0f };
        float offsetY { 0.0f };
    };

    // The help page: the game on the screen (or the console) and what its buttons do.
    struct HelpPage {
        std::string title;
        std::vector<std::pair<std::string, std::string>> buttons;
    };

    ScreenRenderer(PictureCache& pictures, TextCache& texts)
        : m_pictures(pictures)
        , m_texts(texts)
    {
    }
    ~ScreenRenderer() { ForgetUnderlays(); }
    ScreenRenderer(const ScreenRenderer&) = delete;
    ScreenRenderer& operator=(const ScreenRenderer&) = delete;

    static Fit FitLayout(int outputWidth, int outputHeight, float referenceWidth, float referenceHeight);

    // `heldElement`: a menu button the pointer holds (drawn pressed until it is released); `help`:
    // the help page over everything, or nullptr.
    void Draw(SDL_Renderer* renderer, const UITree& ui, const std::vector<Vector2>& litCells,
        const UIElement* heldElement, const HelpPage* help);
    // After a full Draw, on a renderer that keeps its picture between presents: redraws only
    // what changed since the last drawing (an element whose change count moved, that was shown or
    // hidden, pressed or let go, and the dots that changed). Each changed area is drawn with the
    // whole tree clipped to it, so what lies below and above stays right. The areas drawn go into
    // `changed` (empty: nothing changed). False when a full Draw is needed instead.
    bool DrawChanges(SDL_Renderer* renderer, const UITree& ui, const std::vector<Vector2>& litCells,
        const UIElement* heldElement, std::vector<SDL_Rect>& changed);
    // Lit cells as one bit per column (0-17) in each row (0-19).
    using CellRowBits = std::array<std::uint32_t, 20>;
    static CellRowBits CellRows(const std::vector<Vector2>& litCells);

private:
    // What an element looked like when last drawn.
    struct Drawn {
        const UIElement* element { nullptr };
        std::uint64_t changes { 0 };
        bool shown { false };
        bool pressed { false };
        SDL_Rect bounds {};
        // Past the element's own and its children's entries.
        std::size_t end { 0 };
    };
    void RememberElements(const UITree& ui);
    void Remember(const UIElement& element, bool aboveShown);
    // What lies below a button in its area, as drawn before the button: a press or a release
    // redraws the button over this copy instead of drawing the casing and the print under it
    // again. Valid while every element drawn before the button over that area is as it was.
    struct Below {
        std::size_t index { 0 };
        std::uint64_t changes { 0 };
        bool pressed { false };
        bool operator==(const Below&) const = default;
    };
    struct Underlay {
        SDL_Texture* texture { nullptr };
        SDL_Rect area {};
        std::vector<Below> below;
    };
    // The shown button whose area is `area` (index into m_elements), or m_elements.size().
    std::size_t UnderlayCandidate(const SDL_Rect& area) const;
    void BelowOf(std::size_t candidate, const SDL_Rect& area, std::vector<Below>& below) const;
    // Keeps what is drawn in m_area so far as the underlay of m_capture.
    void CaptureUnderlay();
    void ForgetUnderlays();
    // The pixel format drawn into.
    Uint32 TargetFormat() const;
    // The pixels an element draws itself (not its children) over, empty for none.
    SDL_Rect Bounds(const UIElement& element);
    SDL_Rect LabelBounds(const UIElement& element, const std::string& text);
    void DrawArea(const UITree& ui, const SDL_Rect& area);
    void DrawElement(const UIElement& element);
    // The picture an element shows itself (not drawn by the renderer from the board), and whether
    // it looks pressed; nullptr for none.
    const std::string* ShownPicture(const UIElement& element, bool& pressed) const;
    // The pictures the shown elements draw, as DrawElement would ask for them.
    void CollectPictures(const UIElement& element, std::vector<PictureCache::Request>& pictures) const;
    // The size of the texture a picture shown at `target` is drawn from.
    static SDL_Point PictureSize(const std::string& picture, const SDL_Rect& target);
    // The last element drawn of `element` and its children whose own drawing covers the whole
    // area opaquely, or nullptr.
    const UIElement* CoverOf(const UIElement& element, const SDL_Rect& area) const;
    void DrawPicture(const UIElement& element, const std::string& picture, bool pressed);
    void DrawLabel(const UIElement& element, const std::string& text);
    // Where a label's text goes, and its texture; false when it shows nothing.
    bool PlaceText(const UIElement& element, const std::string& text, SDL_Rect& target, const TextCache::Texture*& texture);
    // A label holding dot art (rows of # and .), as on an advertisement card: a small LCD.
    struct DotArt {
        std::vector<std::string> rows;
        int cell { 0 };
        int left { 0 };
        int top { 0 };
        SDL_Rect panel {};
    };
    bool PlaceDotArt(const UIElement& element, const std::string& text, DotArt& art) const;
    bool DrawDotArtLabel(const UIElement& element, const std::string& text);
    void DrawDotScreen(const UIElement& element);
    void DrawBorderColumn(const UIElement& element);
    // Every cell of the dot screen and the next-piece display, lit as m_drawnRows says.
    void DrawAllCells(const SDL_Rect* panel = nullptr);
    // `panel`: the LCD panel's colour was just filled there (a cell wholly inside is copied).
    void DrawCell(int column, int row, bool lit, const SDL_Rect* panel);
    SDL_Rect CellRect(int column, int row) const;
    // The cells of the dot screen and the next-piece display, or of the border column.
    SDL_Rect CellsBounds() const;
    struct HelpLine {
        std::string text;
        bool heading { false };
    };
    static std::vector<std::vector<HelpLine>> HelpSections(const HelpPage& page);
    void DrawHelp(const HelpPage& page);
    void DrawFocus(const UIElement& element);
    SDL_Rect ToPixels(float x, float y, float width, float height) const;

    PictureCache& m_pictures;
    TextCache& m_texts;
    SDL_Renderer* m_renderer { nullptr };
    const UITree* m_ui { nullptr };
    const UIElement* m_held { nullptr };
    Fit m_fit {};
    int m_cellSize { 1 };
    int m_boardLeft { 0 };
    int m_boardBottom { 0 };
    bool m_dotsDrawn { false };
    bool m_drawn { false };
    // Lit cells of the dot screen (columns 0-10, rows 0-19) and of the next-piece display
    // (columns 12-17, rows 8-13) as last drawn, in the bits of CellRows.
    CellRowBits m_drawnRows {};
    // Every element in tree order as last drawn, and the tree's change count then.
    std::vector<Drawn> m_elements;
    std::uint64_t m_drawnChanges { 0 };
    // The areas of one DrawChanges, kept so their storage is reused.
    std::vector<SDL_Rect> m_areas;
    // Set while drawing one changed area: what lies wholly outside it is skipped, and so is what
    // is drawn before its cover (until the cover itself is reached).
    const SDL_Rect* m_area { nullptr };
    const UIElement* m_cover { nullptr };
    // By button (index into m_elements); dropped at every full drawing.
    std::vector<std::pair<std::size_t, Underlay>> m_underlays;
    // Set while drawing an area whose button's underlay is to be kept as it is reached.
    const UIElement* m_capture { nullptr };
    Underlay* m_captureInto { nullptr };
    std::vector<Below> m_below;
    mutable Uint32 m_targetFormat { SDL_PIXELFORMAT_UNKNOWN };
};

} // namespace pixelora
