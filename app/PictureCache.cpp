#include "PictureCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace pixelora {

namespace {

bool IsSoftware(SDL_Renderer* renderer)
{
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && std::strcmp(info.name, "software") == 0;
}

} // namespace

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

SDL_Texture* PictureCache::Make(SDL_Renderer* renderer, const Key& key, int width, int height,
    const std::function<void(Canvas&)>& paint)
{
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    MakeRoom(renderer, bytes);
    SDL_Texture* texture = nullptr;
    // The software renderer's texture is plain memory: the picture is painted straight into it,
    // with no canvas of its own to copy from (another renderer keeps a copy of a streaming
    // texture's pixels, so there the canvas is uploaded).
    if (IsSoftware(renderer))
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    void* pixels = nullptr;
    int pitch = 0;
    if (texture != nullptr && SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0 && pitch == width * 4) {
        Canvas canvas(width, height, static_cast<std::uint32_t*>(pixels));
        paint(canvas);
        SDL_UnlockTexture(texture);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    } else {
        if (texture != nullptr) {
            if (pixels != nullptr)
                SDL_UnlockTexture(texture);
            SDL_DestroyTexture(texture);
        }
        Canvas canvas(width, height);
        paint(canvas);
        texture = Upload(renderer, canvas);
    }
    m_textures[key] = { texture, texture != nullptr ? bytes : 0, SDL_GetTicks64() };
    if (texture != nullptr)
        m_bytes += bytes;
    return texture;
}

void PictureCache::MakeRoom(SDL_Renderer* renderer, std::size_t bytes)
{
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    const auto budget = std::max(minimumBytes, static_cast<std::size_t>(windowFulls * width * height * 4));
    if (m_bytes + bytes <= budget)
        return;
    const Uint64 now = SDL_GetTicks64();
    std::vector<std::map<Key, Entry>::iterator> unused;
    for (auto entry = m_textures.begin(); entry != m_textures.end(); ++entry) {
        if (now - entry->second.lastUsed >= m_unusedFor)
            unused.push_back(entry);
    }
    std::sort(unused.begin(), unused.end(), [](const auto& a, const auto& b) { return a->second.lastUsed < b->second.lastUsed; });
    for (const auto& entry : unused) {
        if (m_bytes + bytes <= budget)
            break;
        if (entry->second.texture != nullptr)
            SDL_DestroyTexture(entry->second.texture);
        m_bytes -= entry->second.bytes;
        m_textures.erase(entry);
    }
}

SDL_Texture* PictureCache::Get(SDL_Renderer* renderer, const std::string& picture, int width, int height, bool pressed)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    const Key key = std::make_tuple(picture, width, height, pressed);
    if (const auto found = m_textures.find(key); found != m_textures.end()) {
        found->second.lastUsed = SDL_GetTicks64();
        return found->second.texture;
    }
    return Make(renderer, key, width, height, [&](Canvas& canvas) { m_painter.Paint(canvas, picture, pressed); });
}

SDL_Texture* PictureCache::Cell(SDL_Renderer* renderer, int size, bool lit)
{
    const Key key = std::make_tuple(lit ? "#cellLit" : "#cellGhost", size, size, false);
    if (const auto found = m_textures.find(key); found != m_textures.end()) {
        found->second.lastUsed = SDL_GetTicks64();
        return found->second.texture;
    }
    if (size <= 0)
        return nullptr;
    // Whole pixels only, so every cell is crisp: an outer square frame, a gap, an inner square.
    return Make(renderer, key, size, size, [size, lit](Canvas& canvas) {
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
    });
}

void PictureCache::Clear()
{
    for (auto& [key, entry] : m_textures) {
        if (entry.texture != nullptr)
            SDL_DestroyTexture(entry.texture);
    }
    m_textures.clear();
    m_bytes = 0;
}

} // namespace pixelora
