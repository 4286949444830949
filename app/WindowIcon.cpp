/*
 * Paints a square icon of the asked size by laying a fixed dot pattern over two nested rounded
 * rectangles. Measures are fractions of the size, so small and large icons keep the same
 * proportions. Unlit dots are painted too, in the ghost colour.
 */
#include "WindowIcon.h"

#include "PicturePainter.h"

#include <array>
#include <cmath>
#include <string_view>

namespace pixelora {

namespace {

// Ten by ten dots: a T piece above a stack with one row nearly full.
constexpr std::array<std::string_view, 10> dots { {
    "..........",
    "...###....",
    "....#.....",
    "..........",
    "..........",
    "........#.",
    "#......###",
    "##.#..####",
    "####.#####",
    "#########.",
} };

// A dot is a square outline around a filled core. At size 100 the outline starts at 7, is 86 wide
// and 12 thick, and the core starts at 30 and is 40 wide.
void PaintDot(Canvas& canvas, float x, float y, float size, Rgba ink)
{
    const float margin = size * 0.07f;
    const float frame = size * 0.12f;
    const float gap = size * 0.11f;
    const float outer = size - 2 * margin;
    canvas.FillRoundedRect(x + margin, y + margin, outer, frame, 0, ink);
    canvas.FillRoundedRect(x + margin, y + margin + outer - frame, outer, frame, 0, ink);
    // The side bars stop short of the top and bottom ones, so no corner is blended twice when the
    // ink is translucent.
    canvas.FillRoundedRect(x + margin, y + margin + frame, frame, outer - 2 * frame, 0, ink);
    canvas.FillRoundedRect(x + margin + outer - frame, y + margin + frame, frame, outer - 2 * frame, 0, ink);
    const float inner = margin + frame + gap;
    if (size - 2 * inner > 0)
        canvas.FillRoundedRect(x + inner, y + inner, size - 2 * inner, size - 2 * inner, 0, ink);
}

} // namespace

Canvas WindowIcon::Paint(int size)
{
    Canvas canvas(size, size);
    const auto whole = static_cast<float>(size);
    // The screen's dark frame, then the LCD panel inside it.
    canvas.FillRoundedRect(0, 0, whole, whole, whole * 0.16f, Rgba { 52, 56, 66, 255 });
    const float border = whole * 0.07f;
    canvas.FillRoundedRect(border, border, whole - 2 * border, whole - 2 * border, whole * 0.09f, PicturePainter::lcdPanel);
    // The dots take 92% of the panel and are centred. At size 100 the panel is 86 wide, a dot
    // 7.912, and the first one starts at 10.44.
    const float dotSize = (whole - 2 * border) * 0.92f / static_cast<float>(dots.size());
    const float origin = (whole - dotSize * static_cast<float>(dots.size())) * 0.5f;
    for (std::size_t row = 0; row < dots.size(); ++row) {
        for (std::size_t column = 0; column < dots[row].size(); ++column) {
            const bool lit = dots[row][column] == '#';
            PaintDot(canvas, origin + dotSize * static_cast<float>(column), origin + dotSize * static_cast<float>(row),
                dotSize, lit ? PicturePainter::lcdInk : PicturePainter::lcdGhost);
        }
    }
    return canvas;
}

} // namespace pixelora
