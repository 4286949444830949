#pragma once

#include "PictureCache.h"
#include "TextCache.h"

#include "core/Vector2.h"

#include <SDL.h>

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

    ScreenRenderer(PictureCache& pictures, TextCache& texts)
        : m_pictures(pictures)
        , m_texts(texts)
    {
    }

    static Fit FitLayout(int outputWidth, int outputHeight, float referenceWidth, float referenceHeight);

    // `heldElement`: a menu button the pointer holds (drawn pressed until it is released).
    void Draw(SDL_Renderer* renderer, const UITree& ui, const std::vector<Vector2>& litCells,
        const UIElement* heldElement, bool showHelp);
    // After a full Draw with nothing else changed: redraws only the cells that changed, on a
    // renderer that keeps its picture between presents. False when a changed cell lies under
    // something drawn above the dots (a menu, the border column): then a full Draw is needed.
    bool DrawChangedCells(SDL_Renderer* renderer, const std::vector<Vector2>& litCells);
    // Lit cells as one bit per column (0-17) in each row (0-19).
    static std::vector<std::uint32_t> CellRows(const std::vector<Vector2>& litCells);

private:
    void DrawElement(const UIElement& element);
    void DrawPicture(const UIElement& element, const std::string& picture, bool pressed);
    void DrawLabel(const UIElement& element, const std::string& text);
    // A label holding dot art (rows of # and .), as on an advertisement card: a small LCD.
    bool DrawDotArtLabel(const UIElement& element, const std::string& text);
    void DrawDotScreen(const UIElement& element);
    void DrawBorderColumn(const UIElement& element);
    // Every cell of the dot screen and the next-piece display, lit as m_drawnRows says.
    void DrawAllCells();
    void DrawCell(int column, int row, bool lit);
    SDL_Rect CellRect(int column, int row) const;
    void NoteCover(const SDL_Rect& rect);
    void DrawHelp();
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
    // Lit cells of the dot screen (columns 0-10, rows 0-19) and of the next-piece display
    // (columns 12-17, rows 8-13) as last drawn, in the bits of CellRows.
    std::vector<std::uint32_t> m_drawnRows;
    // What was drawn above the dots, in pixels.
    std::vector<SDL_Rect> m_covers;
};

} // namespace pixelora
