/*
 * Decodes numbers, lengths and text from a byte span by moving one offset forward. Bounds are
 * tested through Require before bytes are touched, and any failure ends in Fail, which throws. A
 * string is read in two steps, its length prefix and then its text, which is checked as UTF-8
 * before the offset moves over it.
 */
#include "save/ByteCursor.h"

#include <stdexcept>

namespace pixelora {

namespace {

// The length of the UTF-8 sequence a lead byte starts, or 0 for a byte that cannot lead.
std::size_t Utf8SequenceLength(std::uint8_t lead)
{
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 are left out because they could only start an overlong form of an ASCII
    // character.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

bool IsValidUtf8Sequence(const std::uint8_t* sequence, std::size_t length)
{
    for (std::size_t i = 1; i < length; ++i) {
        if ((sequence[i] & 0xC0) != 0x80)
            return false;
    }
    if (length == 3) {
        // The last six bits stay zero because they cannot carry the value over a tested bound. E0
        // 80 gives 0, an overlong form; ED A0 gives 0xD800, a surrogate.
        const std::uint32_t codePoint = ((sequence[0] & 0x0Fu) << 12) | ((sequence[1] & 0x3Fu) << 6);
        if (codePoint < 0x800 || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return false;
    }
    if (length == 4) {
        // The first two bytes decide the range: F4 90 gives 0x110000, just past the last code
        // point.
        const std::uint32_t codePoint = ((sequence[0] & 0x07u) << 18) | ((sequence[1] & 0x3Fu) << 12);
        if (codePoint < 0x10000 || codePoint > 0x10FFFF)
            return false;
    }
    return true;
}

} // namespace

void ByteCursor::Fail(const std::string& what) const
{
    throw std::runtime_error(what + " at byte " + std::to_string(offset));
}

void ByteCursor::Require(std::size_t count) const
{
    // Comparing with the remainder avoids adding to the offset, which a huge count could overflow.
    if (count > Remaining())
        Fail("unexpected end of data (" + std::to_string(count) + " more bytes needed)");
}

std::uint8_t ByteCursor::ReadByte()
{
    Require(1);
    return bytes[offset++];
}

std::uint64_t ByteCursor::ReadLittleEndian(std::size_t byteCount)
{
    Require(byteCount);
    std::uint64_t value = 0;
    // Bytes 2C 01 give 44 + 256 = 300. Bytes after the eighth are passed over without a shift,
    // which would be undefined from 64 bits on.
    for (std::size_t i = 0; i < byteCount && i < 8; ++i)
        value |= static_cast<std::uint64_t>(bytes[offset + i]) << (8 * i);
    offset += byteCount;
    return value;
}

std::int32_t ByteCursor::ReadInt32() { return static_cast<std::int32_t>(ReadLittleEndian(4)); }

std::int64_t ByteCursor::ReadInt64() { return static_cast<std::int64_t>(ReadLittleEndian(8)); }

void ByteCursor::Skip(std::size_t count)
{
    Require(count);
    offset += count;
}

std::uint32_t ByteCursor::ReadSevenBitLength()
{
    std::uint32_t length = 0;
    for (int shift = 0; shift < 35; shift += 7) {
        const std::uint8_t part = ReadByte();
        // The fifth byte supplies bits 28 to 30. The limit of 0x07 keeps the length below 2^31 and
        // also refuses another continuation bit.
        if (shift == 28 && part > 0x07)
            Fail("string length prefix out of range");
        length |= static_cast<std::uint32_t>(part & 0x7F) << shift;
        if ((part & 0x80) == 0)
            return length;
    }
    Fail("string length prefix out of range");
}

std::string ByteCursor::ReadLengthPrefixedString(std::size_t maxLength)
{
    const std::uint32_t length = ReadSevenBitLength();
    if (length > maxLength)
        Fail("string of " + std::to_string(length) + " bytes is longer than the limit of " + std::to_string(maxLength));
    Require(length);
    const std::uint8_t* const start = bytes.data() + offset;
    for (std::size_t i = 0; i < length;) {
        const std::size_t sequenceLength = Utf8SequenceLength(start[i]);
        // The comparison with length - i keeps a character cut off at the end of the string from
        // borrowing the bytes behind it.
        if (sequenceLength == 0 || sequenceLength > length - i || !IsValidUtf8Sequence(start + i, sequenceLength))
            Fail("string is not valid UTF-8");
        i += sequenceLength;
    }
    offset += length;
    return std::string(reinterpret_cast<const char*>(start), length);
}

std::string ByteCursor::ReadUtf8Character()
{
    Require(1);
    const std::size_t length = Utf8SequenceLength(bytes[offset]);
    if (length == 0)
        Fail("character is not valid UTF-8");
    Require(length);
    if (!IsValidUtf8Sequence(bytes.data() + offset, length))
        Fail("character is not valid UTF-8");
    std::string character(reinterpret_cast<const char*>(bytes.data() + offset), length);
    offset += length;
    return character;
}

} // namespace pixelora
