/*
 * Paints named pictures into SDL textures on first use and keeps them in a map keyed by name, size
 * and two flags. A miss runs through Begin, which reserves bytes and hands out a canvas, then the
 * painting itself, then Finish, which turns the result into a map entry. Prepare takes many
 * pictures through the same steps, with the painting spread over threads and the SDL calls kept on
 * the calling one. The byte counts of finished and of pending textures are weighed together
 * against a budget in MakeRoom. The cache owns its textures, so a pointer it hands out dies when a
 * later call evicts or clears that entry.
 */
#include "PictureCache.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cmath>
#include <cstring>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace pixelora {

namespace {

// A failed query counts as not software, which leads to the upload path; the name is read only
// after the query succeeded.
bool IsSoftware(SDL_Renderer* renderer)
{
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && std::strcmp(info.name, "software") == 0;
}

} // namespace

// The surface merely borrows the canvas's pixels, and SDL copies them into the texture, so both
// surface and canvas may go afterwards. The const_cast is there because SDL takes a plain pointer.
// The caller owns the result, which is null on failure.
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

// In one of two states after Begin: texture set and locked, with the canvas drawing into its
// memory, or texture null and the canvas holding its own pixels. Finish tells them apart by the
// texture pointer.
struct PictureCache::Painting {
    Key key;
    SDL_Texture* texture { nullptr };
    std::size_t bytes { 0 };
    std::optional<Canvas> canvas;
};

PictureCache::Painting PictureCache::Begin(SDL_Renderer* renderer, const Key& key, int width, int height)
{
    Painting painting;
    painting.key = key;
    // Widened before multiplying, so a large picture does not overflow int; 100 by 50 gives 20000
    // bytes.
    painting.bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    // MakeRoom adds the new bytes itself, so they join the pending count only afterwards; the
    // other way round they would be counted twice.
    MakeRoom(renderer, painting.bytes);
    m_pendingBytes += painting.bytes;
    // The software renderer's texture is plain memory: the picture is painted straight into it,
    // with no canvas of its own to copy from (another renderer keeps a copy of a streaming
    // texture's pixels, so there the canvas is uploaded).
    if (IsSoftware(renderer))
        painting.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    void* pixels = nullptr;
    int pitch = 0;
    // The canvas is given no pitch and takes its rows as lying end to end, so a texture with
    // padded rows cannot be painted directly.
    if (painting.texture != nullptr && SDL_LockTexture(painting.texture, nullptr, &pixels, &pitch) == 0 && pitch == width * 4) {
        painting.canvas.emplace(width, height, static_cast<std::uint32_t*>(pixels));
        return painting;
    }
    if (painting.texture != nullptr) {
        // Pixels are set here when the lock worked but the pitch did not fit, so the lock is given
        // back first.
        if (pixels != nullptr)
            SDL_UnlockTexture(painting.texture);
        SDL_DestroyTexture(painting.texture);
        painting.texture = nullptr;
    }
    painting.canvas.emplace(width, height);
    return painting;
}

// Runs one row past the end, where the row counts as not opaque, so a run touching the bottom is
// closed too. With rows 0, 1, 3, 4 and 5 of six opaque, row 2 closes { 0, 2 } and the extra row 6
// closes { 3, 6 }, which wins as longer. On a tie the upper run stays.
PictureCache::OpaqueRows PictureCache::OpaqueRowsOf(const Canvas& canvas)
{
    const auto pixels = canvas.Pixels();
    const auto width = static_cast<std::size_t>(canvas.Width());
    OpaqueRows longest;
    int start = 0;
    for (int row = 0; row <= canvas.Height(); ++row) {
        const bool opaque = row < canvas.Height()
            && std::all_of(pixels.begin() + static_cast<std::ptrdiff_t>(row * width),
                pixels.begin() + static_cast<std::ptrdiff_t>((row + 1) * width),
                [](std::uint32_t pixel) { return pixel >= 0xFF000000u; });
        if (opaque)
            continue;
        if (row - start > longest.bottom - longest.top)
            longest = { start, row };
        start = row + 1;
    }
    return longest;
}

