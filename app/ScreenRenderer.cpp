#include "ScreenRenderer.h"

#include "KeyBindings.h"

#include "platform/Platform.h"
#include "screen/UITree.h"

#include <algorithm>
#include <cmath>

namespace pixelora {

namespace {

constexpr int gridColumns { 18 };
constexpr int gridRows { 20 };

bool IsScreenCell(int column, int row) { return column >= 0 && column <= 10 && row >= 0 && row <= 19; }
bool IsNextCell(int column, int row) { return column >= 12 && column <= 17 && row >= 8 && row <= 13; }
bool IsDisplayCell(int column, int row) { return IsScreenCell(column, row) || IsNextCell(column, row); }

// The element's colour and alpha on a white-drawn texture.
void Tint(SDL_Texture* texture, const UIElement& element)
{
    const UIColor color = element.Color();
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(std::clamp(element.Alpha(), 0.0f, 1.0f) * 255.0f + 0.5f));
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
    fit.scale = static_cast<float>(std::exp2(widthRatio + (heightRatio - widthRatio) * weighting));
    fit.offsetX = std::floor((static_cast<float>(outputWidth) - referenceWidth * fit.scale) * 0.5f);
    fit.offsetY = std::floor((static_cast<float>(outputHeight) - referenceHeight * fit.scale) * 0.5f);
    return fit;
}

SDL_Rect ScreenRenderer::ToPixels(float x, float y, float width, float height) const
{
    const int left = static_cast<int>(std::lround(m_fit.offsetX + x * m_fit.scale));
    const int top = static_cast<int>(std::lround(m_fit.offsetY + y * m_fit.scale));
    const int right = static_cast<int>(std::lround(m_fit.offsetX + (x + width) * m_fit.scale));
    const int bottom = static_cast<int>(std::lround(m_fit.offsetY + (y + height) * m_fit.scale));
    return { left, top, right - left, bottom - top };
}

void ScreenRenderer::Draw(SDL_Renderer* renderer, const UITree& ui, const std::vector<Vector2>& litCells,
    const UIElement* heldElement, bool showHelp)
{
    m_renderer = renderer;
    m_ui = &ui;
    m_held = heldElement;
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    m_fit = FitLayout(width, height, ui.ReferenceWidth(), ui.ReferenceHeight());
    m_cellSize = std::max(2, static_cast<int>(std::floor(ui.BoardCellSize() * m_fit.scale)));
    m_boardLeft = static_cast<int>(std::lround(m_fit.offsetX + ui.BoardOriginX() * m_fit.scale));
    m_boardBottom = static_cast<int>(std::lround(m_fit.offsetY + ui.BoardOriginY() * m_fit.scale));
    // Centre the whole-pixel grid inside the space its cells take at the exact scale.
    const float exact = ui.BoardCellSize() * m_fit.scale;
    m_boardLeft += static_cast<int>(std::floor((exact - static_cast<float>(m_cellSize)) * 5.5f));
    m_boardBottom -= static_cast<int>(std::floor((exact - static_cast<float>(m_cellSize)) * 10.0f));

    m_drawnRows = CellRows(litCells);
    m_covers.clear();

    SDL_SetRenderDrawColor(renderer, 18, 18, 22, 255);
    SDL_RenderClear(renderer);
    m_dotsDrawn = false;
    for (const auto& root : ui.Roots())
        DrawElement(*root);
    if (!m_dotsDrawn)
        DrawAllCells();
    if (showHelp) {
        DrawHelp();
        NoteCover({ 0, 0, width, height });
    }
    m_texts.EndFrame();
}

std::vector<std::uint32_t> ScreenRenderer::CellRows(const std::vector<Vector2>& litCells)
{
    std::vector<std::uint32_t> rows(gridRows, 0u);
    for (const Vector2 cell : litCells) {
        const int column = static_cast<int>(cell.x);
        const int row = static_cast<int>(cell.y);
        if (IsDisplayCell(column, row))
            rows[static_cast<std::size_t>(row)] |= 1u << column;
    }
    return rows;
}

void ScreenRenderer::NoteCover(const SDL_Rect& rect)
{
    if (m_dotsDrawn && rect.w > 0 && rect.h > 0)
        m_covers.push_back(rect);
}

bool ScreenRenderer::DrawChangedCells(SDL_Renderer* renderer, const std::vector<Vector2>& litCells)
{
    if (renderer != m_renderer || !m_dotsDrawn)
        return false;
    const std::vector<std::uint32_t> rows = CellRows(litCells);
    for (int row = 0; row < gridRows; ++row) {
        const std::uint32_t changed = rows[static_cast<std::size_t>(row)] ^ m_drawnRows[static_cast<std::size_t>(row)];
        for (int column = 0; column < gridColumns; ++column) {
            if ((changed >> column) & 1u) {
                const SDL_Rect cell = CellRect(column, row);
                for (const SDL_Rect& cover : m_covers) {
                    if (SDL_HasIntersection(&cell, &cover))
                        return false;
                }
            }
        }
    }
    const Rgba lcd = PicturePainter::lcdPanel;
    SDL_SetRenderDrawColor(renderer, lcd.r, lcd.g, lcd.b, 255);
    for (int row = 0; row < gridRows; ++row) {
        const std::uint32_t changed = rows[static_cast<std::size_t>(row)] ^ m_drawnRows[static_cast<std::size_t>(row)];
        for (int column = 0; column < gridColumns; ++column) {
            if ((changed >> column) & 1u) {
                const SDL_Rect cell = CellRect(column, row);
                SDL_RenderFillRect(renderer, &cell);
                DrawCell(column, row, (rows[static_cast<std::size_t>(row)] >> column) & 1u);
            }
        }
    }
    m_drawnRows = rows;
    return true;
}

void ScreenRenderer::DrawElement(const UIElement& element)
{
    if (!element.ShownSelf())
        return;
    switch (element.Kind()) {
    case UIKind::Panel:
        if (!element.Picture().empty())
            DrawPicture(element, element.Picture(), false);
        break;
    case UIKind::Image:
        if (element.Picture() == "DotScreen")
            DrawDotScreen(element);
        else if (element.Picture() == "RightBorder")
            DrawBorderColumn(element);
        else if (!element.Picture().empty())
            DrawPicture(element, element.Picture(), false);
        break;
    case UIKind::Button: {
        const bool pressed = element.IsPressed() || m_held == &element;
        const bool hasPressedPicture = !element.PressedPicture().empty() && element.PressedPicture() != element.Picture();
        if (!element.Picture().empty())
            DrawPicture(element, pressed && hasPressedPicture ? element.PressedPicture() : element.Picture(), pressed);
        if (!element.Text().empty())
            DrawLabel(element, element.Text());
        break;
    }
    case UIKind::Label:
        DrawLabel(element, element.Text());
        break;
    }
    for (const auto& child : element.Children())
        DrawElement(*child);
}

void ScreenRenderer::DrawPicture(const UIElement& element, const std::string& picture, bool pressed)
{
    const UIRect& rect = element.Rect();
    const SDL_Rect target = ToPixels(rect.x, rect.y, rect.width, rect.height);
    SDL_Texture* texture = m_pictures.Get(m_renderer, picture, target.w, target.h, pressed);
    if (texture == nullptr)
        return;
    NoteCover(target);
    Tint(texture, element);
    SDL_RenderCopy(m_renderer, texture, nullptr, &target);
}

bool ScreenRenderer::DrawDotArtLabel(const UIElement& element, const std::string& text)
{
    if (text.find('\n') == std::string::npos || text.find_first_not_of("#.\n") != std::string::npos)
        return false;
    std::vector<std::string> rows;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        rows.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    std::size_t columns = 0;
    for (const auto& row : rows)
        columns = std::max(columns, row.size());
    if (columns == 0)
        return false;
    const UIRect& rect = element.Rect();
    const SDL_Rect box = ToPixels(rect.x, rect.y, rect.width, rect.height);
    const int cell = std::max(2, std::min(box.w / static_cast<int>(columns), box.h / static_cast<int>(rows.size())));
    const int left = box.x + (box.w - cell * static_cast<int>(columns)) / 2;
    const int top = box.y + (box.h - cell * static_cast<int>(rows.size())) / 2;
    const Rgba lcd = PicturePainter::lcdPanel;
    SDL_SetRenderDrawColor(m_renderer, lcd.r, lcd.g, lcd.b, 255);
    const SDL_Rect panel { left - cell / 2, top - cell / 2, cell * static_cast<int>(columns) + cell, cell * static_cast<int>(rows.size()) + cell };
    SDL_RenderFillRect(m_renderer, &panel);
    NoteCover(panel);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t column = 0; column < columns; ++column) {
            const bool lit = column < rows[row].size() && rows[row][column] == '#';
            if (SDL_Texture* texture = m_pictures.Cell(m_renderer, cell, lit)) {
                const SDL_Rect target { left + static_cast<int>(column) * cell, top + static_cast<int>(row) * cell, cell, cell };
                SDL_RenderCopy(m_renderer, texture, nullptr, &target);
            }
        }
    }
    return true;
}

