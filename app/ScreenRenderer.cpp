/*
 * Draws the element tree and the dot grid through SDL, either whole or only where something
 * changed. A full draw works out the fit and the cell size, paints everything and records each
 * element's bounds, change count and state. A partial draw compares the tree and the dots with
 * that record, merges the differing rectangles and redraws the tree clipped to each; it answers
 * false when the record no longer fits, and a full draw must follow. Within an area, painting
 * starts at the last opaque panel over it, or at a button whose background was kept as a texture.
 */
#include "ScreenRenderer.h"

#include "KeyBindings.h"

#include "platform/Platform.h"
#include "screen/UITree.h"

#include <algorithm>
#include <cmath>

namespace pixelora {

namespace {

// Eighteen columns fit the bits of one 32-bit word, which is how CellRows keeps a row.
constexpr int gridColumns { 18 };
constexpr int gridRows { 20 };

// Eleven columns wide. Column 11 belongs to neither this area nor the next one, so CellRows drops
// a lit cell there and DrawAllCells passes it over.
bool IsScreenCell(int column, int row) { return column >= 0 && column <= 10 && row >= 0 && row <= 19; }
bool IsNextCell(int column, int row) { return column >= 12 && column <= 17 && row >= 8 && row <= 13; }
bool IsDisplayCell(int column, int row) { return IsScreenCell(column, row) || IsNextCell(column, row); }

// Drawn wholly in black (a print on the casing): the picture comes darkening, laid with MOD.
bool DrawnInBlack(const UIElement& element)
{
    // A partly transparent black does not count: MOD multiplies colours and takes no notice of
    // alpha, so such an element has to be blended.
    const UIColor color = element.Color();
    return color.r == 0 && color.g == 0 && color.b == 0 && element.Alpha() >= 1.0f;
}

// The element's colour and alpha on a white-drawn texture.
void Tint(SDL_Texture* texture, const UIElement& element)
{
    const UIColor color = element.Color();
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    // Clamped because converting a float outside the byte's range is undefined, and rounded by the
    // added half: an alpha of 0.5 gives 128. Both settings stay on the texture, so they have to be
    // set anew before each copy of a shared one.
    SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(std::clamp(element.Alpha(), 0.0f, 1.0f) * 255.0f + 0.5f));
}

// Every element in tree order (UITree::ForEach's) with whether it is shown, it and every element
// above it, without asking each element for its parents again; an element for which `visit`
// answers false has its children passed over.
template<typename Visit>
void ForEachWithShown(const UIElement& element, bool aboveShown, Visit& visit)
{
    // Hidden elements are visited too, with `shown` false, so that the walk keeps step with the
    // list that Remember makes in the same order.
    const bool shown = aboveShown && element.ShownSelf();
    if (!visit(element, shown))
        return;
    for (const auto& child : element.Children())
        ForEachWithShown(*child, shown, visit);
}

} // namespace

ScreenRenderer::Fit ScreenRenderer::FitLayout(int outputWidth, int outputHeight, float referenceWidth, float referenceHeight)
{
    Fit fit;
    // The narrow-screen layout says how the scale follows the window: 1 keeps the layout's height
    // (a narrow window crops the casing's sides, which the layout has drawn inwards), 0 its width.
    const double widthRatio = std::log2(static_cast<double>(outputWidth) / referenceWidth);
    const double heightRatio = std::log2(static_cast<double>(outputHeight) / referenceHeight);
    const double weighting = Platform::Current().layoutWidthHeightWeighting;
    // The ratios are blended as logarithms, which makes the scale a weighted geometric mean:
    // ratios of 2 and 0.5 with a weighting of 0.5 give 1, where a plain average would give 1.25.
    fit.scale = static_cast<float>(std::exp2(widthRatio + (heightRatio - widthRatio) * weighting));
    // Whole pixels, and negative when the scaled layout is larger than the window, which crops it
    // about equally on both sides: 400 pixels for a layout of 501 give -51.
    fit.offsetX = std::floor((static_cast<float>(outputWidth) - referenceWidth * fit.scale) * 0.5f);
    fit.offsetY = std::floor((static_cast<float>(outputHeight) - referenceHeight * fit.scale) * 0.5f);
    return fit;
}

// Rounds the edges and takes the size from them, rather than rounding the size itself, so elements
// that share an edge in the layout share it on the screen. At scale 1.5 and offset 0, two elements
// 3 wide at x 0 and 3 cover pixels 0 to 5 and 5 to 9: one is 5 wide, the other 4, with no gap or
// overlap.
SDL_Rect ScreenRenderer::ToPixels(float x, float y, float width, float height) const
{
    const int left = static_cast<int>(std::lround(m_fit.offsetX + x * m_fit.scale));
    const int top = static_cast<int>(std::lround(m_fit.offsetY + y * m_fit.scale));
    const int right = static_cast<int>(std::lround(m_fit.offsetX + (x + width) * m_fit.scale));
    const int bottom = static_cast<int>(std::lround(m_fit.offsetY + (y + height) * m_fit.scale));
    return { left, top, right - left, bottom - top };
}

