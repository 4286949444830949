/*
 * Draws each shape twice, once with the canvas's own method and once through the general distance
 * fill, and demands identical pixels. The helpers build a shape as a pair of closures from the
 * same numbers, so the two drawings cannot drift apart in their input. Both start from the same
 * painted background, which leaves the shape as the only possible source of a difference.
 */
#include "Canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace pixelora {
namespace {

// The shapes' quick paths (runs inside, radii instead of roots) must give exactly the pixels of
// the plain per-pixel distance fill, which is the reference here.
struct Shape {
    // Holds the shape's measures, so a failed expectation tells which one it was.
    std::string name;
    std::function<void(Canvas&)> quick;
    std::function<void(Canvas&)> plain;
};

Rgba Solid(Rgba color) { return color; }

Shape RoundedRect(float x, float y, float width, float height, float radius, Rgba top, Rgba bottom)
{
    return { "rounded rect " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(width) + "x"
            + std::to_string(height) + " r" + std::to_string(radius) + " alpha " + std::to_string(top.a),
        [=](Canvas& canvas) { canvas.FillRoundedRectGradient(x, y, width, height, radius, top, bottom); },
        [=](Canvas& canvas) {
            // The radius is held to half the shorter side, so the 6 by 4 rectangle with radius 40
            // is drawn with radius 2.
            const float r = std::max(0.0f, std::min({ radius, width * 0.5f, height * 0.5f }));
            canvas.Fill([=](float px, float py) { return Canvas::RoundedRectDistance(px, py, x, y, width, height, r); },
                [=](float, float py) { return Rgba::Mix(top, bottom, (py - y) / std::max(1.0f, height)); }, x, y, x + width,
                y + height);
        } };
}

Shape Circle(float cx, float cy, float radius, Rgba color)
{
    return { "circle " + std::to_string(cx) + "," + std::to_string(cy) + " r" + std::to_string(radius) + " alpha "
            + std::to_string(color.a),
        [=](Canvas& canvas) { canvas.FillCircle(cx, cy, radius, color); },
        [=](Canvas& canvas) {
            // The distance is negative inside, zero on the edge and positive outside.
            canvas.Fill([=](float px, float py) { return std::hypot(px - cx, py - cy) - radius; },
                [=](float, float) { return Solid(color); }, cx - radius, cy - radius, cx + radius, cy + radius);
        } };
}

Shape Ring(float cx, float cy, float radius, float thickness, Rgba color)
{
    return { "ring " + std::to_string(cx) + "," + std::to_string(cy) + " r" + std::to_string(radius) + " t"
            + std::to_string(thickness) + " alpha " + std::to_string(color.a),
        [=](Canvas& canvas) { canvas.FillRing(cx, cy, radius, thickness, color); },
        [=](Canvas& canvas) {
            // The radius marks the middle of the band: radius 19.4 with thickness 1.5 covers 18.65
            // to 20.15 from the centre. With radius 2 and thickness 8 the distance at the centre
            // is 2 - 4 = -2, so that ring has no hole.
            canvas.Fill([=](float px, float py) { return std::abs(std::hypot(px - cx, py - cy) - radius) - thickness * 0.5f; },
                [=](float, float) { return Solid(color); }, cx - radius - thickness, cy - radius - thickness,
                cx + radius + thickness, cy + radius + thickness);
        } };
}

// A painted background, so blending meets changing colours and alphas below.
void Background(Canvas& canvas)
{
    canvas.FillSegment(0, 0, 61, 47, 9.5f, { 200, 40, 90, 140 });
    canvas.FillTriangle(5, 40, 60, 3, 58, 50, { 30, 160, 70, 255 });
    canvas.FillCircle(20.3f, 30.6f, 14.2f, { 250, 250, 250, 60 });
}

TEST(CanvasTest, QuickShapesMatchThePlainDistanceFill)
{
    const Rgba opaque { 90, 120, 200, 255 };
    const Rgba translucent { 255, 255, 255, 50 };
    const Rgba darker { 10, 20, 30, 255 };
    // Besides ordinary shapes there are ones that reach past the canvas, a radius too large for
    // its rectangle, and a bar and a circle less than a pixel across. Fractional positions put
    // edges between pixels, and translucent colours show a pixel that is blended twice or with the
    // wrong coverage.
    const std::vector<Shape> shapes {
        RoundedRect(0, 0, 64, 48, 0, opaque, opaque),
        RoundedRect(3.3f, 2.7f, 50.2f, 40.9f, 9.6f, opaque, darker),
        RoundedRect(-20, 4.5f, 100, 30, 12, translucent, opaque),
        RoundedRect(10.5f, 10.5f, 6, 4, 40, opaque, translucent),
        RoundedRect(30, 1.2f, 0.6f, 30, 0, darker, darker),
        RoundedRect(1, 1, 62, 46, 2.5f, translucent, translucent),
        Circle(32.5f, 24.5f, 20, opaque),
        Circle(31.7f, 22.2f, 17.35f, translucent),
        Circle(60, 45, 12.8f, darker),
        Circle(10.1f, 10.9f, 0.4f, opaque),
        Circle(8, 8, 1.3f, translucent),
        Ring(32, 24, 19.4f, 1.5f, opaque),
        Ring(30.3f, 25.8f, 12, 6.2f, translucent),
        Ring(5, 5, 2, 8, darker),
    };
    for (const Shape& shape : shapes) {
        Canvas quick(64, 48);
        Canvas plain(64, 48);
        Background(quick);
        Background(plain);
        shape.quick(quick);
        shape.plain(plain);
        // Differences are counted and expected once per shape, so a failure gives one line with
        // the extent of the damage instead of one for each pixel.
        int different = 0;
        for (std::size_t index = 0; index < quick.Pixels().size(); ++index)
            different += quick.Pixels()[index] != plain.Pixels()[index] ? 1 : 0;
        EXPECT_EQ(different, 0) << shape.name;
    }
}

} // namespace
} // namespace pixelora
