#pragma once

#include "save/NrbfTypes.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pixelora {

// Writes MS-NRBF records into a byte buffer: little-endian integers, strings with a
// 7-bit encoded length prefix followed by their UTF-8 bytes.
class NrbfWriter {
public:
    struct MemberInfo {
        std::string name;
        NrbfBinaryType binaryType { NrbfBinaryType::Primitive };
        NrbfPrimitiveType primitiveType { NrbfPrimitiveType::Int32 }; // for primitive and primitive array members
        std::string className {}; // for system class and class members
        std::int32_t libraryId { 0 }; // for class members
    };

    void WriteSerializationHeader(std::int32_t rootId, std::int32_t headerId, std::int32_t majorVersion,
        std::int32_t minorVersion);
    void WriteBinaryLibrary(std::int32_t libraryId, std::string_view libraryName);
    void WriteClassWithMembersAndTypes(std::int32_t objectId, std::string_view className,
        const std::vector<MemberInfo>& members, std::int32_t libraryId);
    void WriteInt32(std::int32_t value);
    void WriteInt64(std::int64_t value);
    void WriteBinaryObjectString(std::int32_t objectId, std::string_view text);
    void WriteObjectNull();
    // Records or values that were read elsewhere and are written back as they were.
    void WriteRaw(std::span<const std::uint8_t> raw);
    void WriteMessageEnd();

    const std::vector<std::uint8_t>& Bytes() const { return bytes; }

private:
    void WriteRecordType(NrbfRecordType type);
    void WriteByte(std::uint8_t value);
    void WriteLittleEndian(std::uint64_t value, int byteCount);
    void WriteLengthPrefixedString(std::string_view text);

    std::vector<std::uint8_t> bytes {};
};

} // namespace pixelora