// The order matters: the fit comes first because every position is derived from it, then the rows
// of lit dots, which the drawing of the dot screen reads, then the pictures, then the tree, and
// last the record that DrawChanges compares with.
void ScreenRenderer::Draw(SDL_Renderer* renderer, const UITree& ui, const std::vector<Vector2>& litCells,
    const UIElement* heldElement, const HelpPage* help)
{
    m_renderer = renderer;
    m_ui = &ui;
    m_held = heldElement;
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    m_fit = FitLayout(width, height, ui.ReferenceWidth(), ui.ReferenceHeight());
    // Rounded down to whole pixels so that all dots have the same size; the difference from the
    // exact size is shared out below.
    m_cellSize = std::max(2, static_cast<int>(std::floor(ui.BoardCellSize() * m_fit.scale)));
    m_boardLeft = static_cast<int>(std::lround(m_fit.offsetX + ui.BoardOriginX() * m_fit.scale));
    m_boardBottom = static_cast<int>(std::lround(m_fit.offsetY + ui.BoardOriginY() * m_fit.scale));
    // Centre the whole-pixel grid inside the space its cells take at the exact scale.
    const float exact = ui.BoardCellSize() * m_fit.scale;
    // Half of eleven columns here and half of twenty rows below. With an exact cell of 20.6 pixels
    // drawn as 20, the grid moves floor(0.6 * 5.5) = 3 pixels right and floor(0.6 * 10) = 6 up.
    m_boardLeft += static_cast<int>(std::floor((exact - static_cast<float>(m_cellSize)) * 5.5f));
    m_boardBottom -= static_cast<int>(std::floor((exact - static_cast<float>(m_cellSize)) * 10.0f));

    m_drawnRows = CellRows(litCells);
    // Without an area the drawing methods skip their intersection tests, and without a cover
    // painting starts at the first element.
    m_area = nullptr;
    m_cover = nullptr;
    // Kept backgrounds are found by an element's place in the list and hold pixels of the former
    // fit; a full draw may change both.
    ForgetUnderlays();

    SDL_SetRenderDrawColor(renderer, 18, 18, 22, 255);
    SDL_RenderClear(renderer);
    // DrawDotScreen sets this. If it is still false after the walk, no dot screen was shown and
    // the cells are drawn on top of the tree instead.
    m_dotsDrawn = false;
    // The pictures not painted yet (all of them, the first time) are painted side by side first.
    std::vector<PictureCache::Request> pictures;
    for (const auto& root : ui.Roots())
        CollectPictures(*root, pictures);
    m_pictures.Prepare(renderer, pictures);
    for (const auto& root : ui.Roots())
        DrawElement(*root);
    if (!m_dotsDrawn)
        DrawAllCells();
    // The help page covers everything: what changes below it needs a full draw.
    m_drawn = help == nullptr;
    // Under the help page the old record is left as it is: with m_drawn false, DrawChanges returns
    // before reading it.
    if (help != nullptr)
        DrawHelp(*help);
    else
        RememberElements(ui);
    m_texts.EndFrame();
}

// Rebuilds the list from nothing, in drawing order. The tree-wide change count is kept with it, so
// that DrawChanges can leave out the walk while neither that count nor the held element differs.
void ScreenRenderer::RememberElements(const UITree& ui)
{
    m_elements.clear();
    for (const auto& root : ui.Roots())
        Remember(*root, true);
    m_drawnChanges = UITree::Changes();
}

void ScreenRenderer::Remember(const UIElement& element, bool aboveShown)
{
    // The element's place is kept as an index, since the recursion below grows the vector and may
    // move its entries, which would leave a reference dangling.
    const std::size_t index = m_elements.size();
    Drawn drawn;
    drawn.element = &element;
    drawn.changes = element.Changes();
    drawn.shown = aboveShown && element.ShownSelf();
    drawn.pressed = element.IsPressed() || m_held == &element;
    // Hidden elements are not measured, which could mean rendering a text for nothing. Whoever
    // reads `bounds` has to test `shown` first.
    if (drawn.shown)
        drawn.bounds = Bounds(element);
    m_elements.push_back(drawn);
    for (const auto& child : element.Children())
        Remember(*child, drawn.shown);
    // One past the last descendant: an element at 4 with two childless children at 5 and 6 gets 7.
    // DrawChanges uses it to jump over a hidden subtree.
    m_elements[index].end = m_elements.size();
}

SDL_Rect ScreenRenderer::CellsBounds() const
{
    // Columns 0 to 17 (the screen, the gap, the next-piece display), rows 0 to 19.
    const SDL_Rect top = CellRect(0, gridRows - 1);
    // Row 0 is the lowest, so the upper left corner is that of row 19 in column 0.
    return { top.x, top.y, gridColumns * m_cellSize, gridRows * m_cellSize };
}

// The pixels an element paints itself, without its children; empty when it paints nothing. This
// has to take in whatever DrawElement does for such an element, because only this area is
// repainted when it changes: anything painted outside would stay behind as a trace.
SDL_Rect ScreenRenderer::Bounds(const UIElement& element)
{
    const UIRect& rect = element.Rect();
    const SDL_Rect box = ToPixels(rect.x, rect.y, rect.width, rect.height);
    SDL_Rect bounds {};
    // Empty rectangles are passed over, so an element with neither picture nor text ends with an
    // empty area that DrawChanges drops.
    auto add = [&bounds](const SDL_Rect& more) {
        if (more.w <= 0 || more.h <= 0)
            return;
        if (bounds.w <= 0 || bounds.h <= 0)
            bounds = more;
        else
            SDL_UnionRect(&bounds, &more, &bounds);
    };
    switch (element.Kind()) {
    case UIKind::Panel:
        if (!element.Picture().empty())
            add(box);
        break;
    case UIKind::Image:
        if (!element.Picture().empty())
            add(box);
        // The dots are placed from the board's origin and not from the element, so they may reach
        // beyond its box.
        if (element.Picture() == "DotScreen" || element.Picture() == "RightBorder")
            add(CellsBounds());
        break;
    case UIKind::Button:
        // The focus frame lies inside the box, so a focused button needs the box even without a
        // picture.
        if (!element.Picture().empty() || element.IsFocused())
            add(box);
        add(LabelBounds(element, element.Text()));
        break;
    case UIKind::Label:
        add(LabelBounds(element, element.Text()));
        break;
    }
    return bounds;
}

// Asks the same placing methods as DrawLabel, in the same order, dot art before text, so that the
// measured area and the painted one agree. Placing a text may render it.
SDL_Rect ScreenRenderer::LabelBounds(const UIElement& element, const std::string& text)
{
    if (text.empty())
        return {};
    DotArt art;
    if (PlaceDotArt(element, text, art))
        return art.panel;
    SDL_Rect target {};
    const TextCache::Texture* texture = nullptr;
    return PlaceText(element, text, target, texture) ? target : SDL_Rect {};
}

