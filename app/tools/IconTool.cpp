// pixelora_icon FILE.png SIZE: writes the game's icon (the one the window shows) as a PNG, for the
// install.
#include "PngWriter.h"
#include "WindowIcon.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// Returns 2 for wrong arguments, 1 when the icon cannot be written and 0 on success.
int main(int argc, char** argv)
{
    // atoi gives 0 for text that is no number, which the lower bound turns away.
    if (argc != 3 || std::atoi(argv[2]) < 16 || std::atoi(argv[2]) > 1024) {
        std::fprintf(stderr, "usage: pixelora_icon FILE.png SIZE (16 to 1024)\n");
        return 2;
    }
    const pixelora::Canvas canvas = pixelora::WindowIcon::Paint(std::atoi(argv[2]));
    // The surface borrows the canvas's pixels instead of copying them, so the canvas must outlive
    // it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Uint32*>(canvas.Pixels().data()), canvas.Width(),
        canvas.Height(), 32, canvas.Width() * 4, SDL_PIXELFORMAT_ARGB8888);
    std::string error = surface == nullptr ? SDL_GetError() : "";
    // The null check comes first, so Write is never handed a missing surface.
    if (surface == nullptr || !pixelora::PngWriter::Write(*surface, argv[1], error, true)) {
        std::fprintf(stderr, "pixelora_icon: cannot write %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    SDL_FreeSurface(surface);
    return 0;
}
