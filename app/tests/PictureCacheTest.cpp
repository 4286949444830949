#include "PictureCache.h"
#include "PicturePainter.h"
#include "SkinPalette.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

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

// Painted straight into the texture's memory, a picture has the very pixels of a canvas painted
// on its own.
TEST(PictureCacheTest, APicturePaintedIntoItsTextureHasTheCanvasPixels)
{
    SkinPalette palette;
    const PicturePainter painter(palette);
    Renderer screen(200, 200);
    ASSERT_NE(screen.renderer, nullptr) << SDL_GetError();
    PictureCache cache(painter);
    for (const auto& [picture, width, height, pressed] : { std::tuple { "Casing_Left_Blue", 37, 180, false },
             std::tuple { "ControlBtnNormalYellow_Blue", 61, 59, true }, std::tuple { "MenuBackdrop", 90, 32, false } }) {
        SDL_Texture* texture = cache.Get(screen.renderer, picture, width, height, pressed);
        ASSERT_NE(texture, nullptr) << picture;
        void* pixels = nullptr;
        int pitch = 0;
        ASSERT_EQ(SDL_LockTexture(texture, nullptr, &pixels, &pitch), 0) << SDL_GetError();
        const Canvas canvas = painter.Paint(picture, width, height, pressed);
        ASSERT_EQ(pitch, width * 4);
        EXPECT_EQ(std::memcmp(pixels, canvas.Pixels().data(), canvas.Pixels().size_bytes()), 0) << picture;
        SDL_UnlockTexture(texture);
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
