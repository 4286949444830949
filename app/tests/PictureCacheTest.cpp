#include "PictureCache.h"
#include "PicturePainter.h"
#include "SkinPalette.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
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
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SDL_Surface* surface;
    SDL_Renderer* renderer;
};

// Painted straight into the texture's memory, one by one or several side by side, a picture has
// the very pixels of a canvas painted on its own.
TEST(PictureCacheTest, APicturePaintedIntoItsTextureHasTheCanvasPixels)
{
    SkinPalette palette;
    const PicturePainter painter(palette);
    Renderer screen(200, 200);
    ASSERT_NE(screen.renderer, nullptr) << SDL_GetError();
    const std::vector<PictureCache::Request> pictures { { "Casing_Left_Blue", 37, 180, false },
        { "ControlBtnNormalYellow_Blue", 61, 59, true }, { "MenuBackdrop", 90, 32, false }, { "ScreenFrame", 120, 111, false },
        { "NavigationCross", 75, 75, false }, { "Casing_Center_Blue", 130, 320, false } };
    for (const bool sideBySide : { false, true }) {
        PictureCache cache(painter);
        if (sideBySide) {
            std::vector<PictureCache::Request> asked = pictures;
            asked.push_back(pictures.front());
            asked.push_back({ "ScreenFrame", 0, 10, false });
            cache.Prepare(screen.renderer, asked);
            std::size_t prepared = 0;
            for (const PictureCache::Request& request : pictures)
                prepared += static_cast<std::size_t>(request.width) * static_cast<std::size_t>(request.height) * 4;
            EXPECT_EQ(cache.Bytes(), prepared);
        }
        std::size_t bytes = 0;
        for (const auto& [picture, width, height, pressed] : pictures) {
            bool opaque = false;
            SDL_Texture* texture = cache.Get(screen.renderer, picture, width, height, pressed, &opaque);
            ASSERT_NE(texture, nullptr) << picture;
            void* pixels = nullptr;
            int pitch = 0;
            ASSERT_EQ(SDL_LockTexture(texture, nullptr, &pixels, &pitch), 0) << SDL_GetError();
            const Canvas canvas = painter.Paint(picture, width, height, pressed);
            ASSERT_EQ(pitch, width * 4);
            EXPECT_EQ(std::memcmp(pixels, canvas.Pixels().data(), canvas.Pixels().size_bytes()), 0) << picture;
            // Opaque (copied, not blended, when drawn) only when every pixel is.
            EXPECT_EQ(opaque, std::all_of(canvas.Pixels().begin(), canvas.Pixels().end(), [](std::uint32_t pixel) {
                return pixel >> 24 == 0xFFu;
            })) << picture;
            SDL_UnlockTexture(texture);
            bytes += canvas.Pixels().size_bytes();
        }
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
    constexpr std::size_t picture { side * side * 4 };
    const std::size_t fits = PictureCache::minimumBytes / picture;
    ASSERT_GE(fits, 2u);

    PictureCache forgetting(painter, 0);
    for (std::size_t index = 0; index < fits + 3; ++index) {
        ASSERT_NE(forgetting.Get(screen.renderer, "Plate" + std::to_string(index), side, side, false), nullptr);
        EXPECT_LE(forgetting.Bytes(), PictureCache::minimumBytes);
    }
    EXPECT_EQ(forgetting.Bytes(), fits * picture);
    ASSERT_NE(forgetting.Get(screen.renderer, "Plate0", side, side, false), nullptr);
    EXPECT_EQ(forgetting.Bytes(), fits * picture);

    PictureCache keeping(painter, 60000);
    for (std::size_t index = 0; index < fits + 3; ++index)
        ASSERT_NE(keeping.Get(screen.renderer, "Plate" + std::to_string(index), side, side, false), nullptr);
    EXPECT_EQ(keeping.Bytes(), (fits + 3) * picture);
    keeping.Clear();
    EXPECT_EQ(keeping.Bytes(), 0u);
}

} // namespace
} // namespace pixelora
