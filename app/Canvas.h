#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace pixelora {

struct Rgba {
    std::uint8_t r { 0 };
    std::uint8_t g { 0 };
    std::uint8_t b { 0 };
    std::uint8_t a { 255 };

    static Rgba Mix(Rgba from, Rgba to, float amount);
    Rgba Scaled(float factor) const;
    Rgba WithAlpha(std::uint8_t alpha) const { return { r, g, b, alpha }; }
};

// A small software canvas for the procedural pictures: shapes given by signed distance, drawn
// with anti-aliased edges. Pixels are 0xAARRGGBB, straight alpha.
//
// Most of a shape's pixels lie wholly inside or wholly outside it: those are found cheaply and
// filled as runs; only the pixels along an edge take the exact distance.
class Canvas {
public:
    Canvas(int width, int height);
    // Paints into `pixels`, width * height of them in rows without gaps, owned by the caller (a
    // texture's memory); they are cleared first.
    Canvas(int width, int height, std::uint32_t* pixels);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    std::span<const std::uint32_t> Pixels() const
    {
        return { Data(), static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) };
    }
    std::span<std::uint32_t> Pixels()
    {
        return { m_outside != nullptr ? m_outside : m_pixels.data(), static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) };
    }

    // Fills where distance(x, y) < 0 within the box, the edge softened over one pixel; paint(x, y)
    // gives the colour.
    template <class Distance, class Paint>
    void Fill(const Distance& distance, const Paint& paint, float left, float top, float right, float bottom);

    // The part of a round shape about (centerX, centerY) that lies between two radii: pixels whose
    // centre is from `fullFrom` to `fullTo` away are wholly covered, those nearer than `reachFrom`
    // or farther than `reachTo` not at all (the radii already include the half-pixel soft edge);
    // the rest take `distance`. rowColor(y) gives the colour of a row.
    struct Radii {
        float reachFrom;
        float fullFrom;
        float fullTo;
        float reachTo;
    };
    template <class Distance, class RowColor>
    void FillRound(float centerX, float centerY, Radii radii, const Distance& distance, const RowColor& rowColor, float left,
        float top, float right, float bottom);

    void FillRoundedRect(float x, float y, float width, float height, float radius, Rgba color);
    void FillRoundedRectGradient(float x, float y, float width, float height, float radius, Rgba top, Rgba bottom);
    void FillCircle(float centerX, float centerY, float radius, Rgba color);
    void FillRing(float centerX, float centerY, float radius, float thickness, Rgba color);
    void FillSegment(float x0, float y0, float x1, float y1, float thickness, Rgba color);
    void FillTriangle(float x0, float y0, float x1, float y1, float x2, float y2, Rgba color);

    static float RoundedRectDistance(float px, float py, float x, float y, float width, float height, float radius);
    // `color` over `pixel` at `coverage` (0 to 1].
    static std::uint32_t Blended(std::uint32_t pixel, Rgba color, float coverage);

private:
    struct Box {
        int x0;
        int y0;
        int x1;
        int y1;
    };
    Box Clip(float left, float top, float right, float bottom) const;
    const std::uint32_t* Data() const { return m_outside != nullptr ? m_outside : m_pixels.data(); }
    std::uint32_t* Row(int y)
    {
        return (m_outside != nullptr ? m_outside : m_pixels.data()) + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width);
    }
    void Blend(int x, int y, Rgba color, float coverage);
    // `color` wholly over columns [from, to) of a row.
    void BlendRun(int y, int from, int to, Rgba color);
    // A radius as a squared distance, moved by a safety margin away from the pixels it decides, so
    // rounding never takes an edge pixel for a whole one.
    static float InnerSquare(float radius);
    static float OuterSquare(float radius);

    int m_width;
    int m_height;
    // Its own pixels, or (painting into another's memory) none and m_outside.
    std::vector<std::uint32_t> m_pixels;
    std::uint32_t* m_outside { nullptr };
};

template <class Distance, class Paint>
void Canvas::Fill(const Distance& distance, const Paint& paint, float left, float top, float right, float bottom)
{
    const Box box = Clip(left, top, right, bottom);
    for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            const float coverage = std::clamp(0.5f - distance(px, py), 0.0f, 1.0f);
            if (coverage > 0.0f)
                Blend(x, y, paint(px, py), coverage);
        }
    }
}

template <class Distance, class RowColor>
void Canvas::FillRound(float centerX, float centerY, Radii radii, const Distance& distance, const RowColor& rowColor, float left,
    float top, float right, float bottom)
{
    const Box box = Clip(left, top, right, bottom);
    // Squared, so no root is taken for the pixels away from an edge.
    const float reachFrom = radii.reachFrom > 0.0f ? InnerSquare(radii.reachFrom) : -1.0f;
    const float reachTo = OuterSquare(radii.reachTo);
    const float fullFrom = radii.fullFrom > 0.0f ? OuterSquare(radii.fullFrom) : -1.0f;
    const float fullTo = radii.fullTo > 0.0f ? InnerSquare(radii.fullTo) : -2.0f;
    for (int y = box.y0; y < box.y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        const float dy = py - centerY;
        if (dy * dy >= reachTo)
            continue;
        const Rgba color = rowColor(py);
        for (int x = box.x0; x < box.x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float dx = px - centerX;
            const float square = dx * dx + dy * dy;
            if (square >= reachTo || square <= reachFrom)
                continue;
            if (square >= fullFrom && square <= fullTo) {
                Blend(x, y, color, 1.0f);
                continue;
            }
            const float coverage = std::clamp(0.5f - distance(px, py), 0.0f, 1.0f);
            if (coverage > 0.0f)
                Blend(x, y, color, coverage);
        }
    }
}

} // namespace pixelora
