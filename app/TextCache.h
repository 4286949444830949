#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

namespace pixelora {

// Text drawn with SDL2_ttf in the system font found through fontconfig. Each text is rendered once
// per size (white, tinted when drawn) and kept while it is in use, so unchanged text never renders again.
class TextCache {
public:
    struct Texture {
        SDL_Texture* texture { nullptr };
        int width { 0 };
        int height { 0 };
    };

    TextCache() = default;
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Finds the font; false (with the reason) when there is none.
    bool Open(std::string& error);
    static std::string FindFontFile(const char* pattern);

    // alignment: -1 left, 0 centre, 1 right (of the lines of a text with several).
    const Texture* Get(SDL_Renderer* renderer, const std::string& text, int pixelSize, int alignment);
    // Drops the textures not asked for since the previous call (a score that changed).
    void EndFrame();
    void Clear();
    // Before SDL_ttf stops.
    void Close();

private:
    struct Entry {
        Texture texture;
        std::uint64_t lastUsed { 0 };
    };
    // The one open font, set to the size asked for: every size opened as a font of its own would
    // keep its own copy of the font's tables and cost a millisecond or more to open.
    TTF_Font* FontOfSize(int pixelSize);
    SDL_RWops* OpenFontFile();
    void UnmapFontFile();

    std::string m_fontFile;
    TTF_Font* m_font { nullptr };
    int m_fontSize { 0 };
    void* m_fontMapping { nullptr };
    std::size_t m_fontMappingSize { 0 };
    std::map<std::tuple<std::string, int, int>, Entry> m_entries;
    std::uint64_t m_generation { 1 };
};

} // namespace pixelora
