/*
 * Turns a picture name into drawing calls on a canvas. Paint matches the name against prefixes and
 * fixed names, looks up a skin or button colour in the palette where one is needed, and passes
 * both to a drawing routine. The routines derive their coordinates from the canvas size, so a
 * picture can be painted at different sizes, with lower limits in pixels that keep thin strokes
 * visible. Shapes are laid from back to front, so the order of the calls within a routine is part
 * of the picture. Nothing is kept between calls.
 */
#include "PicturePainter.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace pixelora {

namespace {

// "ControlBtnNormalYellow_Pink" -> ("Yellow", "Pink") after the prefix.
bool SplitColorAndSkin(std::string_view picture, std::string_view prefix, std::string_view& color, std::string_view& skin)
{
    // On false, `color` and `skin` keep what they held. On true they are views into `picture` and
    // live no longer than its text.
    if (!picture.starts_with(prefix))
        return false;
    const std::string_view rest = picture.substr(prefix.size());
    const auto underscore = rest.find('_');
    if (underscore == std::string_view::npos)
        return false;
    // The first underscore splits, so a skin name may hold further ones while a colour name may
    // not.
    color = rest.substr(0, underscore);
    skin = rest.substr(underscore + 1);
    return true;
}

constexpr Rgba white { 255, 255, 255, 255 };
constexpr Rgba black { 0, 0, 0, 255 };

} // namespace

// Paint leaves the canvas untouched for these names: they match none of its branches and are kept
// out of the fallback plate.
bool PicturePainter::IsDrawnByRenderer(std::string_view picture) { return picture == "DotScreen" || picture == "RightBorder"; }

// Paint fills these with a single colour and no rounding, so a small one can be stretched to any
// size. Giving either a border or a gradient there means taking it out here.
bool PicturePainter::IsUniform(std::string_view picture) { return picture == "MenuBackdrop" || picture == "LoadingCover"; }

// Its fill is a square-cornered vertical gradient: the colour changes from row to row but not
// along a row.
bool PicturePainter::IsRowUniform(std::string_view picture) { return picture == "HouseCard"; }

Canvas PicturePainter::Paint(std::string_view picture, int width, int height, bool pressed) const
{
    Canvas canvas(width, height);
    Paint(canvas, picture, pressed);
    return canvas;
}

// The look of a name ending up in a pressed prefix is fixed, whatever `pressed` says; for the
// normal prefixes the flag decides. The skin part of a button's name is split off but not used. A
// name nothing matches gets a plain grey plate, so a misspelt one still shows something.
void PicturePainter::Paint(Canvas& canvas, std::string_view picture, bool pressed) const
{
    const int width = canvas.Width();
    const int height = canvas.Height();
    std::string_view color;
    std::string_view skin;
    // This longer prefix has to be tested before "Casing_Left_", which would also match and take
    // "Right_Label_Pink" for the skin. The numbers given to substr are the prefix lengths, here
    // 24, and must change with the text.
    if (picture.starts_with("Casing_Left_Right_Label_"))
        LabelPlate(canvas, m_palette.SkinNamed(picture.substr(24)));
    else if (picture.starts_with("Casing_Center_"))
        CasingCenter(canvas, m_palette.SkinNamed(picture.substr(14)));
    else if (picture.starts_with("Casing_Left_"))
        CasingSide(canvas, m_palette.SkinNamed(picture.substr(12)), true);
    else if (picture.starts_with("Casing_Right_"))
        CasingSide(canvas, m_palette.SkinNamed(picture.substr(13)), false);
    else if (SplitColorAndSkin(picture, "ControlBtnNormal", color, skin))
        RoundButton(canvas, m_palette.ButtonColor(color), pressed, true);
    else if (SplitColorAndSkin(picture, "ControlBtnPressed", color, skin))
        RoundButton(canvas, m_palette.ButtonColor(color), true, true);
    else if (SplitColorAndSkin(picture, "SettingBtnNormal", color, skin))
        RoundButton(canvas, m_palette.ButtonColor(color), pressed, false);
    else if (SplitColorAndSkin(picture, "SettingBtnPressed", color, skin))
        RoundButton(canvas, m_palette.ButtonColor(color), true, false);
    else if (picture == "ScreenFrame")
        ScreenFrame(canvas);
    else if (picture == "LifeIndicator")
        Heart(canvas);
    else if (picture == "PauseIndicator")
        Cup(canvas);
    else if (picture == "SoundIndicator")
        Speaker(canvas);
    else if (picture == "Figure" || picture == "FigureAction")
        Figure(canvas, picture == "FigureAction");
    else if (picture == "NavigationCross")
        NavigationCross(canvas);
    else if (picture == "VibrationIcon")
        VibrationIcon(canvas);
    else if (picture == "Clockwise" || picture == "CounterClockwise")
        RotationArrow(canvas, picture == "Clockwise");
    else if (picture == "MenuPanel")
        Plate(canvas, { 238, 238, 230, 255 }, { 48, 48, 52, 255 }, false, 0.04f);
    else if (picture == "MenuBackdrop")
        canvas.FillRoundedRect(0, 0, static_cast<float>(width), static_cast<float>(height), 0, black.WithAlpha(120));
    else if (picture == "LoadingCover")
        canvas.FillRoundedRect(0, 0, static_cast<float>(width), static_cast<float>(height), 0, { 20, 22, 26, 235 });
    else if (picture == "HouseCard")
        canvas.FillRoundedRectGradient(0, 0, static_cast<float>(width), static_cast<float>(height), 0, { 250, 244, 222, 255 },
            { 232, 214, 170, 255 });
    else if (picture == "HouseBanner")
        Plate(canvas, { 236, 236, 232, 255 }, { 90, 90, 96, 255 }, false);
    else if (picture == "CloseAdButton")
        CloseButton(canvas);
    else if (picture == "RotateClockwise" || picture == "RotateCounterClockwise")
        RotationArrow(canvas, picture == "RotateClockwise");
    else if (picture == "MenuButton")
        Plate(canvas, { 246, 202, 44, 255 }, { 60, 50, 20, 255 }, pressed);
    else if (!IsDrawnByRenderer(picture))
        Plate(canvas, { 214, 214, 210, 255 }, { 70, 70, 74, 255 }, pressed);
}

