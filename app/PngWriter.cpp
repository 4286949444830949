/*
 * Builds a complete PNG in memory from a surface and writes it out in one go. The surface is
 * converted to a known byte order, its rows are gathered behind filter bytes and deflated as one
 * zlib stream, and the result is wrapped in a header, a data and an end chunk. The disk is not
 * touched until compression has succeeded, so an earlier failure leaves an existing file as it
 * was.
 */
#include "PngWriter.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <vector>

namespace pixelora {

namespace {

// Most significant byte first, as PNG stores its integers: 800 goes out as 00 00 03 20.
void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::vector<std::uint8_t>& data)
{
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    // The checksum covers the type and the data but not the length, so it starts after the four
    // length bytes.
    const std::size_t typeStart = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + typeStart, static_cast<uInt>(out.size() - typeStart));
    PutBigEndian(out, static_cast<std::uint32_t>(crc));
}

} // namespace

bool PngWriter::Write(SDL_Surface& surface, const std::string& path, std::string& error, bool withAlpha)
{
    const std::size_t channels = withAlpha ? 4 : 3;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(&surface, withAlpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24, 0);
    if (rgb == nullptr) {
        error = SDL_GetError();
        return false;
    }
    const auto width = static_cast<std::uint32_t>(rgb->w);
    const auto height = static_cast<std::uint32_t>(rgb->h);
    // Each row: filter type 0 (none), then its pixels.
    std::vector<std::uint8_t> raw;
    // The added one is the filter byte: 2 by 2 pixels in RGB take 2 * (2 * 3 + 1) = 14 bytes.
    raw.reserve(static_cast<std::size_t>(height) * (width * channels + 1));
    for (std::uint32_t y = 0; y < height; ++y) {
        // Rows are stepped by the pitch, which may include padding after the pixels; the padding
        // is not copied.
        const auto* row = static_cast<const std::uint8_t*>(rgb->pixels) + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgb->pitch);
        raw.push_back(0);
        raw.insert(raw.end(), row, row + static_cast<std::size_t>(width) * channels);
    }
    SDL_FreeSurface(rgb);
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) {
        error = "cannot compress the picture";
        return false;
    }
    // The buffer had the worst-case size; compress2 has set packedSize to the bytes really used.
    packed.resize(packedSize);

    std::vector<std::uint8_t> file { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    std::vector<std::uint8_t> header;
    PutBigEndian(header, width);
    PutBigEndian(header, height);
    // 8 bits a channel, RGB or RGBA, deflate, adaptive filtering, no interlace.
    header.insert(header.end(), { 8, static_cast<std::uint8_t>(withAlpha ? 6 : 2), 0, 0, 0 });
    PutChunk(file, "IHDR", header);
    PutChunk(file, "IDAT", packed);
    PutChunk(file, "IEND", {});

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    out.close();
    // Tested after the close, which flushes, so a failed open, write or flush ends here alike.
    if (!out) {
        error = "cannot write the file";
        return false;
    }
    return true;
}

} // namespace pixelora
