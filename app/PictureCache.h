#pragma once

#include "PicturePainter.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace pixelora {

// Textures of the procedural pictures, painted once per name, pixel size and pressed look. The
// cache is bounded: past a few window-fulls of pixels, the pictures not drawn for a while (a
// menu closed since) are let go, the longest unused first.
class PictureCache {
public:
    // A picture unused this long may go when the cache is full.
    static constexpr Uint64 unusedForDefault { 1000 };

    explicit PictureCache(const PicturePainter& painter, Uint64 unusedForMilliseconds = unusedForDefault)
        : m_painter(painter)
        , m_unusedFor(unusedForMilliseconds)
    {
    }
    ~PictureCache() { Clear(); }
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    struct Request {
        std::string picture;
        int width { 0 };
        int height { 0 };
        bool pressed { false };
        bool darkening { false };
    };

    // The longest run of rows [top, bottom) whose every pixel is opaque: the whole picture when
    // top is 0 and bottom its height, none when they are equal.
    struct OpaqueRows {
        int top { 0 };
        int bottom { 0 };
        bool Whole(int height) const { return top == 0 && bottom == height; }
    };

    // `opaque` (when given) gets the picture's opaque rows. `darkening`: the picture as drawn in
    // black, made to be laid with SDL_BLENDMODE_MOD: each pixel grey at 255 less the picture's
    // alpha there. What it leaves below is what blending it in black leaves, to the bit, but
    // SDL's modulating blend is a generic one several times slower.
    SDL_Texture* Get(SDL_Renderer* renderer, const std::string& picture, int width, int height, bool pressed,
        OpaqueRows* opaque = nullptr, bool darkening = false);
    // Paints the pictures asked for that are not cached yet side by side, on several cores (the
    // first drawing needs a dozen at once); Get then finds them.
    void Prepare(SDL_Renderer* renderer, const std::vector<Request>& requests);
    // The two looks of one LCD cell: lit (dark square with the inner square) and unlit (ghost).
    SDL_Texture* Cell(SDL_Renderer* renderer, int size, bool lit);
    // The cell as it looks laid on the LCD panel's colour, opaque and in `format` (the one drawn
    // into), so laying it is a plain copy; the same pixels blending Cell over the panel leaves.
    // Cell itself when the cell has pixels neither clear nor opaque.
    SDL_Texture* CellOnPanel(SDL_Renderer* renderer, int size, bool lit, Uint32 format);
    // After a resize the old sizes are of no more use.
    void Clear();

    // The bytes of pixels the cached textures hold.
    std::size_t Bytes() const { return m_bytes; }
    // The cache holds this many window-fulls of pixels, and at least minimumBytes.
    static constexpr double windowFulls { 2.5 };
    static constexpr std::size_t minimumBytes { 2u << 20 };

    static SDL_Texture* Upload(SDL_Renderer* renderer, const Canvas& canvas);

private:
    using Key = std::tuple<std::string, int, int, bool, bool>;
    // The picture as asked for: painted, and made darkening when it is drawn in black.
    void Paint(Canvas& canvas, const std::string& picture, bool pressed, bool darkening) const;
    static void Darken(Canvas& canvas);
    static OpaqueRows OpaqueRowsOf(const Canvas& canvas);
    struct Entry {
        SDL_Texture* texture { nullptr };
        std::size_t bytes { 0 };
        Uint64 lastUsed { 0 };
        OpaqueRows opaque;
    };
    // A texture being painted: its memory (or a canvas of its own to upload) and where it goes.
    struct Painting;
    Painting Begin(SDL_Renderer* renderer, const Key& key, int width, int height);
    SDL_Texture* Finish(SDL_Renderer* renderer, Painting& painting);
    // Paints a new texture of the size with `paint`, keeps it and makes room for it.
    SDL_Texture* Make(SDL_Renderer* renderer, const Key& key, int width, int height, const std::function<void(Canvas&)>& paint);
    void MakeRoom(SDL_Renderer* renderer, std::size_t bytes);

    const PicturePainter& m_painter;
    Uint64 m_unusedFor;
    std::map<Key, Entry> m_textures;
    std::size_t m_bytes { 0 };
    // Of the textures being painted.
    std::size_t m_pendingBytes { 0 };
};

} // namespace pixelora
