#pragma once

#include "PicturePainter.h"

#include <SDL.h>

#include <map>
#include <string>
#include <tuple>

namespace pixelora {

// Textures of the procedural pictures, painted once per name, pixel size and pressed look.
class PictureCache {
public:
    explicit PictureCache(const PicturePainter& painter)
        : m_painter(painter)
    {
    }
    ~PictureCache() { Clear(); }
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    SDL_Texture* Get(SDL_Renderer* renderer, const std::string& picture, int width, int height, bool pressed);
    // The two looks of one LCD cell: lit (dark square with the inner square) and unlit (ghost).
    SDL_Texture* Cell(SDL_Renderer* renderer, int size, bool lit);
    // After a resize the old sizes are of no more use.
    void Clear();

    static SDL_Texture* Upload(SDL_Renderer* renderer, const Canvas& canvas);

private:
    const PicturePainter& m_painter;
    std::map<std::tuple<std::string, int, int, bool>, SDL_Texture*> m_textures;
};

} // namespace pixelora