// Answers false when a full Draw is needed; on true, `changed` lists the repainted rectangles in
// output pixels and is empty when nothing differed. The fit and cell size are taken over from the
// last full draw and not worked out again, so a resized output has to go through Draw first.
bool ScreenRenderer::DrawChanges(SDL_Renderer* renderer, const UITree& ui, const std::vector<Vector2>& litCells,
    const UIElement* heldElement, std::vector<SDL_Rect>& changed)
{
    changed.clear();
    if (renderer != m_renderer || &ui != m_ui || !m_drawn)
        return false;
    std::vector<SDL_Rect>& areas = m_areas;
    areas.clear();
    auto add = [&areas](const SDL_Rect& area) {
        if (area.w > 0 && area.h > 0)
            areas.push_back(area);
    };
    // When neither the count nor the held element has moved, the tree is not walked at all and
    // only the dots are compared.
    if (UITree::Changes() != m_drawnChanges || heldElement != m_held) {
        m_held = heldElement;
        std::size_t index = 0;
        bool sameTree = true;
        bool moved = false;
        auto visit = [&](const UIElement& element, bool shown) {
            // The walk has to meet the remembered elements in the same order. One added, removed
            // or moved within the tree breaks the match and leads to a full draw; a remembered
            // pointer is compared before it is followed.
            if (!sameTree || index >= m_elements.size() || m_elements[index].element != &element) {
                sameTree = false;
                return false;
            }
            Drawn& drawn = m_elements[index++];
            // Hidden then and now: nothing below it was shown or is; its children's part of the
            // list stays as it is (all hidden), and is looked at again once it shows.
            const bool passOver = !shown && !drawn.shown;
            // The walk will not enter the children, so the index jumps over their entries too:
            // from an element at 4 whose `end` is 7, the next one expected is at 7.
            if (passOver)
                index = drawn.end;
            const bool pressed = element.IsPressed() || heldElement == &element;
            if (drawn.changes == element.Changes() && drawn.shown == shown && drawn.pressed == pressed)
                return !passOver;
            // The dot screen moved or changed: the cells are placed from it, so all is drawn anew.
            if (element.Picture() == "DotScreen" || drawn.element->Picture() == "DotScreen")
                moved = true;
            // The old place is added so that what lay under the element is painted again, the new
            // one further down so that the element itself is. One just hidden adds its old place
            // only.
            if (drawn.shown)
                add(drawn.bounds);
            drawn.changes = element.Changes();
            drawn.shown = shown;
            drawn.pressed = pressed;
            drawn.bounds = shown ? Bounds(element) : SDL_Rect {};
            if (shown)
                add(drawn.bounds);
            return !passOver;
        };
        for (const auto& root : ui.Roots())
            ForEachWithShown(*root, true, visit);
        // An index short of the end means that elements at the end of the tree are gone. Entries
        // may have been updated by now, which does no harm because the full draw that follows
        // builds the record anew.
        if (!sameTree || index != m_elements.size() || moved)
            return false;
        m_drawnChanges = UITree::Changes();
    }
    // The changed dots as one area: a piece's old and new cells lie close together.
    const CellRowBits rows = CellRows(litCells);
    SDL_Rect dots {};
    for (int row = 0; row < gridRows; ++row) {
        // A bit is set where a dot went on or off: 0110 before and 0011 now give 0101, so the dot
        // lit both times is left alone.
        const std::uint32_t different = rows[static_cast<std::size_t>(row)] ^ m_drawnRows[static_cast<std::size_t>(row)];
        for (int column = 0; column < gridColumns; ++column) {
            if (((different >> column) & 1u) == 0)
                continue;
            const SDL_Rect cell = CellRect(column, row);
            if (dots.w == 0)
                dots = cell;
            else
                SDL_UnionRect(&dots, &cell, &dots);
        }
    }
    // Taken over before the areas are drawn, since DrawAllCells reads the lit dots from here.
    m_drawnRows = rows;
    add(dots);
    if (areas.empty())
        return true;

    // Overlapping areas are drawn once; many small ones become their union.
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    const SDL_Rect output { 0, 0, width, height };
    // Each union starts the search again, because the grown rectangle may reach one already
    // compared. Spans 0 to 10, 20 to 30 and 5 to 25 first become 0 to 25 and 20 to 30, then 0 to
    // 30. Each round but the last removes one area, so the loop ends.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t a = 0; a < areas.size() && !merged; ++a) {
            for (std::size_t b = a + 1; b < areas.size() && !merged; ++b) {
                if (SDL_HasIntersection(&areas[a], &areas[b])) {
                    SDL_UnionRect(&areas[a], &areas[b], &areas[a]);
                    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(b));
                    merged = true;
                }
            }
        }
    }
    constexpr std::size_t mostAreas { 8 };
    // Every area costs a walk through the whole tree, so beyond eight one larger area is drawn
    // instead, including the unchanged pixels between them.
    if (areas.size() > mostAreas) {
        for (std::size_t index = 1; index < areas.size(); ++index)
            SDL_UnionRect(&areas[0], &areas[index], &areas[0]);
        areas.resize(1);
    }
    for (const SDL_Rect& area : areas) {
        SDL_Rect clipped {};
        // Parts off the output are dropped, so the caller is told only of pixels that exist.
        if (SDL_IntersectRect(&area, &output, &clipped)) {
            DrawArea(ui, clipped);
            changed.push_back(clipped);
        }
    }
    m_texts.EndFrame();
    return true;
}

// Repaints one rectangle from back to front under a clip. It needs m_elements to be up to date,
// since the search for a kept background reads it. m_area points at the caller's rectangle and
// m_cover and m_capture at elements, so all are cleared at the end; left set, they would narrow or
// hold back a later draw.
void ScreenRenderer::DrawArea(const UITree& ui, const SDL_Rect& area)
{
    SDL_RenderSetClipRect(m_renderer, &area);
    m_area = &area;
    // What lies below the last opaque panel over the whole area is hidden there: not drawn.
    m_cover = nullptr;
    for (const auto& root : ui.Roots()) {
        // Later roots are drawn over earlier ones, so the last cover found wins.
        if (const UIElement* cover = CoverOf(*root, area))
            m_cover = cover;
    }
    // A button's area whose underlay is still right starts at the button, over the underlay; one
    // not kept yet (or no longer right) is kept as the drawing reaches the button.
    m_capture = nullptr;
    m_captureInto = nullptr;
    const std::size_t candidate = UnderlayCandidate(area);
    if (candidate < m_elements.size()) {
        const UIElement* button = m_elements[candidate].element;
        std::size_t coverIndex = 0;
        // Finds the cover's place in drawing order. If it comes after the button, the button is
        // hidden in this area and its background is of no use.
        while (m_cover != nullptr && coverIndex < m_elements.size() && m_elements[coverIndex].element != m_cover)
            ++coverIndex;
        if (m_cover == nullptr || coverIndex < candidate) {
            BelowOf(candidate, area, m_below);
            auto found = std::find_if(m_underlays.begin(), m_underlays.end(), [candidate](const auto& kept) { return kept.first == candidate; });
            // Kept pixels count only for the same rectangle with the same list of elements below
            // in the same state. The button then becomes the cover, so the walk paints nothing
            // that comes before it.
            if (found != m_underlays.end() && found->second.texture != nullptr && SDL_RectEquals(&found->second.area, &area)
                && found->second.below == m_below) {
                SDL_RenderCopy(m_renderer, found->second.texture, nullptr, &area);
                m_cover = button;
            } else {
                if (found == m_underlays.end())
                    found = m_underlays.insert(m_underlays.end(), { candidate, Underlay {} });
                // Only noted here: the pixels do not exist until the walk has painted what lies
                // below the button, and DrawElement then takes them. The pointer into m_underlays
                // holds because nothing is inserted there while the area is drawn.
                m_capture = button;
                m_captureInto = &found->second;
            }
        }
    }
    // Without a cover nothing is sure to fill the area, so the ground colour of the full draw goes
    // down first. It is a filled rectangle because SDL_RenderClear ignores the clip and would wipe
    // the whole output.
    if (m_cover == nullptr) {
        SDL_SetRenderDrawColor(m_renderer, 18, 18, 22, 255);
        SDL_RenderFillRect(m_renderer, &area);
    }
    m_dotsDrawn = false;
    for (const auto& root : ui.Roots())
        DrawElement(*root);
    if (!m_dotsDrawn)
        DrawAllCells();
    m_area = nullptr;
    m_cover = nullptr;
    m_capture = nullptr;
    m_captureInto = nullptr;
    SDL_RenderSetClipRect(m_renderer, nullptr);
}

