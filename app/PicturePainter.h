#pragma once

#include "Canvas.h"
#include "SkinPalette.h"

#include <string_view>

namespace pixelora {

// Draws the pictures the layout names, procedurally and at the size they are shown, so they are
// sharp at every window size: the casing parts and buttons of each skin, the screen frame, the
// indicators, the figure, the navigation print, the menus. Unknown names get a plain plate.
class PicturePainter {
public:
    // The dot-matrix LCD.
    static constexpr Rgba lcdPanel { 172, 184, 150, 255 };
    static constexpr Rgba lcdInk { 28, 32, 26, 255 };
    static constexpr Rgba lcdGhost { 160, 172, 139, 255 };

    explicit PicturePainter(const SkinPalette& palette)
        : m_palette(palette)
    {
    }

    Canvas Paint(std::string_view picture, int width, int height, bool pressed) const;
    // Onto a clear canvas of the size the picture is shown at.
    void Paint(Canvas& canvas, std::string_view picture, bool pressed) const;

    // Pictures the renderer draws itself from the board (the dot matrix and its border column).
    static bool IsDrawnByRenderer(std::string_view picture);
    // Pictures of one colour all over (the covers over the whole window): a strip of one is the
    // same picture shown again down the height.
    static bool IsUniform(std::string_view picture);
    // Pictures whose every row is of one colour (the advertisement card, shaded from top to
    // bottom over the whole window): a column of one is the same picture shown again across.
    static bool IsRowUniform(std::string_view picture);

private:
    void CasingCenter(Canvas& canvas, SkinPalette::Skin skin) const;
    void CasingSide(Canvas& canvas, SkinPalette::Skin skin, bool left) const;
    void LabelPlate(Canvas& canvas, SkinPalette::Skin skin) const;
    void RoundButton(Canvas& canvas, Rgba color, bool pressed, bool large) const;
    void ScreenFrame(Canvas& canvas) const;
    void Heart(Canvas& canvas) const;
    void Cup(Canvas& canvas) const;
    void Speaker(Canvas& canvas) const;
    void Figure(Canvas& canvas, bool action) const;
    void NavigationCross(Canvas& canvas) const;
    void VibrationIcon(Canvas& canvas) const;
    void RotationArrow(Canvas& canvas, bool clockwise) const;
    void CloseButton(Canvas& canvas) const;
    void Plate(Canvas& canvas, Rgba face, Rgba border, bool pressed, float rounding = 0.12f) const;
    static void Arc(Canvas& canvas, float cx, float cy, float radius, float fromDegrees, float toDegrees, float thickness, Rgba color);

    const SkinPalette& m_palette;
};

} // namespace pixelora