// The casing is three parts side by side (the sides stretch on narrow screens): the centre is
// square-edged, the sides carry the rounded outer corners, and all share one vertical gradient.
void PicturePainter::CasingCenter(Canvas& canvas, SkinPalette::Skin skin) const
{
    const float w = static_cast<float>(canvas.Width());
    const float h = static_cast<float>(canvas.Height());
    // Edge width and both gradient colours are worked out exactly as in CasingSide. They must stay
    // the same in both, or a seam shows where the parts meet. A height of 800 gives an edge of 4
    // pixels.
    const float edge = std::max(1.0f, h * 0.005f);
    const Rgba top = skin.casing.Scaled(1.1f);
    const Rgba bottom = Rgba::Mix(skin.casing, skin.casingShade, 0.6f);
    // The dark fill stays visible as a line at the top and bottom, where the gradient leaves it
    // free. There is none at the left and right, where the sides join on.
    canvas.FillRoundedRect(0, 0, w, h, 0, skin.casingShade.Scaled(0.8f));
    canvas.FillRoundedRectGradient(0, edge, w, h - 2 * edge, 0, top, bottom);
    canvas.FillRoundedRect(0, edge * 1.5f, w, edge, 0, Rgba { 255, 255, 255, 50 });
    // The speaker grille at the bottom right.
    for (int slot = 0; slot < 6; ++slot) {
        // The six slots start at 0.76 to 0.91 of the width, and each leans right by 0.035, so the
        // last ends at 0.945.
        const float x = w * (0.76f + 0.03f * static_cast<float>(slot));
        canvas.FillSegment(x, h * 0.952f, x + w * 0.035f, h * 0.975f, std::max(1.5f, w * 0.01f), skin.casingShade.Scaled(0.7f));
    }
}

void PicturePainter::CasingSide(Canvas& canvas, SkinPalette::Skin skin, bool left) const
{
    const float w = static_cast<float>(canvas.Width());
    const float h = static_cast<float>(canvas.Height());
    const float edge = std::max(1.0f, h * 0.005f);
    // Held to half the width, so the corner still fits when the side is narrow.
    const float radius = std::min(w * 0.5f, h * 0.04f);
    const Rgba top = skin.casing.Scaled(1.1f);
    const Rgba bottom = Rgba::Mix(skin.casing, skin.casingShade, 0.6f);
    // Rounded on the outer side only: drawn wider than the canvas, the inner side runs off it.
    const float x = left ? 0.0f : -2 * radius;
    // With width 40 and height 800 the radius is 20 and the shape 80 wide. On the left it runs
    // from 0 to 80, so its right corners fall outside the canvas; on the right it runs from -40 to
    // 40, which puts its right corners on the canvas edge.
    canvas.FillRoundedRect(x, 0, w + 2 * radius, h, radius, skin.casingShade.Scaled(0.8f));
    // The dark edge shows on the outer side alone. The left face starts one edge in and runs off
    // the canvas; the right face starts off the canvas and stops one edge short of its right
    // border.
    const float inner = left ? edge : x;
    canvas.FillRoundedRectGradient(inner, edge, w + 2 * radius - edge, h - 2 * edge, radius - edge, top, bottom);
    // The highlight leaves out the rounded corner, where it would stick out past the casing.
    canvas.FillRoundedRect(left ? radius : 0, edge * 1.5f, w - radius, edge, 0, Rgba { 255, 255, 255, 50 });
}

