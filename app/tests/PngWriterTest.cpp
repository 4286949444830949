#include "PngWriter.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

namespace pixelora {
namespace {

TEST(PngWriterTest, APictureReadsBackPixelForPixelAndAnUnwritablePathIsAnError)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    const Uint32 colours[6] { 0xFF000000u, 0xFFFFFFFFu, 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFF123456u };
    for (int index = 0; index < 6; ++index)
        static_cast<Uint32*>(surface->pixels)[(index / 3) * surface->pitch / 4 + index % 3] = colours[index];
    const std::filesystem::path file = std::filesystem::temp_directory_path() / ("pixelora-png-" + std::to_string(getpid()) + ".png");
    std::string error;
    ASSERT_TRUE(PngWriter::Write(*surface, file.string(), error)) << error;

    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* read = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->w, 3);
    EXPECT_EQ(read->h, 2);
    for (int index = 0; index < 6; ++index)
        EXPECT_EQ(static_cast<const Uint32*>(read->pixels)[(index / 3) * read->pitch / 4 + index % 3], colours[index]) << index;
    SDL_FreeSurface(read);
    SDL_FreeSurface(loaded);
    std::filesystem::remove(file);

    EXPECT_FALSE(PngWriter::Write(*surface, (file.parent_path() / "no-such-directory" / "a.png").string(), error));
    EXPECT_FALSE(error.empty());
    SDL_FreeSurface(surface);
}

} // namespace
} // namespace pixelora
