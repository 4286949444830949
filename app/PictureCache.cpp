#include "PictureCache.h"

#include <algorithm>
#include <cmath>

namespace pixelora {

SDL_Texture* PictureCache::Upload(SDL_Renderer* renderer, const Canvas& canvas)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(canvas.Pixels().data()),
        canvas.Width(), canvas.Height(), 32, canvas.Width() * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr)
        return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (texture != nullptr)
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

SDL_Texture* PictureCache::Get(SDL_Renderer* renderer, const std::string& picture, int width, int height, bool pressed)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    const auto key = std::make_tuple(picture, width, height, pressed);
    if (const auto found = m_textures.find(key); found != m_textures.end())
        return found->second;
    SDL_Texture* texture = Upload(renderer, m_painter.Paint(picture, width, height, pressed));
    m_textures[key] = texture;
    return texture;
}

SDL_Texture* PictureCache::Cell(SDL_Renderer* renderer, int size, bool lit)
{
    const std::string name = lit ? "#cellLit" : "#cellGhost";
    const auto key = std::make_tuple(name, size, size, false);
    if (const auto found = m_textures.find(key); found != m_textures.end())
        return found->second;
    // Whole pixels only, so every cell is crisp: an outer square frame, a gap, an inner square.
    Canvas canvas(size, size);
    const Rgba ink = lit ? PicturePainter::lcdInk : PicturePainter::lcdGhost;
    const int margin = std::max(1, static_cast<int>(std::lround(size * 0.07)));
    const int frame = std::max(1, static_cast<int>(std::lround(size * 0.11)));
    const int gap = std::max(1, static_cast<int>(std::lround(size * 0.11)));
    const auto outer = static_cast<float>(size - 2 * margin);
    const auto m = static_cast<float>(margin);
    const auto f = static_cast<float>(frame);
    canvas.FillRoundedRect(m, m, outer, f, 0, ink);
    canvas.FillRoundedRect(m, m + outer - f, outer, f, 0, ink);
    canvas.FillRoundedRect(m, m + f, f, outer - 2 * f, 0, ink);
    canvas.FillRoundedRect(m + outer - f, m + f, f, outer - 2 * f, 0, ink);
    const int innerStart = margin + frame + gap;
    const int inner = size - 2 * innerStart;
    if (inner > 0)
        canvas.FillRoundedRect(static_cast<float>(innerStart), static_cast<float>(innerStart), static_cast<float>(inner),
            static_cast<float>(inner), 0, ink);
    SDL_Texture* texture = Upload(renderer, canvas);
    m_textures[key] = texture;
    return texture;
}

void PictureCache::Clear()
{
    for (auto& [key, texture] : m_textures) {
        if (texture != nullptr)
            SDL_DestroyTexture(texture);
    }
    m_textures.clear();
}

} // namespace pixelora
