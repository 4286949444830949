#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace pixelora {

// A read position in a byte buffer that never reads past its end. Every read that would
// go past the end, or that meets a malformed length or text, throws std::runtime_error
// with the byte offset in its message.
class ByteCursor {
public:
    explicit ByteCursor(std::span<const std::uint8_t> bytes) : bytes(bytes) { }

    std::uint8_t ReadByte();
    std::int32_t ReadInt32();
    std::int64_t ReadInt64();
    std::uint64_t ReadLittleEndian(std::size_t byteCount);
    // A 7-bit encoded length, then that many bytes of UTF-8 text.
    std::string ReadLengthPrefixedString(std::size_t maxLength);
    // One UTF-8 encoded character (1 to 4 bytes), returned as its bytes.
    std::string ReadUtf8Character();
    void Skip(std::size_t count);

    std::size_t Offset() const { return offset; }
    std::size_t Remaining() const { return bytes.size() - offset; }

    [[noreturn]] void Fail(const std::string& what) const;

private:
    void Require(std::size_t count) const;
    std::uint32_t ReadSevenBitLength();

    std::span<const std::uint8_t> bytes;
    std::size_t offset { 0 };
};

} // namespace pixelora