void PicturePainter::LabelPlate(Canvas& canvas, SkinPalette::Skin skin) const
{
    const float w = static_cast<float>(canvas.Width());
    const float h = static_cast<float>(canvas.Height());
    const float radius = std::min(w, h) * 0.2f;
    canvas.FillRoundedRect(0, 0, w, h, radius, skin.casingShade.Scaled(0.75f));
    // The rim is 2 pixels at any size, unlike the radius, which follows the shorter side.
    canvas.FillRoundedRect(2, 2, w - 4, h - 4, radius, skin.casingShade);
}

void PicturePainter::RoundButton(Canvas& canvas, Rgba color, bool pressed, bool large) const
{
    const float w = static_cast<float>(canvas.Width());
    const float h = static_cast<float>(canvas.Height());
    const float size = std::min(w, h);
    const float cx = w * 0.5f;
    const float cy = h * 0.5f;
    const float radius = size * 0.46f;
    // Sets both how far the shadow falls and how far a pressed button moves. A large button of
    // size 100 has a drop of 3.5: pressed, it sinks by 2.8 and its shadow lies 3.15 down instead
    // of 5.6, so little of it is left to see.
    const float drop = size * (large ? 0.035f : 0.025f);
    const float sink = pressed ? drop * 0.8f : 0.0f;
    // Shadow on the casing, the rim, then the face; a pressed button sits lower and darker.
    canvas.FillCircle(cx + drop * 0.4f, cy + drop * (pressed ? 0.9f : 1.6f), radius, black.WithAlpha(pressed ? 70 : 100));
    // Rim and face share the same centre and sink together. At size 100 the rim has radius 46 and
    // the face 41.4, which leaves 4.6 pixels of rim showing.
    canvas.FillCircle(cx, cy + sink, radius, color.Scaled(0.62f));
    const float face = radius * 0.9f;
    const Rgba top = pressed ? color.Scaled(0.82f) : color.Scaled(1.18f);
    const Rgba bottom = pressed ? color.Scaled(0.72f) : color.Scaled(0.88f);
    // The first function gives the distance from the face's circle, negative inside it. The second
    // gives the colour of a row, with a mix of 0 at the top of the face and 1 at its bottom. The
    // last four values are the square around the face. Each of them includes `sink`, so a change
    // to the position must be made in all.
    canvas.FillRound(cx, cy + sink, { 0.0f, 0.0f, face - 0.5f, face + 0.5f },
        [=](float px, float py) { return std::hypot(px - cx, py - cy - sink) - face; },
        [=](float py) { return Rgba::Mix(top, bottom, (py - (cy + sink - face)) / (2 * face)); }, cx - face, cy + sink - face,
        cx + face, cy + sink + face);
    // The shine at the upper left is left out on a pressed button, which adds to its darker look.
    if (!pressed)
        canvas.FillCircle(cx - face * 0.35f, cy - face * 0.4f, face * 0.22f, white.WithAlpha(60));
}

void PicturePainter::ScreenFrame(Canvas& canvas) const
{
    const float w = static_cast<float>(canvas.Width());
    const float h = static_cast<float>(canvas.Height());
    // Taken from the shorter side, so the frame is equally wide all round: a canvas of 300 by 200
    // gets 8 pixels.
    const float inset = std::min(w, h) * 0.04f;
    canvas.FillRoundedRectGradient(0, 0, w, h, inset * 1.2f, { 70, 74, 84, 255 }, { 40, 42, 48, 255 });
    // Reaches 2 pixels beyond the panel on each side, which leaves a dark line around it once the
    // panel is laid on top.
    canvas.FillRoundedRect(inset - 2, inset - 2, w - 2 * inset + 4, h - 2 * inset + 4, 4, { 24, 26, 30, 255 });
    // PictureCache::CellOnPanel puts this same colour under its cells. Painting the panel in
    // another one would make their squares stand out.
    canvas.FillRoundedRect(inset, inset, w - 2 * inset, h - 2 * inset, 2, lcdPanel);
}