// Finds the shown button whose bounds are exactly this area, or answers the size of the list for
// none. An area merged with another or cut off by the output's edge no longer equals the bounds
// and is drawn the ordinary way.
std::size_t ScreenRenderer::UnderlayCandidate(const SDL_Rect& area) const
{
    // The dots change without an element's count moving: no underlay takes them in.
    const SDL_Rect cells = CellsBounds();
    if (SDL_HasIntersection(&cells, &area))
        return m_elements.size();
    for (std::size_t index = 0; index < m_elements.size(); ++index) {
        const Drawn& drawn = m_elements[index];
        if (drawn.shown && drawn.element->Kind() == UIKind::Button && SDL_RectEquals(&drawn.bounds, &area))
            return index;
    }
    return m_elements.size();
}

void ScreenRenderer::BelowOf(std::size_t candidate, const SDL_Rect& area, std::vector<Below>& below) const
{
    // Every element drawn before the button that draws over its area, as it is now (an element
    // that moved in, out or changed makes another list).
    below.clear();
    for (std::size_t index = 0; index < candidate; ++index) {
        const Drawn& drawn = m_elements[index];
        // The pressed state is listed beside the change count because being held is told to the
        // renderer by its caller and need not show in the element's count.
        if (drawn.shown && SDL_HasIntersection(&drawn.bounds, &area))
            below.push_back({ index, drawn.changes, drawn.pressed });
    }
}

// Reads back what has been painted in the area so far. It has to run when everything below the
// button is drawn and the button is not, which is the point where DrawElement calls it. On failure
// the entry matches no area, and the next draw of the button tries again.
void ScreenRenderer::CaptureUnderlay()
{
    Underlay& underlay = *m_captureInto;
    m_capture = nullptr;
    m_captureInto = nullptr;
    const SDL_Rect& area = *m_area;
    int width = 0;
    int height = 0;
    // A texture of the right size is written over; one of another size, or one that cannot be
    // asked, is made anew.
    if (underlay.texture != nullptr && (SDL_QueryTexture(underlay.texture, nullptr, nullptr, &width, &height) != 0
                                           || width != area.w || height != area.h)) {
        SDL_DestroyTexture(underlay.texture);
        underlay.texture = nullptr;
    }
    // In the format drawn into, so laying it down again is a plain copy.
    const Uint32 format = TargetFormat();
    if (underlay.texture == nullptr) {
        underlay.texture = SDL_CreateTexture(m_renderer, format, SDL_TEXTUREACCESS_STREAMING, area.w, area.h);
        if (underlay.texture == nullptr)
            return;
        // The kept pixels replace what is there, so no blending is wanted when they are laid down.
        SDL_SetTextureBlendMode(underlay.texture, SDL_BLENDMODE_NONE);
    }
    void* pixels = nullptr;
    int pitch = 0;
    // Not to be used again unless all of it is read.
    underlay.area = {};
    underlay.below.clear();
    if (SDL_LockTexture(underlay.texture, nullptr, &pixels, &pitch) != 0)
        return;
    // The area equals the button's bounds after clipping to the output, so all of it lies on the
    // output and can be read.
    const bool read = SDL_RenderReadPixels(m_renderer, &area, format, pixels, pitch) == 0;
    SDL_UnlockTexture(underlay.texture);
    if (!read)
        return;
    // Set last: from here on the entry can match in DrawArea again.
    underlay.area = area;
    underlay.below = m_below;
}

// Looked up once and then kept until the next full draw, which may come with another renderer.
Uint32 ScreenRenderer::TargetFormat() const
{
    if (m_targetFormat == SDL_PIXELFORMAT_UNKNOWN) {
        // A window's renderer draws in the window's format; one made on a surface (a screenshot,
        // the tests) is given ARGB8888. Another format only costs a conversion as it is copied.
        SDL_Window* window = SDL_RenderGetWindow(m_renderer);
        Uint32 format = window != nullptr ? SDL_GetWindowPixelFormat(window) : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN);
        if (format == SDL_PIXELFORMAT_UNKNOWN)
            format = SDL_PIXELFORMAT_ARGB8888;
        m_targetFormat = format;
    }
    return m_targetFormat;
}

void ScreenRenderer::ForgetUnderlays()
{
    for (auto& [index, underlay] : m_underlays) {
        if (underlay.texture != nullptr)
            SDL_DestroyTexture(underlay.texture);
    }
    m_underlays.clear();
    // Forgotten with the textures, so that the next use asks the renderer then in place.
    m_targetFormat = SDL_PIXELFORMAT_UNKNOWN;
}