void ScreenRenderer::DrawLabel(const UIElement& element, const std::string& text)
{
    if (text.empty() || DrawDotArtLabel(element, text))
        return;
    const UIRect& rect = element.Rect();
    const SDL_Rect box = ToPixels(rect.x, rect.y, rect.width, rect.height);
    const int alignment = element.Align() == "left" ? -1 : element.Align() == "right" ? 1 : 0;
    int size = std::max(2, static_cast<int>(std::lround(element.FontSize() * m_fit.scale)));
    const TextCache::Texture* texture = m_texts.Get(m_renderer, text, size, alignment);
    if (texture == nullptr)
        return;
    // Too wide for its box: a smaller size rather than a squeezed picture.
    if (texture->width > box.w && box.w > 0) {
        size = std::max(2, size * box.w / texture->width);
        texture = m_texts.Get(m_renderer, text, size, alignment);
        if (texture == nullptr)
            return;
    }
    SDL_Rect target { box.x + (box.w - texture->width) / 2, box.y + (box.h - texture->height) / 2, texture->width, texture->height };
    if (alignment < 0)
        target.x = box.x;
    else if (alignment > 0)
        target.x = box.x + box.w - texture->width;
    NoteCover(target);
    Tint(texture->texture, element);
    SDL_RenderCopy(m_renderer, texture->texture, nullptr, &target);
}

