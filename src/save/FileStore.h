#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pixelora {

// File storage for the saved data: whole-file reads, replacement that never leaves a
// half-written file behind, and keeping a damaged file aside under a free name.
// Operations return an empty text on success, otherwise what went wrong.
class FileStore {
public:
    // Far above the size of a saved record; a larger file is not one of ours.
    static constexpr std::size_t maxFileSize { 4 << 20 };

    static bool Exists(const std::string& path);
    static std::string ReadWhole(const std::string& path, std::vector<std::uint8_t>& bytes);
    // Whether the file at `path` holds exactly `bytes` (false when it cannot be read).
    static bool Holds(const std::string& path, std::span<const std::uint8_t> bytes);
    // Writes path + ".tmp", flushes it to the disk and renames it over `path`.
    static std::string Replace(const std::string& path, std::span<const std::uint8_t> bytes);
    // Renames `path` to path + ".damaged", or ".damaged.1", ".damaged.2", ... when taken.
    static std::string KeepAside(const std::string& path, std::string& keptPath);
    // Writes `bytes` (what was read from `path`) under the first free one of those names and
    // flushes it to the disk; `path` itself is left as it is.
    static std::string KeepCopyAside(const std::string& path, std::span<const std::uint8_t> bytes, std::string& keptPath);

private:
    static std::string WriteAndFlush(const std::string& path, std::span<const std::uint8_t> bytes, bool mustBeNew = false);
    static std::string DamagedName(const std::string& path, int copy);
};

} // namespace pixelora