// Packs the lit cells into one word per row: the cell at x 3, y 5 sets bit 3 of row 5. Cells
// listed twice set the same bit.
ScreenRenderer::CellRowBits ScreenRenderer::CellRows(const std::vector<Vector2>& litCells)
{
    CellRowBits rows {};
    for (const Vector2 cell : litCells) {
        const int column = static_cast<int>(cell.x);
        const int row = static_cast<int>(cell.y);
        // This test also keeps the row index and the shift below within range, so it has to come
        // first.
        if (IsDisplayCell(column, row))
            rows[static_cast<std::size_t>(row)] |= 1u << column;
    }
    return rows;
}

// The picture to paint for an element, or null for none. The pointer refers to the element's own
// string. CollectPictures and DrawElement both ask here, so what is painted ahead is what is
// drawn. `pressed` is true for a held button even if it has no picture of its own for that, so
// that the painter can show the difference.
const std::string* ScreenRenderer::ShownPicture(const UIElement& element, bool& pressed) const
{
    pressed = false;
    if (element.Picture().empty())
        return nullptr;
    switch (element.Kind()) {
    case UIKind::Panel:
        return &element.Picture();
    case UIKind::Image:
        return PicturePainter::IsDrawnByRenderer(element.Picture()) ? nullptr : &element.Picture();
    case UIKind::Button: {
        pressed = element.IsPressed() || m_held == &element;
        const bool hasPressedPicture = !element.PressedPicture().empty() && element.PressedPicture() != element.Picture();
        return pressed && hasPressedPicture ? &element.PressedPicture() : &element.Picture();
    }
    case UIKind::Label:
        break;
    }
    return nullptr;
}

// Each request has to carry the same name, size, pressed state and darkening as the one
// DrawPicture makes later; otherwise the picture prepared here is not the one asked for. Hidden
// subtrees are left out, as they are in the drawing.
void ScreenRenderer::CollectPictures(const UIElement& element, std::vector<PictureCache::Request>& pictures) const
{
    if (!element.ShownSelf())
        return;
    bool pressed = false;
    if (const std::string* picture = ShownPicture(element, pressed)) {
        const UIRect& rect = element.Rect();
        const SDL_Rect target = ToPixels(rect.x, rect.y, rect.width, rect.height);
        const SDL_Point size = PictureSize(*picture, target);
        pictures.push_back({ *picture, size.x, size.y, pressed, DrawnInBlack(element) });
    }
    for (const auto& child : element.Children())
        CollectPictures(*child, pictures);
}

// The last element in drawing order that opaquely fills the whole area, or null. The element comes
// before its children and each child before the next, so a later find replaces an earlier one.
const UIElement* ScreenRenderer::CoverOf(const UIElement& element, const SDL_Rect& area) const
{
    if (!element.ShownSelf())
        return nullptr;
    const UIElement* cover = nullptr;
    // The dot screen and the border column begin with an opaque fill of their rect.
    if (element.Kind() == UIKind::Image && (element.Picture() == "DotScreen" || element.Picture() == "RightBorder")) {
        const UIRect& rect = element.Rect();
        const SDL_Rect panel = ToPixels(rect.x, rect.y, rect.width, rect.height);
        SDL_Rect inside {};
        // If the part inside the panel equals the area, the area lies wholly within the panel; a
        // partial cover would leave unpainted pixels.
        if (SDL_IntersectRect(&panel, &area, &inside) && SDL_RectEquals(&inside, &area))
            cover = &element;
    }
    for (const auto& child : element.Children()) {
        if (const UIElement* found = CoverOf(*child, area))
            cover = found;
    }
    return cover;
}

// Paints the element, then its label, its children over that, and its focus frame last. While
// m_cover is set the tree is still walked but nothing is painted; reaching the cover clears it,
// and painting starts with that very element.
void ScreenRenderer::DrawElement(const UIElement& element)
{
    if (!element.ShownSelf())
        return;
    // Drawing an area starts at its cover; what comes after it (a focus frame around it too) is drawn.
    if (&element == m_cover)
        m_cover = nullptr;
    // This has to stand after the cover test and before the element's own painting: the background
    // is then complete and does not yet contain the button.
    if (&element == m_capture && m_cover == nullptr)
        CaptureUnderlay();
    if (m_cover == nullptr) {
        bool pressed = false;
        if (element.Kind() == UIKind::Image && element.Picture() == "DotScreen")
            DrawDotScreen(element);
        else if (element.Kind() == UIKind::Image && element.Picture() == "RightBorder")
            DrawBorderColumn(element);
        else if (const std::string* picture = ShownPicture(element, pressed))
            DrawPicture(element, *picture, pressed);
        if ((element.Kind() == UIKind::Button && !element.Text().empty()) || element.Kind() == UIKind::Label)
            DrawLabel(element, element.Text());
    }
    // Children are walked even while painting is held back, since the cover may be among them.
    for (const auto& child : element.Children())
        DrawElement(*child);
    if (element.IsFocused() && m_cover == nullptr)
        DrawFocus(element);
}

void ScreenRenderer::DrawFocus(const UIElement& element)
{
    // A thick red frame just inside the highlighted choice, over its picture and
    // caption (inside, so it is redrawn with the element).
    const UIRect& rect = element.Rect();
    const SDL_Rect box = ToPixels(rect.x, rect.y, rect.width, rect.height);
    // Fourteen layout units, at least 2 pixels, but at most a quarter of the shorter side: at
    // scale 0.5 a box of 200 by 20 gets 5 instead of 7.
    const int thickness = std::max(2, std::min(static_cast<int>(std::lround(14.0f * m_fit.scale)), std::min(box.w, box.h) / 4));
    SDL_SetRenderDrawColor(m_renderer, 200, 30, 40, 255);
    const SDL_Rect sides[] = {
        { box.x, box.y, box.w, thickness },
        { box.x, box.y + box.h - thickness, box.w, thickness },
        { box.x, box.y + thickness, thickness, box.h - 2 * thickness },
        { box.x + box.w - thickness, box.y + thickness, thickness, box.h - 2 * thickness },
    };
    SDL_RenderFillRects(m_renderer, sides, 4);
}

// The size to paint a picture at, which may be smaller than the size it is shown at. A uniform
// picture for 800 by 600 is painted as 800 by 32; DrawPicture then lays it down 19 times, the last
// part 24 pixels high.
SDL_Point ScreenRenderer::PictureSize(const std::string& picture, const SDL_Rect& target)
{
    // A cover of one colour over the whole window is a strip shown down its height, and one
    // shaded from top to bottom a column shown across its width, not a picture as large as the
    // window.
    constexpr int strip { 32 };
    if (PicturePainter::IsUniform(picture) && target.h > strip)
        return { target.w, strip };
    if (PicturePainter::IsRowUniform(picture) && target.w > strip)
        return { strip, target.h };
    return { target.w, target.h };
}

