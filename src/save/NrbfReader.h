#pragma once

#include "save/ByteCursor.h"
#include "save/NrbfDocument.h"
#include "save/NrbfTypes.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pixelora {

// Reads an MS-NRBF stream into an NrbfDocument. Any ids and library names are accepted;
// members of every type are read or passed over by their type. Malformed or oversized
// input gives an error text, never a read outside the buffer, and the memory the reader
// builds stays within a small multiple of the data's size.
class NrbfReader {
public:
    struct Result {
        bool ok { false };
        // On an error, what was read whole before it.
        NrbfDocument document {};
        std::string error {};
        // The memory the reader counted for what it built, in bytes.
        std::size_t builtBytes { 0 };
    };

    // Only the objects of `keptClass` keep their member values (every class's when empty);
    // the others are read, checked and passed over.
    static Result Read(std::span<const std::uint8_t> bytes, std::string_view keptClass = {});

    // Far above what a saved record needs; they bound the memory and time a damaged
    // or hostile file can cost.
    static constexpr std::size_t maxStringLength { 1 << 20 };
    static constexpr std::size_t maxNameLength { 4096 };
    static constexpr std::int32_t maxMemberCount { 1024 };
    static constexpr std::size_t maxTotalMembers { 1 << 16 };
    static constexpr std::size_t maxObjectCount { 1 << 16 };
    static constexpr int maxDepth { 32 };
    static constexpr std::int32_t maxArrayRank { 32 };
    // What the reader may build from one stream: this much, plus this many times its size.
    static constexpr std::size_t builtBytesBase { 64 << 10 };
    static constexpr std::size_t builtBytesPerByte { 16 };

private:
    using MemberType = NrbfDocument::MemberType;
    using ClassLayout = NrbfDocument::ClassLayout;
    // A value in a member or array element position; an ObjectNullMultiple record
    // stands for nullRun consecutive nulls.
    struct PositionValue {
        NrbfDocument::Value value {};
        std::int64_t nullRun { 1 };
    };

    NrbfReader(std::span<const std::uint8_t> bytes, std::string_view keptClass);

    void ReadStream();
    void ReadSerializationHeader();
    void ReadBinaryLibrary();
    NrbfDocument::Reference ReadObjectRecord(NrbfRecordType type, int depth);
    PositionValue ReadPositionRecord(int depth);

    NrbfDocument::Reference ReadClassWithId(int depth);
    NrbfDocument::Reference ReadClassRecord(NrbfRecordType type, int depth);
    ClassLayout ReadClassInfo(std::int32_t& objectId);
    std::vector<MemberType> ReadMemberTypeInfo(std::size_t memberCount);
    MemberType ReadMemberType(NrbfBinaryType binaryType);
    NrbfBinaryType ReadBinaryType();
    NrbfPrimitiveType ReadPrimitiveType();
    void ReadClassValues(const std::shared_ptr<const ClassLayout>& layout, std::int32_t objectId, int depth,
        std::size_t recordBegin);

    NrbfDocument::Reference ReadBinaryObjectString();
    NrbfDocument::Reference ReadBinaryArray(int depth);
    NrbfDocument::Reference ReadArraySinglePrimitive();
    NrbfDocument::Reference ReadArraySingleRecords(int depth);
    void ReadPrimitiveElements(NrbfPrimitiveType type, std::int64_t count);
    void ReadRecordElements(std::int64_t count, int depth);

    NrbfDocument::Primitive ReadPrimitiveValue(NrbfPrimitiveType type);
    std::int32_t ReadCount(const char* what);
    std::string ReadName();
    std::int32_t ReadId(NrbfDocument::IdMark::Kind kind);
    void CountObject();
    void Charge(std::size_t bytes);

    ByteCursor cursor;
    std::string_view keptClass;
    std::size_t builtBytesLimit;
    std::size_t builtBytes { 0 };
    NrbfDocument document {};
    std::map<std::int32_t, std::shared_ptr<const ClassLayout>> layoutsByObjectId {};
    std::size_t objectCount { 0 };
    std::size_t totalMembers { 0 };
};

} // namespace pixelora