void PicturePainter::Heart(Canvas& canvas) const
{
    // Works in the largest centred square, so the heart keeps its shape on an oblong canvas.
    const float s = static_cast<float>(std::min(canvas.Width(), canvas.Height()));
    const float ox = (static_cast<float>(canvas.Width()) - s) * 0.5f;
    const float oy = (static_cast<float>(canvas.Height()) - s) * 0.5f;
    // The circles span 0.12 to 0.52 and 0.48 to 0.88 of the square, so they overlap in the middle.
    // The triangle's top edge lies across both of them, which closes the shape below.
    canvas.FillCircle(ox + s * 0.32f, oy + s * 0.36f, s * 0.2f, lcdInk);
    canvas.FillCircle(ox + s * 0.68f, oy + s * 0.36f, s * 0.2f, lcdInk);
    canvas.FillTriangle(ox + s * 0.13f, oy + s * 0.44f, ox + s * 0.87f, oy + s * 0.44f, ox + s * 0.5f, oy + s * 0.88f, lcdInk);
}

void PicturePainter::Cup(Canvas& canvas) const
{
    const float w = static_cast<float>(canvas.Width());
    const float h = static_cast<float>(canvas.Height());
    const float t = std::max(1.5f, h * 0.08f);
    canvas.FillRoundedRect(w * 0.12f, h * 0.38f, w * 0.56f, h * 0.48f, h * 0.1f, lcdInk);
    // On a square canvas the ring reaches from 0.59 to 0.85 of the width. The body ends at 0.68,
    // so the two join and the rest of the ring is the handle.
    canvas.FillRing(w * 0.72f, h * 0.58f, h * 0.13f, t, lcdInk);
    canvas.FillRoundedRect(w * 0.08f, h * 0.88f, w * 0.66f, t, t * 0.5f, lcdInk);
    for (int line = 0; line < 3; ++line) {
        const float x = w * (0.24f + 0.16f * static_cast<float>(line));
        // Each line leans right as it rises, from 0.3 of the height up to 0.1, clear of the body
        // that starts at 0.38.
        canvas.FillSegment(x, h * 0.3f, x + w * 0.04f, h * 0.1f, t * 0.8f, lcdInk);
    }
}

// Draws the arc as ten straight pieces. Each ends at the angle where the next begins, so the line
// has no gaps. The 300 degrees of RotationArrow make pieces of 30 degrees, the 100 of Speaker
// pieces of 10; a much longer or larger arc would start to show its corners.
void PicturePainter::Arc(Canvas& canvas, float cx, float cy, float radius, float fromDegrees, float toDegrees, float thickness, Rgba color)
{
    constexpr float degree = 3.14159265f / 180.0f;
    const int steps = 10;
    for (int step = 0; step < steps; ++step) {
        const float a0 = (fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(step) / steps) * degree;
        const float a1 = (fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(step + 1) / steps) * degree;
        canvas.FillSegment(cx + radius * std::cos(a0), cy + radius * std::sin(a0), cx + radius * std::cos(a1),
            cy + radius * std::sin(a1), thickness, color);
    }
}

// The settings menu's vibration button: a phone shaking.
void PicturePainter::VibrationIcon(Canvas& canvas) const
{
    const float w = static_cast<float>(canvas.Width());
    const float h = static_cast<float>(canvas.Height());
    const float size = std::min(w, h);
    const float t = std::max(1.5f, size * 0.045f);
    const Rgba ink { 40, 40, 44, 255 };
    canvas.FillRoundedRect(w * 0.5f - size * 0.15f, h * 0.5f - size * 0.32f, size * 0.3f, size * 0.64f, size * 0.05f, ink);
    canvas.FillRoundedRect(w * 0.5f - size * 0.11f, h * 0.5f - size * 0.25f, size * 0.22f, size * 0.44f, size * 0.02f, { 226, 230, 214, 255 });
    // `side` mirrors the marks to the left and right, and `offset` places two on each side. The
    // body is 0.15 of the size wide from its middle, so the nearer marks at 0.22 stay clear of it.
    for (const float side : { -1.0f, 1.0f }) {
        for (const float offset : { 0.22f, 0.3f }) {
            // Each mark is a zigzag of three strokes, each starting where the last one ended.
            const float x = w * 0.5f + side * size * offset;
            canvas.FillSegment(x, h * 0.5f - size * 0.16f, x + side * size * 0.03f, h * 0.5f - size * 0.05f, t, ink);
            canvas.FillSegment(x + side * size * 0.03f, h * 0.5f - size * 0.05f, x, h * 0.5f + size * 0.06f, t, ink);
            canvas.FillSegment(x, h * 0.5f + size * 0.06f, x + side * size * 0.03f, h * 0.5f + size * 0.17f, t, ink);
        }
    }
}

