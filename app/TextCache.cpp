/*
 * Turns a text, a pixel size and an alignment into a white texture and keeps it in a map, so
 * asking again costs one lookup. Open settles on a font file by test-opening it through
 * FontOfSize; from then on Get resizes that same font whenever a new text has to be rendered. Get
 * also stamps each entry it returns with a frame counter, which EndFrame uses to pick the longest
 * unused entries before advancing it. Where the font file is mapped into memory, the mapping has
 * to outlive the font, and that fixes the order of the steps in Close.
 */
#include "TextCache.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <vector>

namespace pixelora {

TextCache::~TextCache() { Close(); }

void TextCache::Close()
{
    // The font has to be closed before its file is unmapped, because SDL_ttf goes on reading
    // glyphs from the mapped bytes while the font is open. The pointers are reset, so the
    // destructor running after an explicit Close finds nothing left to free.
    Clear();
    if (m_font != nullptr)
        TTF_CloseFont(m_font);
    m_font = nullptr;
    m_fontSize = 0;
    UnmapFontFile();
}

void TextCache::UnmapFontFile()
{
#ifndef __EMSCRIPTEN__
    if (m_fontMapping != nullptr)
        munmap(m_fontMapping, m_fontMappingSize);
#endif
    m_fontMapping = nullptr;
    m_fontMappingSize = 0;
}

SDL_RWops* TextCache::OpenFontFile()
{
#ifndef __EMSCRIPTEN__
    // Mapped rather than read through a stream: laying out the first texts reads the font in
    // small pieces, a seek and a read each (well over a thousand calls before the first frame).
    UnmapFontFile();
    const int descriptor = open(m_fontFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor >= 0) {
        struct stat status {};
        // A mapping of length zero is refused by mmap, so an empty file is left to the stream at
        // the end.
        if (fstat(descriptor, &status) == 0 && status.st_size > 0) {
            void* mapping = mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, descriptor, 0);
            if (mapping != MAP_FAILED) {
                m_fontMapping = mapping;
                m_fontMappingSize = static_cast<std::size_t>(status.st_size);
            }
        }
        // The mapping stays valid without its descriptor.
        close(descriptor);
    }
    // The stream only points into the mapping and does not own it, so the mapping is kept in the
    // members until UnmapFontFile. If a step above failed, SDL opens the file by name instead.
    if (m_fontMapping != nullptr)
        return SDL_RWFromConstMem(m_fontMapping, static_cast<int>(m_fontMappingSize));
#endif
    return SDL_RWFromFile(m_fontFile.c_str(), "rb");
}

std::string TextCache::FindFontFile(const char* pattern)
{
#ifdef __EMSCRIPTEN__
    // The page carries one font with its data.
    (void)pattern;
    return "/fonts/DejaVuSans-Bold.ttf";
#else
    std::string file;
    // Loaded only when the font is not in Debian's place: linking fontconfig would load it (and
    // what it needs) into every start.
    static void* const library = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL);
    // An empty path is the answer for every failure here: no library, a missing function or no
    // match.
    if (library == nullptr)
        return file;
    const auto init = reinterpret_cast<decltype(&FcInit)>(dlsym(library, "FcInit"));
    const auto nameParse = reinterpret_cast<decltype(&FcNameParse)>(dlsym(library, "FcNameParse"));
    const auto substitute = reinterpret_cast<decltype(&FcConfigSubstitute)>(dlsym(library, "FcConfigSubstitute"));
    const auto defaultSubstitute = reinterpret_cast<decltype(&FcDefaultSubstitute)>(dlsym(library, "FcDefaultSubstitute"));
    const auto fontMatch = reinterpret_cast<decltype(&FcFontMatch)>(dlsym(library, "FcFontMatch"));
    const auto getString = reinterpret_cast<decltype(&FcPatternGetString)>(dlsym(library, "FcPatternGetString"));
    const auto destroy = reinterpret_cast<decltype(&FcPatternDestroy)>(dlsym(library, "FcPatternDestroy"));
    if (init == nullptr || nameParse == nullptr || substitute == nullptr || defaultSubstitute == nullptr
        || fontMatch == nullptr || getString == nullptr || destroy == nullptr || !init())
        return file;
    FcPattern* query = nameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (query == nullptr)
        return file;
    // Both substitutions have to come before the match: they apply the configured aliases and fill
    // in the properties the pattern leaves open.
    substitute(nullptr, query, FcMatchPattern);
    defaultSubstitute(query);
    FcResult result = FcResultNoMatch;
    FcPattern* match = fontMatch(nullptr, query, &result);
    if (match != nullptr) {
        FcChar8* path = nullptr;
        // The path belongs to the match, so it is copied into the string before the match is
        // destroyed.
        if (getString(match, FC_FILE, 0, &path) == FcResultMatch && path != nullptr)
            file = reinterpret_cast<const char*>(path);
        destroy(match);
    }
    destroy(query);
    std::error_code ignored;
    if (!file.empty() && !std::filesystem::is_regular_file(file, ignored))
        file.clear();
    return file;
