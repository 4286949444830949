#pragma once

#include <cstdint>
#include <functional>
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
class Canvas {
public:
    using Distance = std::function<float(float x, float y)>;
    using Paint = std::function<Rgba(float x, float y)>;

    Canvas(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const std::vector<std::uint32_t>& Pixels() const { return m_pixels; }

    // Fills where distance < 0 within the box, the edge softened over one pixel.
    void Fill(const Distance& distance, const Paint& paint, float left, float top, float right, float bottom);
    void FillRoundedRect(float x, float y, float width, float height, float radius, Rgba color);
    void FillRoundedRectGradient(float x, float y, float width, float height, float radius, Rgba top, Rgba bottom);
    void FillCircle(float centerX, float centerY, float radius, Rgba color);
    void FillRing(float centerX, float centerY, float radius, float thickness, Rgba color);
    void FillSegment(float x0, float y0, float x1, float y1, float thickness, Rgba color);
    void FillTriangle(float x0, float y0, float x1, float y1, float x2, float y2, Rgba color);

    static float RoundedRectDistance(float px, float py, float x, float y, float width, float height, float radius);

private:
    void Blend(int x, int y, Rgba color, float coverage);

    int m_width;
    int m_height;
    std::vector<std::uint32_t> m_pixels;
};

} // namespace pixelora
