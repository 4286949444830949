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
#include <vector>

namespace pixelora {

// Reads an MS-NRBF stream into an NrbfDocument. Any ids and library names are accepted;
// members of every type are read or passed over by their type. Malformed or oversized
// input gives an error text, never a read outside the buffer.
class NrbfReader {
public:
    struct Result {
        bool ok { false };
        NrbfDocument document {};
        std::string error {};
    };

    static Result Read(std::span<const std::uint8_t> bytes);

    // Far above what a saved record needs; they bound the memory and time a damaged
    // or hostile file can cost.
    static constexpr std::size_t maxStringLength { 1 << 20 };
    static constexpr std::size_t maxNameLength { 4096 };
    static constexpr std::int32_t maxMemberCount { 1024 };
    static constexpr std::size_t maxTotalMembers { 1 << 16 };
    static constexpr std::size_t maxObjectCount { 1 << 16 };
    static constexpr int maxDepth { 32 };
    static constexpr std::int32_t maxArrayRank { 32 };

private:
    struct MemberType {
        NrbfBinaryType binaryType { NrbfBinaryType::Object };
        NrbfPrimitiveType primitiveType { NrbfPrimitiveType::Null };
    };
    struct ClassLayout {
        std::string className;
        std::vector<std::string> memberNames;
        // Empty for the class records without member types: every value is then a record.
        std::vector<MemberType> memberTypes;
    };
    // A value in a member or array element position; an ObjectNullMultiple record
    // stands for nullRun consecutive nulls.
    struct PositionValue {
        NrbfDocument::Value value {};
        std::int64_t nullRun { 1 };
    };

    explicit NrbfReader(std::span<const std::uint8_t> bytes) : cursor(bytes) { }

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
    void ReadClassValues(const ClassLayout& layout, std::int32_t objectId, int depth);

    NrbfDocument::Reference ReadBinaryObjectString();
    NrbfDocument::Reference ReadBinaryArray(int depth);
    NrbfDocument::Reference ReadArraySinglePrimitive();
    NrbfDocument::Reference ReadArraySingleRecords(int depth);
    void ReadPrimitiveElements(NrbfPrimitiveType type, std::int64_t count);
    void ReadRecordElements(std::int64_t count, int depth);

    NrbfDocument::Primitive ReadPrimitiveValue(NrbfPrimitiveType type);
    std::int32_t ReadCount(const char* what);
    void CountObject();

    ByteCursor cursor;
    NrbfDocument document {};
    std::map<std::int32_t, std::shared_ptr<const ClassLayout>> layoutsByObjectId {};
    std::size_t objectCount { 0 };
    std::size_t totalMembers { 0 };
};

} // namespace pixelora