#endif
}

bool TextCache::Open(std::string& error)
{
#ifndef __EMSCRIPTEN__
    // Debian's own place for the font first: asking fontconfig loads its whole font cache, which
    // costs start-up time and several megabytes kept for the whole run.
    m_fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    std::error_code missing;
    if (std::filesystem::is_regular_file(m_fontFile, missing) && FontOfSize(20) != nullptr)
        return true;
#endif
    // From the wanted face to any sans-serif. A pattern whose file is found but does not open just
    // moves the search on to the next one.
    for (const char* pattern : { "DejaVu Sans:style=Bold", "DejaVu Sans", "sans-serif:style=Bold", "sans-serif" }) {
        m_fontFile = FindFontFile(pattern);
        if (!m_fontFile.empty() && FontOfSize(20) != nullptr)
            return true;
    }
    error = "no usable font found through fontconfig (install fonts-dejavu-core)";
    return false;
}

// Opens the font on the first call and only resizes it on later ones. Returns nullptr when either
// fails; the recorded size changes only after a success.
TTF_Font* TextCache::FontOfSize(int pixelSize)
{
    if (m_font != nullptr) {
        if (pixelSize != m_fontSize && TTF_SetFontSize(m_font, pixelSize) != 0)
            return nullptr;
        m_fontSize = pixelSize;
        return m_font;
    }
    SDL_RWops* source = OpenFontFile();
    // The 1 hands the stream to SDL_ttf, which closes it with the font or when opening fails. That
    // leaves only the mapping to release below.
    m_font = source == nullptr ? nullptr : TTF_OpenFontRW(source, 1, pixelSize);
    if (m_font == nullptr) {
        UnmapFontFile();
        return nullptr;
    }
    TTF_SetFontHinting(m_font, TTF_HINTING_LIGHT);
    m_fontSize = pixelSize;
    return m_font;
}

// The returned pointer stays good while other texts are added, since map entries do not move, but
// not once EndFrame or Clear drops the entry. Failures are not stored, so the next call tries
// again.
const TextCache::Texture* TextCache::Get(SDL_Renderer* renderer, const std::string& text, int pixelSize, int alignment)
{
    if (text.empty() || pixelSize < 2)
        return nullptr;
    const auto key = std::make_tuple(text, pixelSize, alignment);
    if (auto found = m_entries.find(key); found != m_entries.end()) {
        found->second.lastUsed = m_generation;
        return &found->second.texture;
    }
    TTF_Font* font = FontOfSize(pixelSize);
    if (font == nullptr)
        return nullptr;
    // The alignment is a setting of the one shared font, so it is set before each rendering;
    // otherwise the previous text's alignment would carry over.
    TTF_SetFontWrappedAlign(font, alignment < 0 ? TTF_WRAPPED_ALIGN_LEFT : alignment > 0 ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_CENTER);
    // A wrap length of 0 breaks lines only at the newlines in the text.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color { 255, 255, 255, 255 }, 0);
    if (surface == nullptr)
        return nullptr;
    Entry entry;
    entry.texture.texture = SDL_CreateTextureFromSurface(renderer, surface);
    entry.texture.width = surface->w;
    entry.texture.height = surface->h;
    entry.lastUsed = m_generation;
    SDL_FreeSurface(surface);
    if (entry.texture.texture == nullptr)
        return nullptr;
    return &m_entries.emplace(key, entry).first->second.texture;
}

void TextCache::EndFrame()
{
    // Texts that come and go (a blinking caption) stay; only when many have piled up (a score
    // that kept changing) are the ones unused longest dropped.
    constexpr std::size_t most { 160 };
    constexpr std::size_t keep { 120 };
    // With 170 entries, 30 of them used in this frame, the other 140 are candidates and the oldest
    // 50 go, leaving 120. If 130 were used in this frame, only the other 40 go and 130 stay: a
    // text on screen is not dropped even when that exceeds the target.
    if (m_entries.size() > most) {
        std::vector<std::pair<std::uint64_t, decltype(m_entries)::iterator>> byAge;
        for (auto entry = m_entries.begin(); entry != m_entries.end(); ++entry) {
            if (entry->second.lastUsed < m_generation)
                byAge.emplace_back(entry->second.lastUsed, entry);
        }
        std::sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [age, entry] : byAge) {
            if (m_entries.size() <= keep)
                break;
            SDL_DestroyTexture(entry->second.texture.texture);
            // Erasing from a map leaves the iterators to its other entries valid, so the sorted
            // list can still be walked.
            m_entries.erase(entry);
        }
    }
    ++m_generation;
}

void TextCache::Clear()
{
    for (auto& [key, entry] : m_entries)
        SDL_DestroyTexture(entry.texture.texture);
    m_entries.clear();
}

} // namespace pixelora