SDL_Texture* PictureCache::Finish(SDL_Renderer* renderer, Painting& painting)
{
    // Must come before the unlock: the canvas may be a view of the locked texture memory.
    const OpaqueRows opaque = OpaqueRowsOf(*painting.canvas);
    if (painting.texture != nullptr) {
        SDL_UnlockTexture(painting.texture);
        SDL_SetTextureBlendMode(painting.texture, SDL_BLENDMODE_BLEND);
    } else {
        painting.texture = Upload(renderer, *painting.canvas);
    }
    painting.canvas.reset();
    m_pendingBytes -= painting.bytes;
    // A failed texture is recorded too, as null with 0 bytes, so later lookups return null without
    // painting again until the entry is dropped. Callers get here only for keys not in the map, so
    // no live texture is overwritten.
    m_textures[painting.key] = { painting.texture, painting.texture != nullptr ? painting.bytes : 0, SDL_GetTicks64(), opaque };
    if (painting.texture != nullptr)
        m_bytes += painting.bytes;
    return painting.texture;
}

SDL_Texture* PictureCache::Make(SDL_Renderer* renderer, const Key& key, int width, int height,
    const std::function<void(Canvas&)>& paint)
{
    Painting painting = Begin(renderer, key, width, height);
    paint(*painting.canvas);
    return Finish(renderer, painting);
}

// Drops empty sizes, pictures already cached and repeats, then paints the rest. The pointers in
// `asked` lead into `requests`, `keys` runs parallel to it, and `order` holds indices into both.
void PictureCache::Prepare(SDL_Renderer* renderer, const std::vector<Request>& requests)
{
    std::vector<const Request*> asked;
    std::vector<Key> keys;
    for (const Request& request : requests) {
        if (request.width <= 0 || request.height <= 0)
            continue;
        Key key = std::make_tuple(request.picture, request.width, request.height, request.pressed, request.darkening);
        if (m_textures.contains(key) || std::find(keys.begin(), keys.end(), key) != keys.end())
            continue;
        keys.push_back(std::move(key));
        asked.push_back(&request);
    }
    // The largest first: the helpers take the next picture as they finish one.
    std::vector<std::size_t> order(asked.size());
    for (std::size_t index = 0; index < order.size(); ++index)
        order[index] = index;
    auto area = [&](std::size_t index) { return static_cast<long long>(asked[index]->width) * asked[index]->height; };
    // Areas of 100, 400 and 100 give the order 1, 0, 2: equal ones keep the order they were asked
    // in.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return area(a) > area(b); });

    // A new texture's memory is cleared page by page as it is made, which costs about as much as
    // painting it: this thread makes them one after the other while the helpers already paint
    // those made so far. Only this thread talks to SDL.
    std::vector<Painting> paintings(order.size());
    // Slots below `begun` are ready to paint. It and `abandoned` are guarded by the mutex, while
    // `next` hands each index to one thread.
    std::size_t begun = 0;
    bool abandoned = false;
    std::atomic<std::size_t> next { 0 };
    std::mutex mutex;
    std::condition_variable madeOne;
    auto paintSome = [&] {
        for (;;) {
            const std::size_t index = next.fetch_add(1);
            if (index >= paintings.size())
                return;
            {
                std::unique_lock lock(mutex);
                // The condition is checked under the lock, so a slot made before the wait starts
                // is not missed.
                madeOne.wait(lock, [&] { return begun > index || abandoned; });
                if (abandoned)
                    return;
            }
            // Painted without the lock: the slot belongs to this thread until the joins, and the
            // vector does not grow.
            const Request& request = *asked[order[index]];
            Paint(*paintings[index].canvas, request.picture, request.pressed, request.darkening);
        }
    };
    std::vector<std::thread> helpers;
    // The calling thread paints as well, hence the one less. Eight cores give 3 helpers, two
    // pictures at most 1, and an unknown core count (0) none. The test for an empty list keeps the
    // unsigned subtraction from wrapping.
    const std::size_t helperCount = std::min<std::size_t>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u) - 1,
        paintings.size() > 0 ? paintings.size() - 1 : 0);
    for (std::size_t helper = 0; helper < helperCount; ++helper) {
        try {
            helpers.emplace_back(paintSome);
        } catch (const std::system_error&) {
            break; // no thread to be had: fewer paint
        }
    }
    try {
        for (std::size_t index = 0; index < order.size(); ++index) {
            const Request& request = *asked[order[index]];
            // Made outside the lock, so helpers can go on claiming finished slots meanwhile.
            Painting painting = Begin(renderer, keys[order[index]], request.width, request.height);
            std::lock_guard lock(mutex);
            paintings[index] = std::move(painting);
            begun = index + 1;
            madeOne.notify_all();
        }
    } catch (...) {
        {
            // The helpers must be woken and joined before the exception leaves, since destroying a
            // joinable std::thread ends the program.
            std::lock_guard lock(mutex);
            abandoned = true;
        }
        madeOne.notify_all();
        for (std::thread& helper : helpers)
            helper.join();
        throw;
    }
    paintSome();
    // Finish unlocks the texture memory, so no helper may still be painting.
    for (std::thread& helper : helpers)
        helper.join();
    for (Painting& painting : paintings)
        Finish(renderer, painting);
}

