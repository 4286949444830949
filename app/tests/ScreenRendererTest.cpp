/*
 * Checks that drawing only what changed gives the same pixels as drawing everything. Each Picture
 * renders in software into its own surface, with its own caches, so two of them can follow one
 * Console without sharing anything drawn. The fixture sets up the fonts, the Platform and a seeded
 * Console. One test plays a timed list of steps and compares both surfaces after every frame; the
 * other looks at the rectangles reported for a single held button. DrawChanges builds on what its
 * surface already shows, so a full Draw comes first.
 */
#include "PictureCache.h"
#include "PicturePainter.h"
#include "ScreenRenderer.h"
#include "SkinPalette.h"
#include "TextCache.h"

#include "console/Console.h"
#include "core/Object.h"
#include "screen/UITree.h"
#include "platform/HeadlessVibrator.h"
#include "platform/LinkOpener.h"
#include "platform/Platform.h"
#include "platform/SoundOutput.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pixelora {
namespace {

// A picture in memory drawn by one ScreenRenderer with its own caches, as the window has them.
struct Picture {
    // The palette is filled here, after the painter was built on it, and before anything is drawn.
    // The software renderer draws straight into the surface, whose pixels can then be read
    // directly. A constructor cannot return a failure, so the tests check opened.
    explicit Picture(const Console& console, int width, int height)
    {
        palette.Load(console.Data());
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        std::string error;
        opened = texts.Open(error);
    }
    // Order matters: the caches are emptied while the renderer still exists, and the renderer goes
    // before the surface it draws into.
    ~Picture()
    {
        pictures.Clear();
        texts.Close();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // A copy would destroy the same renderer and surface a second time.
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // Members are built in the order declared: the painter takes the palette, the picture cache
    // the painter, and the screen both caches. Moving one up would pass on an object not yet
    // built.
    SkinPalette palette;
    PicturePainter painter { palette };
    PictureCache pictures { painter };
    TextCache texts;
    ScreenRenderer screen { pictures, texts };
    SDL_Surface* surface { nullptr };
    SDL_Renderer* renderer { nullptr };
    bool opened { false };
};

// Where the two pictures differ first, or "" when they are the same.
std::string FirstDifference(const Picture& drawn, const Picture& full)
{
    // Only the first picture's size is used, so both must be equally large. The pitch is in bytes
    // and a pixel takes four, hence the division.
    for (int y = 0; y < drawn.surface->h; ++y) {
        const auto* a = static_cast<const std::uint32_t*>(drawn.surface->pixels) + y * drawn.surface->pitch / 4;
        const auto* b = static_cast<const std::uint32_t*>(full.surface->pixels) + y * full.surface->pitch / 4;
        for (int x = 0; x < drawn.surface->w; ++x) {
            if (a[x] != b[x])
                return "pixel " + std::to_string(x) + "," + std::to_string(y);
        }
    }
    return "";
}

class ScreenRendererTest : public ::testing::Test {
protected:
    // TTF_Init has to come before a Picture opens its fonts, and Platform is filled before the
    // Console is made. The display size matches the 540 by 960 pictures, and the fixed seed makes
    // every run start alike.
    void SetUp() override
    {
        ASSERT_EQ(TTF_Init(), 0);
        std::string pattern = (std::filesystem::temp_directory_path() / "pixelora-render-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_directory = pattern;
        Platform::Current() = Platform {};
        Platform::Current().sound = &m_sound;
        Platform::Current().vibrator = &m_vibrator;
        Platform::Current().links = &m_links;
        Platform::Current().displayWidth = 540;
        Platform::Current().displayHeight = 960;
        ConsoleOptions options;
        options.dataDirectory = m_directory;
        options.seed = 7;
        m_console = std::make_unique<Console>(options);
    }
    // The console goes first, while Platform still points at the devices. The tests' Pictures are
    // locals and have closed their fonts by the time TTF_Quit runs.
    void TearDown() override
    {
        m_console.reset();
        Platform::Current() = Platform {};
        TTF_Quit();
        std::error_code ignored;
        std::filesystem::remove_all(m_directory, ignored);
    }

    std::filesystem::path m_directory;
    SilentSoundOutput m_sound;
    HeadlessVibrator m_vibrator;
    RecordingLinkOpener m_links;
    std::unique_ptr<Console> m_console;
};

// The window draws only what changed from frame to frame; after every frame its picture must be
// the one a full drawing makes: through the logo, the selection, a brick puzzle with moves, a
// held button, the pause, a menu shown over the dots and hidden again, and a game given up; a
// button pressed again after what lies below it changed colour or moved.
TEST_F(ScreenRendererTest, DrawingOnlyTheChangesKeepsThePictureAFullDrawingMakes)
{
    Console& console = *m_console;
    Picture drawn(console, 540, 960);
    Picture full(console, 540, 960);
    ASSERT_TRUE(drawn.opened) << "no font";
    // Frame 1 is drawn in full as the base for later changes, so the loop below starts at frame 2.
    console.RunFrame();
    drawn.screen.Draw(drawn.renderer, console.Ui(), console.LitCells(), nullptr, nullptr);

    const UIElement* settings = console.Ui().FindButton("settings");
    ASSERT_NE(settings, nullptr);
    // What lies below the buttons changes between presses: their redraws must show it.
    UIElement* cross = console.Ui().Find("navigationImage");
    ASSERT_NE(cross, nullptr);
    // Copies of the original look, which the steps at frames 205 and 215 put back.
    const UIColor crossColor = cross->Color();
    const UIRect crossRect = cross->Rect();
    const UIElement* held = nullptr;
    struct Step {
        int frame;
        std::function<void()> action;
    };
    // Must stay sorted by frame: the loop looks only at the next step, so one out of order would
    // hold up all that follow. "down" stays pressed from 190 to 260 while the image turns red at
    // 200 and moves by 40 at 210. "left" is pressed at 202, 207, 212 and 217, after each change
    // and each return, so a redraw made from an outdated background would show.
    const std::vector<Step> steps {
        { 30, [&] { console.PressButton("start"); } },
        { 31, [&] { console.ReleaseButton("start"); } },
        { 60, [&] { console.PressButton("next"); } },
        { 61, [&] { console.ReleaseButton("next"); } },
        { 70, [&] { console.PressButton("prev"); } },
        { 71, [&] { console.ReleaseButton("prev"); } },
        { 90, [&] { console.PressButton("start"); } },
        { 91, [&] { console.ReleaseButton("start"); } },
        { 130, [&] { console.PressButton("left"); } },
        { 150, [&] { console.ReleaseButton("left"); } },
        { 160, [&] { console.PressButton("fire"); } },
        { 161, [&] { console.ReleaseButton("fire"); } },
        { 170, [&] { held = settings; } },
        { 180, [&] { held = nullptr; } },
        { 190, [&] { console.PressButton("down"); } },
        { 200, [&] { cross->SetColor({ 200, 40, 40 }); } },
        { 202, [&] { console.PressButton("left"); } },
        { 203, [&] { console.ReleaseButton("left"); } },
        { 205, [&] { cross->SetColor(crossColor); } },
        { 207, [&] { console.PressButton("left"); } },
        { 208, [&] { console.ReleaseButton("left"); } },
        { 210, [&] { cross->SetRect({ crossRect.x + 40.0f, crossRect.y, crossRect.width, crossRect.height }); } },
        { 212, [&] { console.PressButton("left"); } },
        { 213, [&] { console.ReleaseButton("left"); } },
        { 215, [&] { cross->SetRect(crossRect); } },
        { 217, [&] { console.PressButton("left"); } },
        { 218, [&] { console.ReleaseButton("left"); } },
        { 260, [&] { console.ReleaseButton("down"); } },
        { 270, [&] { console.PressButton("start"); } },
        { 271, [&] { console.ReleaseButton("start"); } },
        { 300, [&] { console.PressButton("start"); } },
        { 301, [&] { console.ReleaseButton("start"); } },
        { 320, [&] { console.PressButton("exit"); } },
        { 321, [&] { console.ReleaseButton("exit"); } },
        { 360, [&] { console.PressButton("exit"); } },
        { 361, [&] { console.ReleaseButton("exit"); } },
    };
    std::size_t next = 0;
    std::vector<SDL_Rect> changed;
    int framesWithChanges = 0;
    // The window looks at nothing while no change counter moved: then nothing may have changed.
    int framesStill = 0;
    std::uint64_t objectChanges = Object::ChangesOfAll();
    std::uint64_t uiChanges = UITree::Changes();
    const UIElement* heldBefore = held;
    for (int frame = 2; frame <= 420; ++frame) {
        // A while, not an if, so that several steps may share a frame.
        while (next < steps.size() && steps[next].frame == frame)
            steps[next++].action();
        console.RunFrame();
        const std::vector<Vector2> cells = console.LitCells();
        // Vectors compare in order, so both calls must give the same cells in the same sequence.
        ASSERT_EQ(console.CurrentLitCells(), cells) << "frame " << frame;
        // The counters are read after the steps and the frame, so they cover both. The held button
        // is a pointer of this test that is passed to the drawing, so it is compared separately.
        const bool still = Object::ChangesOfAll() == objectChanges && UITree::Changes() == uiChanges && held == heldBefore;
        objectChanges = Object::ChangesOfAll();
        uiChanges = UITree::Changes();
        heldBefore = held;
        ASSERT_TRUE(drawn.screen.DrawChanges(drawn.renderer, console.Ui(), cells, held, changed)) << "frame " << frame;
        if (!changed.empty())
            ++framesWithChanges;
        if (still) {
            ++framesStill;
            EXPECT_TRUE(changed.empty()) << "frame " << frame << ": drawn with no counter moved";
        }
        // SDL may queue drawing commands; without the flush the surface could still lack them when
        // its pixels are compared.
        SDL_RenderFlush(drawn.renderer);
        full.screen.Draw(full.renderer, console.Ui(), cells, held, nullptr);
        SDL_RenderFlush(full.renderer);
        // Stops at the first frame that differs, since a wrong pixel left in place would make
        // later frames differ too.
        ASSERT_EQ(FirstDifference(drawn, full), "") << "frame " << frame;
    }
    // Guards against an empty success: of the 419 frames compared, enough must have drawn
    // something and enough must have stood still.
    EXPECT_GT(framesWithChanges, 20);
    EXPECT_GT(framesStill, 200);
}

// With nothing changed nothing is drawn; a pressed button redraws that button alone.
TEST_F(ScreenRendererTest, APressedButtonRedrawsOnlyThatButton)
{
    Console& console = *m_console;
    Picture drawn(console, 540, 960);
    ASSERT_TRUE(drawn.opened) << "no font";
    // The selection screen, standing still.
    for (int frame = 0; frame < 60; ++frame)
        console.RunFrame();
    console.PressButton("start");
    console.RunFrame();
    console.ReleaseButton("start");
    for (int frame = 0; frame < 30; ++frame)
        console.RunFrame();
    // The full drawing that the next two DrawChanges calls are measured against.
    drawn.screen.Draw(drawn.renderer, console.Ui(), console.LitCells(), nullptr, nullptr);
    std::vector<SDL_Rect> changed;
    console.RunFrame();
    ASSERT_TRUE(drawn.screen.DrawChanges(drawn.renderer, console.Ui(), console.LitCells(), nullptr, changed));
    EXPECT_TRUE(changed.empty());

    // No frame runs before the next drawing, so the held button is the only thing that differs.
    const UIElement* sound = console.Ui().FindButton("sound");
    ASSERT_NE(sound, nullptr);
    // Held by a pointer (the look of a menu button held before its release).
    ASSERT_TRUE(drawn.screen.DrawChanges(drawn.renderer, console.Ui(), console.LitCells(), sound, changed));
    ASSERT_EQ(changed.size(), 1u);
    // Converts the layout's units to pixels. If the reference width were 1080, the scale would be
    // 0.5 and a button 200 wide could report at most 102 pixels. The height is allowed half as
    // much again.
    const float scale = 540.0f / console.Ui().ReferenceWidth();
    const UIRect rect = sound->Rect();
    EXPECT_LE(changed[0].w, static_cast<int>(rect.width * scale) + 2);
    EXPECT_LE(changed[0].h, static_cast<int>(rect.height * scale * 1.5f) + 2);
}

} // namespace
} // namespace pixelora
