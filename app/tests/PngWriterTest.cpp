/*
 * Writes a six-pixel ARGB surface through PngWriter, once without and once with alpha, and
 * compares the colours found in the file with those put in. Read takes the file apart chunk by
 * chunk, using BigEndian for the numbers and zlib for the CRCs and the packed rows, and hands the
 * test a ReadPng to index. The same surface is then written to a directory that does not exist,
 * where the writer has to return false and fill in the error text.
 */
#include "PngWriter.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace pixelora {
namespace {

// The first three bytes are widened before the shift: a byte promotes to a signed int, and 0xFF <<
// 24 would not fit in one.
std::uint32_t BigEndian(const std::uint8_t* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16
        | static_cast<std::uint32_t>(bytes[2]) << 8 | bytes[3];
}

struct ReadPng {
    std::uint32_t width { 0 };
    std::uint32_t height { 0 };
    int colourType { -1 };
    std::vector<std::uint8_t> rows; // filter byte and pixels, row after row
    bool crcsMatch { true };
};

// Enough of a PNG reader to check what the writer wrote: chunks, their CRCs, IHDR and IDAT.
ReadPng Read(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    ReadPng png;
    std::vector<std::uint8_t> packed;
    // The first chunk follows the 8-byte signature. A chunk takes 12 bytes besides its data:
    // length, type and CRC, 4 each.
    for (std::size_t at = 8; at + 12 <= bytes.size();) {
        const std::uint32_t length = BigEndian(&bytes[at]);
        const std::string type(bytes.begin() + static_cast<long>(at) + 4, bytes.begin() + static_cast<long>(at) + 8);
        const std::uint8_t* data = &bytes[at + 8];
        // The CRC covers the type and the data but not the length field, hence the start at + 4
        // and the 4 bytes added to the length.
        png.crcsMatch = png.crcsMatch && crc32(0L, &bytes[at + 4], length + 4) == BigEndian(data + length);
        if (type == "IHDR") {
            png.width = BigEndian(data);
            png.height = BigEndian(data + 4);
            png.colourType = data[9];
        } else if (type == "IDAT") {
            // Several IDAT chunks make up one zlib stream, so they are joined before unpacking.
            packed.insert(packed.end(), data, data + length);
        }
        at += 12 + length;
    }
    // One MiB of room for the rows; uncompress replaces size with the bytes it really wrote. A
    // failure leaves rows empty, which the test's size check then reports.
    uLongf size = 1 << 20;
    png.rows.resize(size);
    if (uncompress(png.rows.data(), &size, packed.data(), static_cast<uLong>(packed.size())) == Z_OK)
        png.rows.resize(size);
    else
        png.rows.clear();
    return png;
}

TEST(PngWriterTest, APictureReadsBackPixelForPixelAndAnUnwritablePathIsAnError)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    const Uint32 colours[6] { 0xFF000000u, 0xFFFFFFFFu, 0x80FF0000u, 0xFF00FF00u, 0x000000FFu, 0xFF123456u };
    for (int index = 0; index < 6; ++index)
        static_cast<Uint32*>(surface->pixels)[(index / 3) * surface->pitch / 4 + index % 3] = colours[index];
    const std::filesystem::path file = std::filesystem::temp_directory_path() / ("pixelora-png-" + std::to_string(getpid()) + ".png");
    for (const bool withAlpha : { false, true }) {
        std::string error;
        ASSERT_TRUE(PngWriter::Write(*surface, file.string(), error, withAlpha)) << error;
        const ReadPng png = Read(file);
        const std::size_t channels = withAlpha ? 4 : 3;
        EXPECT_EQ(png.width, 3u);
        EXPECT_EQ(png.height, 2u);
        EXPECT_EQ(png.colourType, withAlpha ? 6 : 2);
        EXPECT_TRUE(png.crcsMatch);
        // Each row is a filter byte and three pixels: 2 * (1 + 9) = 20 bytes without alpha, 2 * (1
        // + 12) = 26 with it.
        ASSERT_EQ(png.rows.size(), 2 * (1 + 3 * channels)) << withAlpha;
        for (int index = 0; index < 6; ++index) {
            // With alpha, index 4 (second row, middle pixel) starts at 1 * 13 + 1 + 1 * 4 = 18.
            // Read undoes no row filter, so the bytes are compared as they are stored.
            const std::uint8_t* pixel = &png.rows[static_cast<std::size_t>(index / 3) * (1 + 3 * channels) + 1
                + static_cast<std::size_t>(index % 3) * channels];
            const Uint32 colour = colours[index];
            EXPECT_EQ(pixel[0], (colour >> 16) & 0xFF) << index;
            EXPECT_EQ(pixel[1], (colour >> 8) & 0xFF) << index;
            EXPECT_EQ(pixel[2], colour & 0xFF) << index;
            if (withAlpha) {
                EXPECT_EQ(pixel[3], colour >> 24) << index;
            }
        }
    }
    std::filesystem::remove(file);

    std::string error;
    EXPECT_FALSE(PngWriter::Write(*surface, (file.parent_path() / "no-such-directory" / "a.png").string(), error));
    EXPECT_FALSE(error.empty());
    SDL_FreeSurface(surface);
}

} // namespace
} // namespace pixelora