// The budget is a soft one: entries used within the last m_unusedFor milliseconds stay, even if
// that leaves the cache over it. Pictures still being painted are not in the map and cannot be
// dropped.
void PictureCache::MakeRoom(SDL_Renderer* renderer, std::size_t bytes)
{
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    // A 1920 by 1080 output allows 20736000 bytes; one of 400 by 300 would give 1200000, so the
    // minimum of 2097152 holds instead.
    const auto budget = std::max(minimumBytes, static_cast<std::size_t>(windowFulls * width * height * 4));
    if (m_bytes + m_pendingBytes + bytes <= budget)
        return;
    const Uint64 now = SDL_GetTicks64();
    std::vector<std::map<Key, Entry>::iterator> unused;
    for (auto entry = m_textures.begin(); entry != m_textures.end(); ++entry) {
        if (now - entry->second.lastUsed >= m_unusedFor)
            unused.push_back(entry);
    }
    std::sort(unused.begin(), unused.end(), [](const auto& a, const auto& b) { return a->second.lastUsed < b->second.lastUsed; });
    for (const auto& entry : unused) {
        if (m_bytes + m_pendingBytes + bytes <= budget)
            break;
        if (entry->second.texture != nullptr)
            SDL_DestroyTexture(entry->second.texture);
        m_bytes -= entry->second.bytes;
        // Erasing from a map leaves the other stored iterators valid.
        m_textures.erase(entry);
    }
}

void PictureCache::Paint(Canvas& canvas, const std::string& picture, bool pressed, bool darkening) const
{
    m_painter.Paint(canvas, picture, pressed);
    if (darkening)
        Darken(canvas);
}

void PictureCache::Darken(Canvas& canvas)
{
    // Blending black at alpha a leaves (255 - a) * below / 255 in each channel, which is what
    // SDL's MOD leaves with this grey.
    for (std::uint32_t& pixel : canvas.Pixels()) {
        // Alpha 0 becomes 255, which leaves what is below unchanged, alpha 64 becomes 191 and
        // alpha 255 becomes 0. The result is opaque throughout. Finish still sets the plain blend
        // mode, so choosing MOD is up to whoever draws it.
        const std::uint32_t grey = 255u - (pixel >> 24);
        pixel = 0xFF000000u | (grey << 16) | (grey << 8) | grey;
    }
}

SDL_Texture* PictureCache::Get(SDL_Renderer* renderer, const std::string& picture, int width, int height, bool pressed,
    OpaqueRows* opaque, bool darkening)
{
    // Reset first, so the early return for an empty size reports no opaque rows.
    if (opaque != nullptr)
        *opaque = {};
    if (width <= 0 || height <= 0)
        return nullptr;
    const Key key = std::make_tuple(picture, width, height, pressed, darkening);
    auto found = m_textures.find(key);
    if (found != m_textures.end()) {
        found->second.lastUsed = SDL_GetTicks64();
    } else {
        Make(renderer, key, width, height, [&](Canvas& canvas) { Paint(canvas, picture, pressed, darkening); });
        // Make leaves an entry even when the texture failed, so this lookup succeeds.
        found = m_textures.find(key);
    }
    if (opaque != nullptr)
        *opaque = found->second.opaque;
    return found->second.texture;
}

