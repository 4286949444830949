#pragma once

#include "platform/Log.h"
#include "save/SaveManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace pixelora::testing {

// A piece of a hand-written byte table: either bytes or the UTF-8 bytes of a text.
struct Chunk {
    Chunk(std::initializer_list<int> values)
    {
        for (const int value : values)
            bytes.push_back(static_cast<std::uint8_t>(value));
    }
    Chunk(const char* text) : bytes(text, text + std::char_traits<char>::length(text)) { }

    std::vector<std::uint8_t> bytes;
};

inline std::vector<std::uint8_t> Join(std::initializer_list<Chunk> chunks)
{
    std::vector<std::uint8_t> bytes;
    for (const Chunk& chunk : chunks)
        bytes.insert(bytes.end(), chunk.bytes.begin(), chunk.bytes.end());
    return bytes;
}

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Every test starts the application afresh: default values, an empty data directory
// of its own, no log lines.
class SaveManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device seed;
        directory = std::filesystem::temp_directory_path()
            / ("pixelora-save-" + std::to_string(seed()) + "-" + std::to_string(seed()));
        std::filesystem::create_directories(directory);
        SaveManager::ResetToDefaults();
        SaveManager::dataDirectory = directory.string();
        Log::Clear();
    }

    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
        SaveManager::ResetToDefaults();
        Log::Clear();
    }

    std::filesystem::path SavedFile() const { return directory / "playerInfo.dat"; }

    std::filesystem::path directory;
};

} // namespace pixelora::testing