// The rotation direction of the brick puzzle: a circle open at the top with its arrow head.
void PicturePainter::RotationArrow(Canvas& canvas, bool clockwise) const
{
    constexpr float degree = 3.14159265f / 180.0f;
    const float w = static_cast<float>(canvas.Width());
    const float h = static_cast<float>(canvas.Height());
    const float size = std::min(w, h);
    const float cx = w * 0.5f;
    const float cy = h * 0.54f;
    const float radius = size * 0.3f;
    const float t = std::max(2.0f, size * 0.08f);
    const Rgba ink { 40, 40, 44, 255 };
    // Angles grow clockwise on the canvas (y points down); the gap is centred on the top.
    Arc(canvas, cx, cy, radius, -60, 240, t, ink);
    // The arc runs from -60 over the right, the bottom and the left to 240 degrees, which leaves
    // 60 degrees open at the top. The clockwise arrow has its head at the 240 end, the other one
    // at the -60 end.
    const float end = (clockwise ? 240.0f : -60.0f) * degree;
    const float pointX = cx + radius * std::cos(end);
    const float pointY = cy + radius * std::sin(end);
    const float along = clockwise ? 1.0f : -1.0f;
    // The direction of travel at that end: (-sin, cos) for growing angles, reversed for the other
    // way. At 240 degrees it is about (0.87, -0.5), right and up into the gap; at -60 reversed it
    // is (-0.87, -0.5), left and up.
    const float tangentX = -std::sin(end) * along;
    const float tangentY = std::cos(end) * along;
    const float head = size * 0.16f;
    // The tip lies ahead along the direction of travel. The other two corners lie on the radius,
    // outside and inside the line, so the head sits across it.
    canvas.FillTriangle(pointX + tangentX * head, pointY + tangentY * head, pointX + std::cos(end) * head * 0.75f,
        pointY + std::sin(end) * head * 0.75f, pointX - std::cos(end) * head * 0.75f, pointY - std::sin(end) * head * 0.75f, ink);
}

void PicturePainter::Speaker(Canvas& canvas) const
{
    const float w = static_cast<float>(canvas.Width());
    const float h = static_cast<float>(canvas.Height());
    const float t = std::max(1.5f, h * 0.07f);
    canvas.FillRoundedRect(w * 0.08f, h * 0.36f, w * 0.18f, h * 0.28f, 1, lcdInk);
    // The cone's tip lies inside the box, which ends at 0.26 of the width, so there is no gap
    // between them.
    canvas.FillTriangle(w * 0.2f, h * 0.5f, w * 0.48f, h * 0.14f, w * 0.48f, h * 0.86f, lcdInk);
    // The arcs open to the right. Their radii follow the height but their centre the width, so the
    // outer one, reaching 0.36 of the height from the middle, needs a canvas at least 0.72 times
    // as wide as high, plus the stroke.
    Arc(canvas, w * 0.5f, h * 0.5f, h * 0.2f, -50, 50, t, lcdInk);
    Arc(canvas, w * 0.5f, h * 0.5f, h * 0.36f, -50, 50, t, lcdInk);
}