SDL_Texture* PictureCache::CellOnPanel(SDL_Renderer* renderer, int size, bool lit, Uint32 format)
{
    const Uint32 kept = format == SDL_PIXELFORMAT_RGB888 ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
    // The pressed slot of the key holds the format here, so both formats can be cached side by
    // side.
    const Key key = std::make_tuple(lit ? "#cellLitOnPanel" : "#cellGhostOnPanel", size, size, kept == SDL_PIXELFORMAT_RGB888, false);
    if (const auto found = m_textures.find(key); found != m_textures.end()) {
        found->second.lastUsed = SDL_GetTicks64();
        // A null entry is the remembered answer that this cell cannot be flattened, which saves
        // reading its pixels again.
        return found->second.texture != nullptr ? found->second.texture : Cell(renderer, size, lit);
    }
    SDL_Texture* cell = Cell(renderer, size, lit);
    if (cell == nullptr)
        return nullptr;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    // The cell's own pixels, as painted.
    void* painted = nullptr;
    int pitch = 0;
    // SDL locks streaming textures only. An uploaded cell is static, so it is returned as it is.
    if (SDL_LockTexture(cell, nullptr, &painted, &pitch) == 0) {
        // Row by row, as the texture's rows may be wider than the cell's.
        for (int y = 0; y < size; ++y)
            std::memcpy(pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(size),
                static_cast<const std::uint8_t*>(painted) + static_cast<std::ptrdiff_t>(y) * pitch, static_cast<std::size_t>(size) * 4);
        SDL_UnlockTexture(cell);
    } else {
        return cell;
    }
    // Blending leaves the panel where a pixel is clear and the pixel where it is opaque; one in
    // between would depend on SDL's blending arithmetic, so then the cell is blended as it is.
    const Rgba panel = PicturePainter::lcdPanel;
    // (A format without alpha keeps the byte a fill leaves there, and a copied pixel's.)
    const std::uint32_t fillAlpha = kept == SDL_PIXELFORMAT_RGB888 ? 0u : 0xFF000000u;
    const std::uint32_t below = fillAlpha | (std::uint32_t { panel.r } << 16) | (std::uint32_t { panel.g } << 8) | panel.b;
    for (std::uint32_t& pixel : pixels) {
        const std::uint32_t alpha = pixel >> 24;
        if (alpha != 0 && alpha != 0xFFu) {
            m_textures[key] = { nullptr, 0, SDL_GetTicks64(), false };
            return cell;
        }
        if (alpha == 0)
            pixel = below;
    }
    const std::size_t bytes = pixels.size() * 4;
    MakeRoom(renderer, bytes);
    SDL_Texture* texture = SDL_CreateTexture(renderer, kept, SDL_TEXTUREACCESS_STREAMING, size, size);
    if (texture == nullptr || SDL_UpdateTexture(texture, nullptr, pixels.data(), size * 4) != 0) {
        if (texture != nullptr)
            SDL_DestroyTexture(texture);
        // Making room may have let the cell itself go.
        return Cell(renderer, size, lit);
    }
    // With blending off, the texture is copied over whatever lies below.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    m_textures[key] = { texture, bytes, SDL_GetTicks64(), true };
    m_bytes += bytes;
    return texture;
}

SDL_Texture* PictureCache::Cell(SDL_Renderer* renderer, int size, bool lit)
{
    const Key key = std::make_tuple(lit ? "#cellLit" : "#cellGhost", size, size, false, false);
    if (const auto found = m_textures.find(key); found != m_textures.end()) {
        found->second.lastUsed = SDL_GetTicks64();
        return found->second.texture;
    }
    if (size <= 0)
        return nullptr;
    // Whole pixels only, so every cell is crisp: an outer square frame, a gap, an inner square.
    return Make(renderer, key, size, size, [size, lit](Canvas& canvas) {
        const Rgba ink = lit ? PicturePainter::lcdInk : PicturePainter::lcdGhost;
        // Size 20 gives margin 1, frame 2 and gap 2: the frame spans 1 to 19, the inner square 5
        // to 15.
        const int margin = std::max(1, static_cast<int>(std::lround(size * 0.07)));
        const int frame = std::max(1, static_cast<int>(std::lround(size * 0.11)));
        const int gap = std::max(1, static_cast<int>(std::lround(size * 0.11)));
        const auto outer = static_cast<float>(size - 2 * margin);
        const auto m = static_cast<float>(margin);
        const auto f = static_cast<float>(frame);
        canvas.FillRoundedRect(m, m, outer, f, 0, ink);
        canvas.FillRoundedRect(m, m + outer - f, outer, f, 0, ink);
        // The side bars start below the top one and end above the bottom one, so the corners are
        // not painted twice.
        canvas.FillRoundedRect(m, m + f, f, outer - 2 * f, 0, ink);
        canvas.FillRoundedRect(m + outer - f, m + f, f, outer - 2 * f, 0, ink);
        const int innerStart = margin + frame + gap;
        const int inner = size - 2 * innerStart;
        // At size 5 all three widths are held at 1 and the inner size comes to -1, so just the
        // frame is drawn.
        if (inner > 0)
            canvas.FillRoundedRect(static_cast<float>(innerStart), static_cast<float>(innerStart), static_cast<float>(inner),
                static_cast<float>(inner), 0, ink);
    });
}

// Also run by the destructor, so the cache must go before its renderer, which frees its remaining
// textures itself. Pointers handed out earlier are invalid after this.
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
