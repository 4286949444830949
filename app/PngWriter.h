#pragma once

#include <SDL.h>

#include <string>

namespace pixelora {

// Writes a surface as an 8-bit RGB (or RGBA) PNG file. Our own few lines over zlib, so the window needs no
// image library (one would load its JPEG, TIFF and WebP decoders into every start).
class PngWriter {
public:
    // False with the reason in `error` when the file cannot be written.
    // withAlpha: RGBA (the icon's transparent corners); else RGB (a screenshot).
    static bool Write(SDL_Surface& surface, const std::string& path, std::string& error, bool withAlpha = false);
};

} // namespace pixelora
