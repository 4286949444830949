/*
 * Draws pictures from PictureCache with software renderers in memory and compares the pixels with
 * a reference, either a canvas from PicturePainter or the same picture drawn by plain blending.
 * The cache hands out a texture for a picture and size and counts the bytes it holds, which is how
 * the budget is checked. Copied opaque rows, darkening pictures and cells already laid on the
 * panel are each held to the blend they stand in for. A texture belongs to one renderer, so each
 * renderer has its own cache, which must let go of its textures before that renderer is destroyed.
 */
#include "PictureCache.h"
#include "PicturePainter.h"
#include "SkinPalette.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

namespace pixelora {
namespace {

// A software renderer drawing into memory, as the window's draws into the window.
struct Renderer {
    Renderer(int width, int height)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888))
        , renderer(SDL_CreateSoftwareRenderer(surface))
    {
    }
    ~Renderer()
    {
        // The renderer draws into the surface, so it has to go first.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // Declared before the renderer because members are initialised in this order, and the renderer
    // is made from the surface.
    SDL_Surface* surface;
    SDL_Renderer* renderer;
};

// Painted straight into the texture's memory, one by one or several side by side, a picture has
// the very pixels of a canvas painted on its own.
TEST(PictureCacheTest, APicturePaintedIntoItsTextureHasTheCanvasPixels)
{
    SkinPalette palette;
    const PicturePainter painter(palette);
    // Declared outside the loop that makes the caches, so it outlives them and their textures.
    Renderer screen(200, 200);
    ASSERT_NE(screen.renderer, nullptr) << SDL_GetError();
    const std::vector<PictureCache::Request> pictures { { "Casing_Left_Blue", 37, 180, false },
        { "ControlBtnNormalYellow_Blue", 61, 59, true }, { "MenuBackdrop", 90, 32, false }, { "ScreenFrame", 120, 111, false },
        { "NavigationCross", 75, 75, false }, { "Casing_Center_Blue", 130, 320, false } };
    // The first pass leaves the painting to Get, the second has Prepare do it beforehand; both
    // must end with the same pixels and the same byte count.
    for (const bool sideBySide : { false, true }) {
        PictureCache cache(painter);
        if (sideBySide) {
            std::vector<PictureCache::Request> asked = pictures;
            // A repeated request and one with no width must add nothing: the count below is the
            // sum of the listed pictures alone, at four bytes a pixel, so 37 x 180 adds 26,640.
            asked.push_back(pictures.front());
            asked.push_back({ "ScreenFrame", 0, 10, false });
            cache.Prepare(screen.renderer, asked);
            std::size_t prepared = 0;
            for (const PictureCache::Request& request : pictures)
                prepared += static_cast<std::size_t>(request.width) * static_cast<std::size_t>(request.height) * 4;
            EXPECT_EQ(cache.Bytes(), prepared);
        }
        std::size_t bytes = 0;
        for (const auto& [picture, width, height, pressed, darkening] : pictures) {
            PictureCache::OpaqueRows opaque;
            SDL_Texture* texture = cache.Get(screen.renderer, picture, width, height, pressed, &opaque);
            ASSERT_NE(texture, nullptr) << picture;
            void* pixels = nullptr;
            int pitch = 0;
            // SDL promises only writing to a locked texture. Reading works here because the
            // software renderer hands out the texture's own memory.
            ASSERT_EQ(SDL_LockTexture(texture, nullptr, &pixels, &pitch), 0) << SDL_GetError();
            const Canvas canvas = painter.Paint(picture, width, height, pressed);
            // The single memcmp below needs rows without padding between them.
            ASSERT_EQ(pitch, width * 4);
            EXPECT_EQ(std::memcmp(pixels, canvas.Pixels().data(), canvas.Pixels().size_bytes()), 0) << picture;
            // The rows copied rather than blended when drawn: every pixel opaque there, and the
            // rows either side of them not (wholly opaque only when every pixel is).
            auto rowOpaque = [&canvas, width = width](int row) {
                const auto begin = canvas.Pixels().begin() + static_cast<std::ptrdiff_t>(row) * width;
                // Alpha is the top byte of a pixel, so shifting by 24 leaves it alone.
                return std::all_of(begin, begin + width, [](std::uint32_t pixel) { return pixel >> 24 == 0xFFu; });
            };
            // top is the first opaque row and bottom the one after the last, so equal values mean
            // there is none.
            ASSERT_LE(0, opaque.top) << picture;
            ASSERT_LE(opaque.top, opaque.bottom) << picture;
            ASSERT_LE(opaque.bottom, height) << picture;
            for (int row = opaque.top; row < opaque.bottom; ++row)
                EXPECT_TRUE(rowOpaque(row)) << picture << " row " << row;
            if (opaque.bottom > opaque.top) {
                // The band must be as tall as it can be: the rows just outside it each need a
                // pixel that is not opaque, unless the picture ends there.
                EXPECT_TRUE(opaque.top == 0 || !rowOpaque(opaque.top - 1)) << picture;
                EXPECT_TRUE(opaque.bottom == height || !rowOpaque(opaque.bottom)) << picture;
            }
            EXPECT_EQ(opaque.Whole(height), std::all_of(canvas.Pixels().begin(), canvas.Pixels().end(), [](std::uint32_t pixel) {
                return pixel >> 24 == 0xFFu;
            })) << picture;
            SDL_UnlockTexture(texture);
            bytes += canvas.Pixels().size_bytes();
        }
        // After Prepare this is the count it had already reached, so Get must not have added a
        // second copy of a picture.
        EXPECT_EQ(cache.Bytes(), bytes) << "side by side " << sideBySide;
    }
}

// Past its budget the cache lets go of pictures not used lately, paints one again when it is
// asked for, and keeps what was drawn lately even when that leaves it over the budget.
TEST(PictureCacheTest, PastItsBudgetThePicturesNotUsedLatelyGo)
{
    SkinPalette palette;
    const PicturePainter painter(palette);
    Renderer screen(64, 64);
    ASSERT_NE(screen.renderer, nullptr) << SDL_GetError();
    constexpr int side { 400 };
    // 400 x 400 pixels of four bytes make 640,000 bytes, and the whole number of these that goes
    // into minimumBytes is what the cache should settle at.
    constexpr std::size_t picture { side * side * 4 };
    const std::size_t fits = PictureCache::minimumBytes / picture;
    ASSERT_GE(fits, 2u);

    // With 0 no picture is spared for having been used lately, so the budget rules after every
    // request. With 60000, further down, all of them still count as lately used and stay.
    PictureCache forgetting(painter, 0);
    for (std::size_t index = 0; index < fits + 3; ++index) {
        ASSERT_NE(forgetting.Get(screen.renderer, "Plate" + std::to_string(index), side, side, false), nullptr);
        EXPECT_LE(forgetting.Bytes(), PictureCache::minimumBytes);
    }
    EXPECT_EQ(forgetting.Bytes(), fits * picture);
    // Asking for the first picture again must still give a texture, without the count leaving what
    // fits.
    ASSERT_NE(forgetting.Get(screen.renderer, "Plate0", side, side, false), nullptr);
    EXPECT_EQ(forgetting.Bytes(), fits * picture);

    PictureCache keeping(painter, 60000);
    for (std::size_t index = 0; index < fits + 3; ++index)
        ASSERT_NE(keeping.Get(screen.renderer, "Plate" + std::to_string(index), side, side, false), nullptr);
    // Three pictures, or 1,920,000 bytes, more than the other cache kept.
    EXPECT_EQ(keeping.Bytes(), (fits + 3) * picture);
    keeping.Clear();
    EXPECT_EQ(keeping.Bytes(), 0u);
}

// A picture drawn in black comes darkening, laid with MOD: over every colour below, into the
// window's format and the screenshot's, it leaves the very pixels the white picture blended with
// a black colour modulation leaves (SDL's slow modulating blitter).
TEST(PictureCacheTest, ADarkeningPictureLeavesWhatThePictureTintedBlackLeaves)
{
    SkinPalette palette;
    const PicturePainter painter(palette);
    constexpr int side { 75 };
    for (const Uint32 format : { SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888 }) {
        // Index 0 is the reference, the white picture tinted black and blended; index 1 gets the
        // darkening picture. Both surfaces start with the same gradient, so a difference can come
        // only from the drawing.
        SDL_Surface* surfaces[2] {};
        SDL_Renderer* renderers[2] {};
        for (int which = 0; which < 2; ++which) {
            surfaces[which] = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, format);
            ASSERT_NE(surfaces[which], nullptr) << SDL_GetError();
            // Every channel value below somewhere: a gradient, opaque as the window always is.
            for (int y = 0; y < side; ++y) {
                // The pitch counts bytes, so the row is found on a byte pointer before it is read
                // as pixels.
                auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surfaces[which]->pixels) + y * surfaces[which]->pitch);
                for (int x = 0; x < side; ++x) {
                    // Scales the pixel's position to 0 to 255: the first gives 0 and the last 5624
                    // * 255 / 5624 = 255. Green falls as red rises and blue runs through in
                    // another order, so red 100 comes with green 155 and blue 700 % 256 = 188.
                    const auto value = static_cast<std::uint32_t>((x * side + y) * 255 / (side * side - 1));
                    row[x] = SDL_MapRGBA(surfaces[which]->format, static_cast<Uint8>(value), static_cast<Uint8>(255 - value),
                        static_cast<Uint8>(value * 7 % 256), 255);
                }
            }
            renderers[which] = SDL_CreateSoftwareRenderer(surfaces[which]);
            ASSERT_NE(renderers[which], nullptr) << SDL_GetError();
        }
        PictureCache tinted(painter);
        PictureCache darkening(painter);
        // The second picture is drawn over the first one's result, so it is also tried on colours
        // already darkened.
        for (const char* picture : { "NavigationCross", "SoundIndicator" }) {
            SDL_Texture* white = tinted.Get(renderers[0], picture, side, side, false);
            ASSERT_NE(white, nullptr);
            SDL_SetTextureColorMod(white, 0, 0, 0);
            SDL_SetTextureBlendMode(white, SDL_BLENDMODE_BLEND);
            SDL_RenderCopy(renderers[0], white, nullptr, nullptr);
            // The last argument asks for the darkening form, and the null before it says the
            // opaque rows are not wanted.
            SDL_Texture* dark = darkening.Get(renderers[1], picture, side, side, false, nullptr, true);
            ASSERT_NE(dark, nullptr);
            // MOD multiplies the colours below by the texture's and leaves their alpha alone, so
            // white in the texture changes nothing and black gives black.
            SDL_SetTextureBlendMode(dark, SDL_BLENDMODE_MOD);
            SDL_RenderCopy(renderers[1], dark, nullptr, nullptr);
        }
        // SDL may queue drawing commands, so the surfaces can be read only after a flush.
        SDL_RenderFlush(renderers[0]);
        SDL_RenderFlush(renderers[1]);
        int differing = 0;
        for (int y = 0; y < side; ++y) {
            const auto* a = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surfaces[0]->pixels) + y * surfaces[0]->pitch);
            const auto* b = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surfaces[1]->pixels) + y * surfaces[1]->pitch);
            for (int x = 0; x < side; ++x)
                differing += a[x] != b[x] ? 1 : 0;
        }
        EXPECT_EQ(differing, 0) << SDL_GetPixelFormatName(format);
        // The textures go while their renderers still exist. Destroying a renderer frees its
        // textures, which would leave the cache with dangling pointers.
        tinted.Clear();
        darkening.Clear();
        for (int which = 0; which < 2; ++which) {
            SDL_DestroyRenderer(renderers[which]);
            SDL_FreeSurface(surfaces[which]);
        }
    }
}

