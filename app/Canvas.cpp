/*
 * Draws soft-edged shapes into a block of 32-bit pixels, either the canvas's own vector or the
 * caller's memory. Most shapes hand a signed distance and a bounding box to Fill or FillRound,
 * which clip the box, turn distance into coverage and blend pixel by pixel. The rounded rectangle
 * has its own row loop, which measures the edges and fills the middle as a run. All colour
 * arithmetic ends in Blended, and the pixel writers check no coordinates, so clipping must come
 * first.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace pixelora {

// The difference is taken in float so a channel can fall as well as rise: 200 to 100 at 0.25 gives
// 175. Alpha is mixed too, and amounts outside 0 to 1 give the end colours.
Rgba Rgba::Mix(Rgba from, Rgba to, float amount)
{
    const float t = std::clamp(amount, 0.0f, 1.0f);
    auto channel = [t](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>(std::lround(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t));
    };
    return { channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a) };
}

// Alpha is kept, and results are held within a byte: 200 scaled by 1.5 would be 300 and becomes
// 255.
Rgba Rgba::Scaled(float factor) const
{
    auto channel = [factor](std::uint8_t value) {
        return static_cast<std::uint8_t>(std::clamp(std::lround(static_cast<float>(value) * factor), 0L, 255L));
    };
    return { channel(r), channel(g), channel(b), a };
}

// Sizes below 1 become 1, so there is at least one pixel. The vector is sized from the corrected
// members, which are declared, and so initialised, before it.
Canvas::Canvas(int width, int height)
    : m_width(std::max(1, width))
    , m_height(std::max(1, height))
    , m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), 0u)
{
}

// The memory must hold the corrected size, so a width of 0 still needs one column, and it must
// outlive the canvas.
Canvas::Canvas(int width, int height, std::uint32_t* pixels)
    : m_width(std::max(1, width))
    , m_height(std::max(1, height))
    , m_outside(pixels)
{
    std::fill(m_outside, m_outside + static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), 0u);
}

Canvas::Box Canvas::Clip(float left, float top, float right, float bottom) const
{
    // Grown by a pixel on each side for the soft edge, then cut to the canvas: left 10.3 starts at
    // column 9. The right and bottom are exclusive, and a shape wholly off the canvas gives a box
    // whose loops never run.
    return { std::max(0, static_cast<int>(std::floor(left)) - 1), std::max(0, static_cast<int>(std::floor(top)) - 1),
        std::min(m_width, static_cast<int>(std::ceil(right)) + 1), std::min(m_height, static_cast<int>(std::ceil(bottom)) + 1) };
}

// Source-over for straight alpha. An opaque 200 at coverage 0.5 over an opaque 100 gives 150. Over
// a clear pixel it stays 200 with alpha 128, because dividing by outAlpha keeps the empty
// background from darkening the colour.
std::uint32_t Canvas::Blended(std::uint32_t pixel, Rgba color, float coverage)
{
    if (color.a == 255 && coverage >= 1.0f)
        return 0xFF000000u | (static_cast<std::uint32_t>(color.r) << 16) | (static_cast<std::uint32_t>(color.g) << 8) | color.b;
    const float alpha = static_cast<float>(color.a) / 255.0f * coverage;
    // This return also protects the division below: past it, outAlpha is at least alpha and so
    // above zero.
    if (alpha <= 0.0f)
        return pixel;
    const float destinationAlpha = static_cast<float>(pixel >> 24) / 255.0f;
    const float outAlpha = alpha + destinationAlpha * (1.0f - alpha);
    auto channel = [&](int shift, std::uint8_t source) {
        const float destination = static_cast<float>((pixel >> shift) & 0xFFu);
        const float value = (static_cast<float>(source) * alpha + destination * destinationAlpha * (1.0f - alpha)) / outAlpha;
        return static_cast<std::uint32_t>(std::clamp(std::lround(value), 0L, 255L));
    };
    const std::uint32_t red = channel(16, color.r);
    const std::uint32_t green = channel(8, color.g);
    const std::uint32_t blue = channel(0, color.b);
    const auto outAlphaByte = static_cast<std::uint32_t>(std::clamp(std::lround(outAlpha * 255.0f), 0L, 255L));
    return (outAlphaByte << 24) | (red << 16) | (green << 8) | blue;
}

void Canvas::Blend(int x, int y, Rgba color, float coverage)
{
    std::uint32_t& pixel = Row(y)[x];
    pixel = Blended(pixel, color, coverage);
}

void Canvas::BlendRun(int y, int from, int to, Rgba color)
{
    // Must come before the first read of *pixel, since an empty run at the right end of the last
    // row points past the buffer.
    if (from >= to)
        return;
    std::uint32_t* pixel = Row(y) + from;
    std::uint32_t* const end = Row(y) + to;
    // An opaque colour hides whatever lies below, so one result serves the whole run.
    if (color.a == 255) {
        std::fill(pixel, end, Blended(0, color, 1.0f));
        return;
    }
    // What lies below is mostly one colour: blended once per colour met.
    std::uint32_t below = *pixel;
    std::uint32_t result = Blended(below, color, 1.0f);
    for (; pixel != end; ++pixel) {
        if (*pixel != below) {
            below = *pixel;
            result = Blended(below, color, 1.0f);
        }
        *pixel = result;
    }
}

// Radius 4 gives about 15.88 rather than 16. A radius within the margin gives -1, which no squared
// distance can be at or below, so no pixel passes the test.
float Canvas::InnerSquare(float radius)
{
    constexpr float margin { 1.0f / 64.0f };
    return radius > margin ? (radius - margin) * (radius - margin) : -1.0f;
}

float Canvas::OuterSquare(float radius)
{
    constexpr float margin { 1.0f / 64.0f };
    const float outer = std::max(0.0f, radius) + margin;
    return outer * outer;
}

// Folds the point into one quadrant and measures from the centre of the corner's arc. For a 20 by
// 10 box at the origin with radius 2, the point (21, 5) has qx 3 and qy -3, so the distance is 3 -
// 2 = 1 outside. Inside, the min term supplies the negative depth. The radius is capped at half
// the shorter side.
float Canvas::RoundedRectDistance(float px, float py, float x, float y, float width, float height, float radius)
{
    const float r = std::min({ radius, width * 0.5f, height * 0.5f });
    const float qx = std::abs(px - (x + width * 0.5f)) - (width * 0.5f - r);
    const float qy = std::abs(py - (y + height * 0.5f)) - (height * 0.5f - r);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

void Canvas::FillRoundedRect(float x, float y, float width, float height, float radius, Rgba color)
{
    FillRoundedRectGradient(x, y, width, height, radius, color, color);
}

namespace {

// The columns of [from, to) whose centre lies within [low, high], as [first, last).
void ColumnsWithin(int from, int to, float low, float high, int& first, int& last)
{
    auto centre = [](int column) { return static_cast<float>(column) + 0.5f; };
    // Arithmetic gives a first guess, and the loops then shift it until it agrees with the centre
    // test despite rounding. Columns 0 to 20 with limits 1 and 19 give [1, 19). When low exceeds
    // high the range is empty, with first equal to last.
    first = std::clamp(static_cast<int>(std::ceil(low - 0.5f)), from, to);
    while (first > from && centre(first - 1) >= low)
        --first;
    while (first < to && centre(first) < low)
        ++first;
    last = std::clamp(static_cast<int>(std::floor(high - 0.5f)) + 1, first, to);
    while (last < to && centre(last) <= high)
        ++last;
    while (last > first && centre(last - 1) > high)
        --last;
}

} // namespace

void Canvas::FillRoundedRectGradient(float x, float y, float width, float height, float radius, Rgba top, Rgba bottom)
{
    // The casing is most of the window: only the pixels near the edge need the distance; the
    // rest are inside, and the colour changes only from row to row.
    const float r = std::max(0.0f, std::min({ radius, width * 0.5f, height * 0.5f }));
    const int x0 = std::max(0, static_cast<int>(std::floor(x)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(y)) - 1);
    const int x1 = std::min(m_width, static_cast<int>(std::ceil(x + width)) + 1);
    const int y1 = std::min(m_height, static_cast<int>(std::ceil(y + height)) + 1);
    // Inside: one pixel in from the sides, and out of the corners' squares.
    int innerFirst = x1;
    int innerLast = x1;
    ColumnsWithin(x0, x1, x + 1.0f, x + width - 1.0f, innerFirst, innerLast);
    int straightFirst = x1;
    int straightLast = x1;
    // Used for rows that cross the corners. With x 0, width 20 and r 4, the inner range is columns
    // 1 to 18 and this one 5 to 14.
    ColumnsWithin(x0, x1, x + r + 1.0f, x + width - r - 1.0f, straightFirst, straightLast);
    for (int row = y0; row < y1; ++row) {
        const float py = static_cast<float>(row) + 0.5f;
        // Taken at the row's centre; the floor of 1 avoids dividing by a zero height, and Mix
        // clamps the rows just outside the box.
        const Rgba color = Rgba::Mix(top, bottom, (py - y) / std::max(1.0f, height));
        const bool straightRow = py >= y + r + 1.0f && py <= y + height - r - 1.0f;
        const bool innerRow = py >= y + 1.0f && py <= y + height - 1.0f;
        int first = x1;
        int last = x1;
        if (innerRow) {
            first = straightRow ? innerFirst : straightFirst;
            last = straightRow ? innerLast : straightLast;
        }
        // An empty run moves both ends to x1, so the left loop measures the whole row and the
        // right loop does nothing.
        if (first >= last)
            first = last = x1;
        auto edge = [&](int column) {
            const float px = static_cast<float>(column) + 0.5f;
            // A centre exactly on the edge is half covered; half a pixel inside is full and half a
            // pixel outside is none.
            const float coverage = std::clamp(0.5f - RoundedRectDistance(px, py, x, y, width, height, r), 0.0f, 1.0f);
            if (coverage > 0.0f)
                Blend(column, row, color, coverage);
        };
        for (int column = x0; column < first; ++column)
            edge(column);
        BlendRun(row, first, last, color);
        for (int column = last; column < x1; ++column)
            edge(column);
    }
}

void Canvas::FillCircle(float centerX, float centerY, float radius, Rgba color)
{
    // Zero inner radii switch off the hole tests. For radius 10, pixels up to about 9.5 are filled
    // outright and only those up to about 10.5 need the distance.
    FillRound(centerX, centerY, { 0.0f, 0.0f, radius - 0.5f, radius + 0.5f },
        [=](float px, float py) { return std::hypot(px - centerX, py - centerY) - radius; }, [color](float) { return color; },
        centerX - radius, centerY - radius, centerX + radius, centerY + radius);
}

void Canvas::FillRing(float centerX, float centerY, float radius, float thickness, Rgba color)
{
    // The radius runs along the middle of the band: radius 10 and thickness 4 cover 8 to 12. A
    // band thinner than a pixel has no wholly covered zone, so its pixels all take the distance.
    const float half = thickness * 0.5f;
    FillRound(centerX, centerY, { radius - half - 0.5f, radius - half + 0.5f, radius + half - 0.5f, radius + half + 0.5f },
        [=](float px, float py) { return std::abs(std::hypot(px - centerX, py - centerY) - radius) - thickness * 0.5f; },
        [color](float) { return color; }, centerX - radius - thickness, centerY - radius - thickness,
        centerX + radius + thickness, centerY + radius + thickness);
}

void Canvas::FillSegment(float x0, float y0, float x1, float y1, float thickness, Rgba color)
{
    Fill(
        [=](float px, float py) {
            const float dx = x1 - x0;
            const float dy = y1 - y0;
            // This is the squared length, as the projection needs. Clamping t to the segment
            // rounds the ends, and a segment of no length becomes a disc as wide as the thickness.
            const float length = dx * dx + dy * dy;
            const float t = length > 0.0f ? std::clamp(((px - x0) * dx + (py - y0) * dy) / length, 0.0f, 1.0f) : 0.0f;
            return std::hypot(px - (x0 + dx * t), py - (y0 + dy * t)) - thickness * 0.5f;
        },
        [color](float, float) { return color; }, std::min(x0, x1) - thickness, std::min(y0, y1) - thickness,
        std::max(x0, x1) + thickness, std::max(y0, y1) + thickness);
}

void Canvas::FillTriangle(float x0, float y0, float x1, float y1, float x2, float y2, Rgba color)
{
    const float area = (x1 - x0) * (y2 - y0) - (y1 - y0) * (x2 - x0);
    // The sign of the area tells which way the corners turn; side flips the edge distances so the
    // inside is negative for either order. For (0,0), (4,0), (0,4) the area is 16, side is -1, and
    // the point (1,1) lies at -1.
    const float side = area > 0.0f ? -1.0f : 1.0f;
    Fill(
        [=](float px, float py) {
            // Signed distance to each edge's line, negative inside; the largest is the shape's.
            auto edge = [&](float ax, float ay, float bx, float by) {
                const float ex = bx - ax;
                const float ey = by - ay;
                const float length = std::hypot(ex, ey);
                return length > 0.0f ? side * (ex * (py - ay) - ey * (px - ax)) / length : 0.0f;
            };
            return std::max({ edge(x0, y0, x1, y1), edge(x1, y1, x2, y2), edge(x2, y2, x0, y0) });
        },
        [color](float, float) { return color; }, std::min({ x0, x1, x2 }), std::min({ y0, y1, y2 }),
        std::max({ x0, x1, x2 }), std::max({ y0, y1, y2 }));
}

} // namespace pixelora
