/*
 * Gives the save tests their byte helpers, a way to take a record apart and rebuild it, and a
 * fixture with a directory of its own. MembersOf cuts each value out as raw bytes and BuildRecord
 * writes such values under a new header, so a test can alter a type or value in between without
 * the encoder correcting it. The fixture points the static SaveManager at its directory and resets
 * it before and after each test.
 */
#pragma once

#include "platform/Log.h"
#include "save/NrbfReader.h"
#include "save/NrbfWriter.h"
#include "save/PlayerData.h"
#include "save/PlayerDataRecord.h"
#include "save/SaveManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace pixelora::testing {

// A piece of a hand-written byte table: either bytes or the UTF-8 bytes of a text.
struct Chunk {
    // Braces around numbers choose this constructor, so { 0x0A } is one byte. Values are cut to
    // their low eight bits.
    Chunk(std::initializer_list<int> values)
    {
        for (const int value : values)
            bytes.push_back(static_cast<std::uint8_t>(value));
    }
    // Takes the text up to its terminating zero and adds no length, so the length byte belongs at
    // the end of the chunk before, as in 0x05 ahead of "Stats".
    Chunk(const char* text) : bytes(text, text + std::char_traits<char>::length(text)) { }
    Chunk(std::vector<std::uint8_t> raw) : bytes(std::move(raw)) { }

    std::vector<std::uint8_t> bytes;
};

inline std::vector<std::uint8_t> Join(std::initializer_list<Chunk> chunks)
{
    std::vector<std::uint8_t> bytes;
    for (const Chunk& chunk : chunks)
        bytes.insert(bytes.end(), chunk.bytes.begin(), chunk.bytes.end());
    return bytes;
}

// A file that does not exist gives an empty vector, not an error.
inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
}

// Replaces the whole file. The stream closes on return, so the bytes are there for a LoadFile that
// follows.
inline void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Lowest byte first, as the format stores numbers: 4321 is 0x10E1 and gives E1 10 00 00. The
// unsigned copy makes the shifts work on the plain bits of a negative value.
inline std::vector<std::uint8_t> Int32Bytes(std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    return { static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8), static_cast<std::uint8_t>(bits >> 16),
        static_cast<std::uint8_t>(bits >> 24) };
}

// A member of a hand-built PlayerData record: its name and type as the class record gives
// them, and the bytes of its value.
struct TestMember {
    NrbfWriter::MemberInfo info;
    std::vector<std::uint8_t> value;
};

// The members of a record as written, to be changed one by one.
inline std::vector<TestMember> MembersOf(const std::vector<std::uint8_t>& bytes)
{
    const NrbfReader::Result read = NrbfReader::Read(bytes);
    EXPECT_TRUE(read.ok) << read.error;
    const NrbfDocument::ClassObject* found = read.document.FindClassByName(PlayerDataRecord::className);
    // Without a record there is nothing to return, so this ends the test instead of just recording
    // a failure.
    if (found == nullptr)
        throw std::logic_error("no PlayerData record");
    const NrbfDocument::ClassObject& record = *found;
    std::vector<TestMember> members;
    for (std::size_t index = 0; index < record.MemberCount(); ++index) {
        const NrbfDocument::MemberType type = record.TypeOfMember(index);
        // Offsets into `bytes`, with the end exclusive. A string's extent covers its record and
        // id, while a reference covers itself and not the object it points to.
        const NrbfDocument::Extent extent = record.valueExtents[index];
        members.push_back({ { record.MemberName(index), type.binaryType, type.primitiveType, type.className, type.libraryId },
            { bytes.begin() + static_cast<std::ptrdiff_t>(extent.begin), bytes.begin() + static_cast<std::ptrdiff_t>(extent.end) } });
    }
    return members;
}

// The reference points into the vector, so it is no longer valid once a member is added.
inline TestMember& MemberNamed(std::vector<TestMember>& members, std::string_view name)
{
    for (TestMember& member : members) {
        if (member.info.name == name)
            return member;
    }
    throw std::logic_error("no member " + std::string(name));
}

// Header, library 2, the record (object 1), `after` (records following it), message end.
inline std::vector<std::uint8_t> BuildRecord(const std::vector<TestMember>& members,
    const std::vector<std::uint8_t>& after = {}, const std::vector<std::uint8_t>& before = {})
{
    NrbfWriter writer;
    writer.WriteSerializationHeader(1, -1, 1, 0);
    writer.WriteBinaryLibrary(2, PlayerDataRecord::libraryName);
    writer.WriteRaw(before);
    // The class record lists the names and types of all members before the first value, hence two
    // passes over the same order.
    std::vector<NrbfWriter::MemberInfo> infos;
    for (const TestMember& member : members)
        infos.push_back(member.info);
    writer.WriteClassWithMembersAndTypes(1, PlayerDataRecord::className, infos, 2);
    for (const TestMember& member : members)
        writer.WriteRaw(member.value);
    writer.WriteRaw(after);
    writer.WriteMessageEnd();
    return writer.Bytes();
}

// Every test starts the application afresh: default values, an empty data directory
// of its own, no log lines.
class SaveManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device seed;
        // Two random numbers keep test processes that run at the same time out of each other's
        // directories.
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
        // The overload with an error code does not throw, so a file that cannot be removed does
        // not fail the test.
        std::filesystem::remove_all(directory, ignored);
        SaveManager::ResetToDefaults();
        Log::Clear();
    }

    std::filesystem::path SavedFile() const { return directory / "playerInfo.dat"; }

    std::filesystem::path directory;
};

} // namespace pixelora::testing