// A picture with rounded ends is drawn as its opaque rows copied and the rest blended: that leaves
// the pixels blending the whole picture leaves, tinted or not, in both formats drawn into.
TEST(PictureCacheTest, ThePicturesOpaqueRowsCopiedLeaveWhatBlendingItWholeLeaves)
{
    SkinPalette palette;
    const PicturePainter painter(palette);
    for (const Uint32 format : { SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888 }) {
        for (const auto& [picture, width, height] : { std::tuple { "Casing_Left_Blue", 75, 400 }, std::tuple { "ScreenFrame", 200, 185 } }) {
            // 255 leaves the colours as they are, while 160 takes red and green down to about 63
            // percent; blue is untouched in both cases.
            for (const Uint8 tint : { Uint8 { 255 }, Uint8 { 160 } }) {
                SCOPED_TRACE(std::string(picture) + " " + SDL_GetPixelFormatName(format) + " tint " + std::to_string(tint));
                SDL_Surface* surfaces[2] {};
                SDL_Renderer* renderers[2] {};
                PictureCache caches[2] { PictureCache(painter), PictureCache(painter) };
                for (int which = 0; which < 2; ++which) {
                    surfaces[which] = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
                    ASSERT_NE(surfaces[which], nullptr) << SDL_GetError();
                    for (int y = 0; y < height; ++y) {
                        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surfaces[which]->pixels) + y * surfaces[which]->pitch);
                        for (int x = 0; x < width; ++x)
                            row[x] = SDL_MapRGBA(surfaces[which]->format, static_cast<Uint8>(x * 3), static_cast<Uint8>(y), static_cast<Uint8>(x + y), 255);
                    }
                    renderers[which] = SDL_CreateSoftwareRenderer(surfaces[which]);
                    PictureCache::OpaqueRows rows;
                    SDL_Texture* texture = caches[which].Get(renderers[which], picture, width, height, false, &rows);
                    ASSERT_NE(texture, nullptr);
                    // Keeps the comparison meaningful: the copied band must be more than half the
                    // height, yet some rows must be left to blend, or one of the two ways would
                    // hardly be tried.
                    ASSERT_GT(rows.bottom - rows.top, height / 2);
                    ASSERT_FALSE(rows.Whole(height));
                    SDL_SetTextureColorMod(texture, tint, tint, 255);
                    if (which == 0) {
                        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
                        SDL_RenderCopy(renderers[which], texture, nullptr, nullptr);
                    } else {
                        // Four edges bound three bands. Opaque rows 10 to 390 of 400 would give 0
                        // to 10 blended, 10 to 390 copied and 390 to 400 blended. A band with no
                        // height draws nothing.
                        const int bands[4] = { 0, rows.top, rows.bottom, height };
                        for (int band = 0; band < 3; ++band) {
                            const SDL_Rect part { 0, bands[band], width, bands[band + 1] - bands[band] };
                            // NONE writes the texture's pixels without reading those below, but
                            // still applies the tint, so the copied band is coloured like the
                            // blended ones.
                            SDL_SetTextureBlendMode(texture, band == 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                            // The same rectangle serves as source and target, so nothing is scaled
                            // and each pixel lands where drawing the whole picture would put it.
                            SDL_RenderCopy(renderers[which], texture, &part, &part);
                        }
                    }
                    SDL_RenderFlush(renderers[which]);
                }
                // Without alpha a pixel's top byte is padding no display reads: a copy fills it, a
                // blend does not.
                const std::uint32_t shown = format == SDL_PIXELFORMAT_RGB888 ? 0x00FFFFFFu : 0xFFFFFFFFu;
                int differing = 0;
                for (int y = 0; y < height; ++y) {
                    const auto* a = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surfaces[0]->pixels) + y * surfaces[0]->pitch);
                    const auto* b = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surfaces[1]->pixels) + y * surfaces[1]->pitch);
                    for (int x = 0; x < width; ++x)
                        differing += (a[x] & shown) != (b[x] & shown) ? 1 : 0;
                }
                EXPECT_EQ(differing, 0);
                for (int which = 0; which < 2; ++which) {
                    caches[which].Clear();
                    SDL_DestroyRenderer(renderers[which]);
                    SDL_FreeSurface(surfaces[which]);
                }
            }
        }
    }
}