void PicturePainter::Figure(Canvas& canvas, bool action) const
{
    const float w = static_cast<float>(canvas.Width());
    const float h = static_cast<float>(canvas.Height());
    const float t = std::max(2.0f, w * 0.09f);
    const Rgba ink = lcdInk;
    // Head, body and legs are the same in both poses, so switching between them moves just the
    // arms and the hammer.
    canvas.FillCircle(w * 0.5f, h * 0.17f, w * 0.13f, ink);
    canvas.FillSegment(w * 0.5f, h * 0.28f, w * 0.5f, h * 0.62f, t, ink);
    canvas.FillSegment(w * 0.5f, h * 0.62f, w * 0.32f, h * 0.92f, t, ink);
    canvas.FillSegment(w * 0.5f, h * 0.62f, w * 0.68f, h * 0.92f, t, ink);
    if (action) {
        // Both arms up, the hammer over the head.
        canvas.FillSegment(w * 0.5f, h * 0.36f, w * 0.25f, h * 0.12f, t, ink);
        canvas.FillSegment(w * 0.5f, h * 0.36f, w * 0.75f, h * 0.12f, t, ink);
        canvas.FillSegment(w * 0.75f, h * 0.12f, w * 0.9f, h * 0.02f, t * 0.8f, ink);
        canvas.FillRoundedRect(w * 0.78f, h * 0.0f, w * 0.2f, h * 0.07f, 1, ink);
    } else {
        // The right hand at 0.72, 0.56 is where the handle starts, so the arm and the hammer must
        // be moved together; the raised pose does the same at 0.75, 0.12.
        canvas.FillSegment(w * 0.5f, h * 0.36f, w * 0.28f, h * 0.56f, t, ink);
        canvas.FillSegment(w * 0.5f, h * 0.36f, w * 0.72f, h * 0.56f, t, ink);
        canvas.FillSegment(w * 0.72f, h * 0.56f, w * 0.86f, h * 0.7f, t * 0.8f, ink);
        canvas.FillRoundedRect(w * 0.8f, h * 0.68f, w * 0.18f, h * 0.07f, 1, ink);
    }
}

void PicturePainter::NavigationCross(Canvas& canvas) const
{
    // A print in white, tinted with the skin's print colour by the renderer.
    const float w = static_cast<float>(canvas.Width());
    const float h = static_cast<float>(canvas.Height());
    const float s = std::min(w, h);
    const float cx = w * 0.5f;
    const float cy = h * 0.5f;
    const float t = std::max(1.5f, s * 0.012f);
    // White matters here: tinting multiplies each channel, so white takes on the tint exactly,
    // while a darker print would come out darker than the skin's colour.
    canvas.FillRing(cx, cy, s * 0.485f, t, white);
    canvas.FillCircle(cx, cy, s * 0.05f, white);
    const float a = s * 0.045f;
    const float d = s * 0.415f;
    for (int corner = 0; corner < 4; ++corner) {
        // Gives 45, 135, 225 and 315 degrees, so the four dots sit on the diagonals. At 0.415 of
        // the size from the centre they stay inside the ring at 0.485.
        const float angle = 3.14159265f * (0.25f + 0.5f * static_cast<float>(corner));
        const float x = cx + d * std::cos(angle);
        const float y = cy + d * std::sin(angle);
        canvas.FillCircle(x, y, a * 0.45f, white.WithAlpha(160));
    }
}

void PicturePainter::CloseButton(Canvas& canvas) const
{
    const float s = static_cast<float>(std::min(canvas.Width(), canvas.Height()));
    const float cx = static_cast<float>(canvas.Width()) * 0.5f;
    const float cy = static_cast<float>(canvas.Height()) * 0.5f;
    canvas.FillCircle(cx, cy, s * 0.45f, { 40, 40, 44, 230 });
    // The strokes end about 0.25 of the size from the centre (0.18 times the root of 2), well
    // inside the disc's 0.45.
    const float arm = s * 0.18f;
    canvas.FillSegment(cx - arm, cy - arm, cx + arm, cy + arm, s * 0.07f, white);
    canvas.FillSegment(cx - arm, cy + arm, cx + arm, cy - arm, s * 0.07f, white);
}

void PicturePainter::Plate(Canvas& canvas, Rgba face, Rgba border, bool pressed, float rounding) const
{
    const float w = static_cast<float>(canvas.Width());
    const float h = static_cast<float>(canvas.Height());
    const float radius = std::min(w, h) * rounding;
    // A canvas of 400 by 600 with a rounding of 0.04 has radius 16 and a border of 8, so the face
    // gets radius 8 and its corners run parallel to the outer ones. Below 100 pixels on the
    // shorter side the border stays at 2.
    const float line = std::max(2.0f, std::min(w, h) * 0.02f);
    canvas.FillRoundedRect(0, 0, w, h, radius, border);
    // Both ends of the gradient get darker when pressed. The plate keeps its place, unlike a round
    // button, so this is the one sign of being pressed.
    const Rgba top = pressed ? face.Scaled(0.82f) : face.Scaled(1.04f);
    const Rgba bottom = pressed ? face.Scaled(0.74f) : face.Scaled(0.92f);
    canvas.FillRoundedRectGradient(line, line, w - 2 * line, h - 2 * line, radius - line, top, bottom);
}

} // namespace pixelora