void ScreenRenderer::DrawCell(int column, int row, bool lit)
{
    SDL_Texture* texture = m_pictures.Cell(m_renderer, m_cellSize, lit);
    if (texture == nullptr)
        return;
    const SDL_Rect target = CellRect(column, row);
    SDL_RenderCopy(m_renderer, texture, nullptr, &target);
}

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
    DrawAllCells();
    m_dotsDrawn = true;
}

void ScreenRenderer::DrawAllCells()
{
    for (int row = 0; row < gridRows; ++row) {
        for (int column = 0; column < gridColumns; ++column) {
            if (IsDisplayCell(column, row))
                DrawCell(column, row, (m_drawnRows[static_cast<std::size_t>(row)] >> column) & 1u);
        }
    }
}

void ScreenRenderer::DrawBorderColumn(const UIElement& element)
{
    // The decoration column beside a ten-column game: a wall of lit dots over column 10.
    const UIRect& rect = element.Rect();
    const SDL_Rect panel = ToPixels(rect.x, rect.y, rect.width, rect.height);
    NoteCover(panel);
    const Rgba lcd = PicturePainter::lcdPanel;
    SDL_SetRenderDrawColor(m_renderer, lcd.r, lcd.g, lcd.b, 255);
    SDL_RenderFillRect(m_renderer, &panel);
    const int column = static_cast<int>(std::lround((rect.x - m_ui->BoardOriginX()) / m_ui->BoardCellSize()));
    for (int row = 0; row < 20; ++row)
        DrawCell(column, row, true);
}

void ScreenRenderer::DrawHelp()
{
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(m_renderer, &width, &height);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_renderer, 10, 12, 16, 225);
    const SDL_Rect all { 0, 0, width, height };
    SDL_RenderFillRect(m_renderer, &all);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);

    std::vector<std::string> lines { "Keys" };
    // One line per action, its keys joined.
    std::vector<std::pair<std::string, std::string>> actions;
    for (const KeyBinding& binding : KeyBindings::Keyboard()) {
        auto found = std::find_if(actions.begin(), actions.end(), [&](const auto& a) { return a.first == binding.description; });
        if (found == actions.end())
            actions.emplace_back(binding.description, binding.keyLabel);
        else
            found->second += ", " + std::string(binding.keyLabel);
    }
    for (auto& [description, keys] : actions) {
        if (description == "fullscreen")
            keys += ", Alt+Enter";
        lines.push_back(keys + ":  " + description);
    }
    lines.push_back("");
    lines.push_back("Game controller");
    for (const ControllerBinding& binding : KeyBindings::Controller())
        lines.push_back(std::string(binding.buttonLabel) + ":  " + binding.description);
    lines.push_back("Left stick:  directions");

    const int size = std::max(8, std::min(height / (static_cast<int>(lines.size()) + 4), static_cast<int>(width / 28)));
    int y = size;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const bool heading = index == 0 || lines[index] == "Game controller";
        if (const TextCache::Texture* text = m_texts.Get(m_renderer, lines[index], heading ? size * 5 / 4 : size, -1)) {
            SDL_SetTextureColorMod(text->texture, heading ? 255 : 225, heading ? 214 : 225, heading ? 64 : 225);
            SDL_SetTextureAlphaMod(text->texture, 255);
            const SDL_Rect target { size, y, text->width, text->height };
            SDL_RenderCopy(m_renderer, text->texture, nullptr, &target);
        }
        y += size * 5 / 4 + 2;
    }
}

} // namespace pixelora
