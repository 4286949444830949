/*
 * Builds an NRBF stream by appending to one byte vector, so the order of the calls is the order of
 * the bytes. The record methods put a type byte first and then their fields, all of it ending in
 * WriteByte or a plain insert at the end. No other state is kept, so the caller holds the order:
 * header, libraries, class, the class's values, further records, message end.
 */
#include "save/NrbfWriter.h"

namespace pixelora {

void NrbfWriter::WriteSerializationHeader(std::int32_t rootId, std::int32_t headerId, std::int32_t majorVersion,
    std::int32_t minorVersion)
{
    WriteRecordType(NrbfRecordType::SerializationHeader);
    WriteInt32(rootId);
    WriteInt32(headerId);
    WriteInt32(majorVersion);
    WriteInt32(minorVersion);
}

void NrbfWriter::WriteBinaryLibrary(std::int32_t libraryId, std::string_view libraryName)
{
    WriteRecordType(NrbfRecordType::BinaryLibrary);
    WriteInt32(libraryId);
    WriteLengthPrefixedString(libraryName);
}

// Describes the class but writes no values: the caller must follow it with one value per member,
// in the order of `members`, before any other record.
void NrbfWriter::WriteClassWithMembersAndTypes(std::int32_t objectId, std::string_view className,
    const std::vector<MemberInfo>& members, std::int32_t libraryId)
{
    WriteRecordType(NrbfRecordType::ClassWithMembersAndTypes);
    WriteInt32(objectId);
    WriteLengthPrefixedString(className);
    WriteInt32(static_cast<std::int32_t>(members.size()));
    // Names, type bytes and extra type details are three separate runs, not one group per member,
    // so the three loops must go through the same order.
    for (const MemberInfo& member : members)
        WriteLengthPrefixedString(member.name);
    for (const MemberInfo& member : members)
        WriteByte(static_cast<std::uint8_t>(member.binaryType));
    for (const MemberInfo& member : members) {
        switch (member.binaryType) {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray:
            WriteByte(static_cast<std::uint8_t>(member.primitiveType));
            break;
        case NrbfBinaryType::SystemClass:
            WriteLengthPrefixedString(member.className);
            break;
        case NrbfBinaryType::Class:
            WriteLengthPrefixedString(member.className);
            WriteInt32(member.libraryId);
            break;
        // The other types, such as String, have no extra details, and a byte written for them
        // would shift what follows.
        default:
            break;
        }
    }
    WriteInt32(libraryId);
}

// The unsigned cast keeps the bit pattern, so -1 becomes FF FF FF FF.
void NrbfWriter::WriteInt32(std::int32_t value) { WriteLittleEndian(static_cast<std::uint32_t>(value), 4); }

void NrbfWriter::WriteInt64(std::int64_t value) { WriteLittleEndian(static_cast<std::uint64_t>(value), 8); }

void NrbfWriter::WriteBinaryObjectString(std::int32_t objectId, std::string_view text)
{
    WriteRecordType(NrbfRecordType::BinaryObjectString);
    WriteInt32(objectId);
    WriteLengthPrefixedString(text);
}

void NrbfWriter::WriteObjectNull() { WriteRecordType(NrbfRecordType::ObjectNull); }

void NrbfWriter::WriteRaw(std::span<const std::uint8_t> raw) { bytes.insert(bytes.end(), raw.begin(), raw.end()); }

void NrbfWriter::WriteMessageEnd() { WriteRecordType(NrbfRecordType::MessageEnd); }

void NrbfWriter::WriteRecordType(NrbfRecordType type) { WriteByte(static_cast<std::uint8_t>(type)); }

void NrbfWriter::WriteByte(std::uint8_t value) { bytes.push_back(value); }

void NrbfWriter::WriteLittleEndian(std::uint64_t value, int byteCount)
{
    // The lowest byte goes first: 0x01020304 with a byteCount of 4 gives 04 03 02 01.
    for (int i = 0; i < byteCount; ++i)
        WriteByte(static_cast<std::uint8_t>(value >> (8 * i)));
}

void NrbfWriter::WriteLengthPrefixedString(std::string_view text)
{
    // Seven bits per byte, low bits first; the high bit says another byte follows.
    std::uint32_t length = static_cast<std::uint32_t>(text.size());
    // A length of 300 gives AC (its low seven bits, 0x2C, with the high bit set) and then 02. An
    // empty text skips the loop and writes a single 0 byte.
    while (length >= 0x80) {
        WriteByte(static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    WriteByte(static_cast<std::uint8_t>(length));
    bytes.insert(bytes.end(), text.begin(), text.end());
}

} // namespace pixelora