void ScreenRenderer::DrawPicture(const UIElement& element, const std::string& picture, bool pressed)
{
    const UIRect& rect = element.Rect();
    const SDL_Rect target = ToPixels(rect.x, rect.y, rect.width, rect.height);
    if (m_area != nullptr && !SDL_HasIntersection(&target, m_area))
        return;
    const SDL_Point strip = PictureSize(picture, target);
    PictureCache::OpaqueRows opaque;
    const bool darkening = DrawnInBlack(element);
    SDL_Texture* texture = m_pictures.Get(m_renderer, picture, strip.x, strip.y, pressed, &opaque, darkening);
    if (texture == nullptr)
        return;
    bool shownOpaque = false;
    if (darkening) {
        // The picture must go in untinted. With the element's black set on it, MOD would multiply
        // the whole rectangle to black, its transparent parts included.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_MOD);
    } else {
        Tint(texture, element);
        // An opaque picture shown wholly opaque is copied rather than blended: the same pixels, a
        // quarter of the work (the casing's centre is drawn under every change).
        Uint8 alpha = 0;
        SDL_GetTextureAlphaMod(texture, &alpha);
        shownOpaque = alpha == 255;
        SDL_SetTextureBlendMode(texture, shownOpaque && opaque.Whole(strip.y) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
    if (strip.x == target.w && strip.y == target.h) {
        // So are the opaque rows between a picture's rounded ends (the casing's sides, the
        // screen's frame): SDL takes each copy's blending as it is queued.
        constexpr int fewestRowsCopied = 16;
        // Drawn in one piece when splitting gains nothing: a print or a translucent picture has to
        // be blended throughout, a wholly opaque one is already copied, and a few opaque rows do
        // not repay three copies.
        if (!shownOpaque || opaque.Whole(strip.y) || opaque.bottom - opaque.top < fewestRowsCopied) {
            SDL_RenderCopy(m_renderer, texture, nullptr, &target);
            return;
        }
        // The three bands by their edges: with 100 rows, opaque from 20 to 80, rows 0 to 20 and 80
        // to 100 are blended and those between are copied.
        const int bands[4] = { 0, opaque.top, opaque.bottom, target.h };
        for (int band = 0; band < 3; ++band) {
            const SDL_Rect source { 0, bands[band], target.w, bands[band + 1] - bands[band] };
            const SDL_Rect part { target.x, target.y + source.y, source.w, source.h };
            if (part.h <= 0 || (m_area != nullptr && !SDL_HasIntersection(&part, m_area)))
                continue;
            SDL_SetTextureBlendMode(texture, band == 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_RenderCopy(m_renderer, texture, &source, &part);
        }
        // The last band may have been skipped, which would leave the cached texture set to a plain
        // copy.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        return;
    }
    // The last part in each direction is cut from the strip rather than squeezed, so the pixels
    // keep their scale.
    for (int top = 0; top < target.h; top += strip.y) {
        for (int left = 0; left < target.w; left += strip.x) {
            const SDL_Rect part { target.x + left, target.y + top, std::min(strip.x, target.w - left),
                std::min(strip.y, target.h - top) };
            if (m_area != nullptr && !SDL_HasIntersection(&part, m_area))
                continue;
            const SDL_Rect source { 0, 0, part.w, part.h };
            SDL_RenderCopy(m_renderer, texture, &source, &part);
        }
    }
}

// Decides whether a text is dot art and, if so, works out its rows, cell size and panel without
// drawing anything, so that measuring and drawing share one answer.
bool ScreenRenderer::PlaceDotArt(const UIElement& element, const std::string& text, DotArt& art) const
{
    // Dot art needs at least one line break and nothing but '#', '.' and breaks; a single row such
    // as "##" is drawn as ordinary text.
    if (text.find('\n') == std::string::npos || text.find_first_not_of("#.\n") != std::string::npos)
        return false;
    std::size_t start = 0;
    // Running up to and including the size keeps an empty last row: "##\n" gives two rows, the
    // second blank. After the last row, start is one past the size and the loop ends.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        art.rows.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    std::size_t columns = 0;
    for (const auto& row : art.rows)
        columns = std::max(columns, row.size());
    if (columns == 0)
        return false;
    const UIRect& rect = element.Rect();
    const SDL_Rect box = ToPixels(rect.x, rect.y, rect.width, rect.height);
    const int rowCount = static_cast<int>(art.rows.size());
    // The largest whole cell that fits both ways: 10 columns by 5 rows in a box of 100 by 60 give
    // min(10, 12) = 10. The lower limit of 2 can make the art larger than a tiny box.
    art.cell = std::max(2, std::min(box.w / static_cast<int>(columns), box.h / rowCount));
    art.left = box.x + (box.w - art.cell * static_cast<int>(columns)) / 2;
    art.top = box.y + (box.h - art.cell * rowCount) / 2;
    // A border of half a cell all round, so the panel is one cell wider and higher than the dots.
    // DrawDotArtLabel gets the number of columns back from this width.
    art.panel = { art.left - art.cell / 2, art.top - art.cell / 2, art.cell * static_cast<int>(columns) + art.cell,
        art.cell * rowCount + art.cell };
    return true;
}

// The answer says whether the text is dot art, not whether something was painted. It is true
// outside the area as well, or DrawLabel would go on and draw the signs as text.
bool ScreenRenderer::DrawDotArtLabel(const UIElement& element, const std::string& text)
{
    DotArt art;
    if (!PlaceDotArt(element, text, art))
        return false;
    if (m_area != nullptr && !SDL_HasIntersection(&art.panel, m_area))
        return true;
    const Rgba lcd = PicturePainter::lcdPanel;
    SDL_SetRenderDrawColor(m_renderer, lcd.r, lcd.g, lcd.b, 255);
    SDL_RenderFillRect(m_renderer, &art.panel);
    const int columns = (art.panel.w - art.cell) / art.cell;
    for (std::size_t row = 0; row < art.rows.size(); ++row) {
        for (int column = 0; column < columns; ++column) {
            const auto index = static_cast<std::size_t>(column);
            // Rows shorter than the longest are filled up with unlit dots.
            const bool lit = index < art.rows[row].size() && art.rows[row][index] == '#';
            if (SDL_Texture* texture = m_pictures.CellOnPanel(m_renderer, art.cell, lit, TargetFormat())) {
                const SDL_Rect target { art.left + column * art.cell, art.top + static_cast<int>(row) * art.cell, art.cell, art.cell };
                SDL_RenderCopy(m_renderer, texture, nullptr, &target);
            }
        }
    }
    return true;
}

// Gets the text's texture and the rectangle it is shown in, at the texture's own size. False when
// no texture could be had; `target` is then not set.
bool ScreenRenderer::PlaceText(const UIElement& element, const std::string& text, SDL_Rect& target,
    const TextCache::Texture*& texture)
{
    const UIRect& rect = element.Rect();
    const SDL_Rect box = ToPixels(rect.x, rect.y, rect.width, rect.height);
    // Anything other than "left" or "right" is centred.
    const int alignment = element.Align() == "left" ? -1 : element.Align() == "right" ? 1 : 0;
    int size = std::max(2, static_cast<int>(std::lround(element.FontSize() * m_fit.scale)));
    texture = m_texts.Get(m_renderer, text, size, alignment);
    if (texture == nullptr)
        return false;
    // Too wide for its box: a smaller size rather than a squeezed picture.
    if (texture->width > box.w && box.w > 0) {
        // Scaled by the overshoot: a text 300 wide at size 30 in a box of 200 gets size 20. This
        // is done once and not measured again, so the result may still differ slightly from the
        // box.
        size = std::max(2, size * box.w / texture->width);
        texture = m_texts.Get(m_renderer, text, size, alignment);
        if (texture == nullptr)
            return false;
    }
    // Too high a text sticks out equally above and below; only the horizontal place follows the
    // alignment.
    target = { box.x + (box.w - texture->width) / 2, box.y + (box.h - texture->height) / 2, texture->width, texture->height };
    if (alignment < 0)
        target.x = box.x;
    else if (alignment > 0)
        target.x = box.x + box.w - texture->width;
    return true;
}

void ScreenRenderer::DrawLabel(const UIElement& element, const std::string& text)
{
    if (text.empty() || DrawDotArtLabel(element, text))
        return;
    SDL_Rect target {};
    const TextCache::Texture* texture = nullptr;
    if (!PlaceText(element, text, target, texture))
        return;
    if (m_area != nullptr && !SDL_HasIntersection(&target, m_area))
        return;
    // The cache is not told the element, so its colour and alpha are set at each draw.
    Tint(texture->texture, element);
    SDL_RenderCopy(m_renderer, texture->texture, nullptr, &target);
}

void ScreenRenderer::DrawCell(int column, int row, bool lit, const SDL_Rect* panel)
{
    const SDL_Rect target = CellRect(column, row);
    if (m_area != nullptr && !SDL_HasIntersection(&target, m_area))
        return;
    SDL_Rect inside {};
    // Only a cell wholly inside the panel takes the variant made for the panel's ground; one that
    // sticks out, or is drawn without a panel, takes the plain one.
    const bool onPanel = panel != nullptr && SDL_IntersectRect(&target, panel, &inside) && SDL_RectEquals(&inside, &target);
    SDL_Texture* texture = onPanel ? m_pictures.CellOnPanel(m_renderer, m_cellSize, lit, TargetFormat())
                                   : m_pictures.Cell(m_renderer, m_cellSize, lit);
    if (texture == nullptr)
        return;
    SDL_RenderCopy(m_renderer, texture, nullptr, &target);
}

// Rows count upwards while pixels count down: with the bottom at 400 and cells of 20, row 0 starts
// at 380 and row 19 at 0.
SDL_Rect ScreenRenderer::CellRect(int column, int row) const
{
    return { m_boardLeft + column * m_cellSize, m_boardBottom - (row + 1) * m_cellSize, m_cellSize, m_cellSize };
}

void ScreenRenderer::DrawDotScreen(const UIElement& element)
{
    const UIRect& rect = element.Rect();
    const SDL_Rect panel = ToPixels(rect.x, rect.y, rect.width, rect.height);
    const Rgba lcd = PicturePainter::lcdPanel;
    SDL_SetRenderDrawColor(m_renderer, lcd.r, lcd.g, lcd.b, 255);
    SDL_RenderFillRect(m_renderer, &panel);
    DrawAllCells(&panel);
    // Tells Draw and DrawArea not to draw the cells again at the end, which would lay them over
    // elements that come after the dot screen.
    m_dotsDrawn = true;
}

// Unlit cells are drawn as well as lit ones, so a dot that went out is painted over. `panel` is
// null when no dot screen was drawn.
void ScreenRenderer::DrawAllCells(const SDL_Rect* panel)
{
    for (int row = 0; row < gridRows; ++row) {
        for (int column = 0; column < gridColumns; ++column) {
            if (IsDisplayCell(column, row))
                DrawCell(column, row, (m_drawnRows[static_cast<std::size_t>(row)] >> column) & 1u, panel);
        }
    }
}

void ScreenRenderer::DrawBorderColumn(const UIElement& element)
{
    // The decoration column beside a ten-column game: a wall of lit dots over column 10.
    const UIRect& rect = element.Rect();
    const SDL_Rect panel = ToPixels(rect.x, rect.y, rect.width, rect.height);
    const Rgba lcd = PicturePainter::lcdPanel;
    SDL_SetRenderDrawColor(m_renderer, lcd.r, lcd.g, lcd.b, 255);
    SDL_RenderFillRect(m_renderer, &panel);
    // The column comes from the element's place in the layout: at x 500, with the origin at 100
    // and cells of 40, it is 10. The dots thus stay on the board's grid whatever the panel's
    // rounding.
    const int column = static_cast<int>(std::lround((rect.x - m_ui->BoardOriginX()) / m_ui->BoardCellSize()));
    for (int row = 0; row < 20; ++row)
        DrawCell(column, row, true, &panel);
}

// Gives the game, the keys and the controller in this order, each starting with its heading.
// DrawHelp picks the sections by these places, 0, 1 and 2, so a change of order has to be made
// there too.
std::vector<std::vector<ScreenRenderer::HelpLine>> ScreenRenderer::HelpSections(const HelpPage& page)
{
    // What the buttons do in the game on the screen first, then the keys and the controller.
    std::vector<HelpLine> game { { page.title, true } };
    for (const auto& [button, does] : page.buttons)
        game.push_back({ button + ":  " + does, false });
    if (page.buttons.empty())
        game.push_back({ "Start or fire: pick a game", false });

    std::vector<HelpLine> keys { { "Keys", true } };
    std::vector<std::pair<std::string, std::string>> actions;
    for (const KeyBinding& binding : KeyBindings::Keyboard()) {
        // The four arrows are one line.
        const bool arrow = binding.keycode == SDLK_LEFT || binding.keycode == SDLK_RIGHT || binding.keycode == SDLK_UP
            || binding.keycode == SDLK_DOWN;
        // All four arrows give the same pair of texts, so the search below finds the line the
        // first one made and adds nothing for the others.
        const std::string description = arrow ? "directions" : binding.description;
        const std::string label = arrow ? "Arrows" : binding.keyLabel;
        // Keys that do the same thing share a line, in the order they are first met, with their
        // labels joined by commas.
        auto found = std::find_if(actions.begin(), actions.end(), [&](const auto& action) { return action.first == description; });
        if (found == actions.end())
            actions.emplace_back(description, label);
        else if (found->second != label)
            found->second += ", " + label;
    }
    for (auto& [description, label] : actions) {
        if (description == "fullscreen")
            label += ", Alt+Enter";
        // Two spaces follow the colon here as in the other sections, so the lines look alike.
        keys.push_back({ label + ":  " + description, false });
    }
    keys.push_back({ "In a menu:  arrows, Enter, Escape", false });

    std::vector<HelpLine> controller { { "Game controller", true } };
    controller.push_back({ "D-pad, left stick:  directions", false });
    for (const ControllerBinding& binding : KeyBindings::Controller()) {
        // The directions are left out because the fixed line above already covers them.
        if (binding.control.key != Key::Left && binding.control.key != Key::Right && binding.control.key != Key::Up
            && binding.control.key != Key::Down)
            controller.push_back({ std::string(binding.buttonLabel) + ":  " + binding.description, false });
    }
    controller.push_back({ "In a menu:  D-pad, A, Back", false });
    return { game, keys, controller };
}

// Lays out the help at a trial size, picks the arrangement that allows the larger text, and draws
// it at that size. The texts are rendered once for measuring and again when the final size
// differs.
void ScreenRenderer::DrawHelp(const HelpPage& page)
{
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(m_renderer, &width, &height);
    // Opaque: the console under it is paused and out of the way.
    SDL_SetRenderDrawColor(m_renderer, 10, 12, 16, 255);
    const SDL_Rect all { 0, 0, width, height };
    SDL_RenderFillRect(m_renderer, &all);

    // The columns below keep pointers to these lines, so the sections must not change or go away
    // before the drawing is done.
    const std::vector<std::vector<HelpLine>> sections = HelpSections(page);
    // Measured at one size, then scaled to fit: one column, or the keys beside the rest.
    constexpr int probe { 20 };
    auto lineHeight = [](const HelpLine& line, int size) { return (line.heading ? size * 5 / 4 : size) + size / 4; };
    struct Column {
        std::vector<const HelpLine*> lines;
        int width { 0 };
        int height { 0 };
    };
    // Each inner list names the sections stacked in one column. A line whose texture cannot be had
    // still takes its height but adds no width.
    auto arrange = [&](const std::vector<std::vector<int>>& order) {
        std::vector<Column> columns;
        for (const auto& indexes : order) {
            Column column;
            for (const int index : indexes) {
                for (const HelpLine& line : sections[static_cast<std::size_t>(index)]) {
                    column.lines.push_back(&line);
                    column.height += lineHeight(line, probe);
                    if (const TextCache::Texture* text = m_texts.Get(m_renderer, line.text, line.heading ? probe * 5 / 4 : probe, -1))
                        column.width = std::max(column.width, text->width);
                }
                column.height += probe / 2;
            }
            columns.push_back(std::move(column));
        }
        return columns;
    };
    const int margin = std::max(4, std::min(width, height) / 30);
    auto sizeFor = [&](const std::vector<Column>& columns) {
        int totalWidth = margin * static_cast<int>(columns.size() - 1);
        int tallest = 1;
        for (const Column& column : columns) {
            totalWidth += column.width;
            tallest = std::max(tallest, column.height);
        }
        // The tighter direction decides: in a window of 800 by 600 with margins of 20, a single
        // column 400 wide and 700 high gives min(1.9, 0.8), so size 16. The cap of 36 keeps a
        // short page from filling a large window with huge text.
        const double scale = std::min(static_cast<double>(width - 2 * margin) / std::max(1, totalWidth),
            static_cast<double>(height - 2 * margin) / tallest);
        return std::min(36, static_cast<int>(probe * scale));
    };
    std::vector<Column> columns = arrange({ { 0, 1, 2 } });
    int size = sizeFor(columns);
    std::vector<Column> twoColumns = arrange({ { 0, 2 }, { 1 } });
    // Two columns are taken only if they allow larger text; on a tie the single one stays.
    if (const int twoSize = sizeFor(twoColumns); twoSize > size) {
        columns = std::move(twoColumns);
        size = twoSize;
    }
    // A lower limit for very small windows, where the page may then run past the edges.
    size = std::max(6, size);

    int x = margin;
    for (const Column& column : columns) {
        int y = margin;
        int columnWidth = 0;
        for (std::size_t index = 0; index < column.lines.size(); ++index) {
            const HelpLine& line = *column.lines[index];
            if (const TextCache::Texture* text = m_texts.Get(m_renderer, line.text, line.heading ? size * 5 / 4 : size, -1)) {
                SDL_SetTextureColorMod(text->texture, line.heading ? 255 : 225, line.heading ? 214 : 225, line.heading ? 64 : 225);
                SDL_SetTextureAlphaMod(text->texture, 255);
                const SDL_Rect target { x, y, text->width, text->height };
                SDL_RenderCopy(m_renderer, text->texture, nullptr, &target);
                // Measured again at the final size, as a text's width need not grow exactly with
                // its font size; the next column starts after the widest line really drawn.
                columnWidth = std::max(columnWidth, text->width);
            }
            y += lineHeight(line, size);
            // A gap before the next section's heading.
            if (index + 1 < column.lines.size() && column.lines[index + 1]->heading)
                y += size / 2;
        }
        x += columnWidth + margin;
    }
}

} // namespace pixelora