// A cell laid on the LCD panel is copied: it leaves the pixels blending the cell over the
// panel's colour leaves, at every size and in both formats drawn into.
TEST(PictureCacheTest, ACellOnThePanelLeavesWhatBlendingItOverThePanelLeaves)
{
    SkinPalette palette;
    const PicturePainter painter(palette);
    const Rgba panel = PicturePainter::lcdPanel;
    for (const Uint32 format : { SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888 }) {
        for (const int size : { 2, 5, 16, 23, 40 }) {
            for (const bool lit : { false, true }) {
                SDL_Surface* surfaces[2] {};
                SDL_Renderer* renderers[2] {};
                PictureCache caches[2] { PictureCache(painter), PictureCache(painter) };
                for (int which = 0; which < 2; ++which) {
                    surfaces[which] = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, format);
                    renderers[which] = SDL_CreateSoftwareRenderer(surfaces[which]);
                    ASSERT_NE(renderers[which], nullptr) << SDL_GetError();
                    SDL_SetRenderDrawColor(renderers[which], panel.r, panel.g, panel.b, 255);
                    SDL_RenderClear(renderers[which]);
                    // The blended cell lets the cleared panel colour show through. The copied one
                    // covers it entirely, so its texture has to bring that colour along, in the
                    // format of the surface drawn into.
                    SDL_Texture* cell = which == 0 ? caches[which].Cell(renderers[which], size, lit)
                                                   : caches[which].CellOnPanel(renderers[which], size, lit, format);
                    ASSERT_NE(cell, nullptr);
                    SDL_RenderCopy(renderers[which], cell, nullptr, nullptr);
                    SDL_RenderFlush(renderers[which]);
                }
                // Compares whole pixels without a mask, so in the format without alpha even the
                // unused top byte has to agree.
                EXPECT_EQ(std::memcmp(surfaces[0]->pixels, surfaces[1]->pixels, static_cast<std::size_t>(surfaces[0]->pitch) * size), 0)
                    << SDL_GetPixelFormatName(format) << " size " << size << " lit " << lit;
                for (int which = 0; which < 2; ++which) {
                    caches[which].Clear();
                    SDL_DestroyRenderer(renderers[which]);
                    SDL_FreeSurface(surfaces[which]);
                }
            }
        }
    }
}

} // namespace
} // namespace pixelora
