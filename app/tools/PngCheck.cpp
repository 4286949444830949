// pixelora_png_check FILE WIDTH HEIGHT [--mirrored-edges]: exit 0 when the PNG has that size and more
// than one colour; with --mirrored-edges also when the picture (the casing) starts as far from the
// left edge as it ends from the right one, on rows across its lower half.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

int main(int argc, char** argv)
{
    const bool mirrored = argc == 5 && std::string(argv[4]) == "--mirrored-edges";
    if (argc != 4 && !mirrored) {
        std::fprintf(stderr, "usage: pixelora_png_check FILE WIDTH HEIGHT [--mirrored-edges]\n");
        return 2;
    }
    SDL_Surface* loaded = IMG_Load(argv[1]);
    if (loaded == nullptr) {
        std::fprintf(stderr, "%s: cannot read: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (surface == nullptr)
        return 1;
    const int width = std::atoi(argv[2]);
    const int height = std::atoi(argv[3]);
    int status = 0;
    if (surface->w != width || surface->h != height) {
        std::fprintf(stderr, "%s: %dx%d, expected %dx%d\n", argv[1], surface->w, surface->h, width, height);
        status = 1;
    }
    std::set<Uint32> colors;
    for (int y = 0; y < surface->h && colors.size() < 16; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            colors.insert(row[x]);
    }
    if (colors.size() < 16) {
        std::fprintf(stderr, "%s: only %zu colours, the picture is (nearly) flat\n", argv[1], colors.size());
        status = 1;
    }
    if (mirrored) {
        // The window's backdrop is the top left pixel's colour.
        auto pixel = [surface](int x, int y) {
            return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch)[x];
        };
        const Uint32 backdrop = pixel(0, 0);
        for (const int percent : { 50, 65, 80 }) {
            const int y = surface->h * percent / 100;
            int left = 0;
            while (left < surface->w && pixel(left, y) == backdrop)
                ++left;
            int right = 0;
            while (right < surface->w && pixel(surface->w - 1 - right, y) == backdrop)
                ++right;
            if (std::abs(left - right) > 2) {
                std::fprintf(stderr, "%s: row %d starts %d pixels from the left edge but ends %d from the right\n", argv[1], y,
                    left, right);
                status = 1;
            }
        }
    }
    SDL_FreeSurface(surface);
    return status;
}
