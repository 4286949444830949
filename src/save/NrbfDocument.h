#pragma once

#include "save/NrbfTypes.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pixelora {

// What a reader keeps of an MS-NRBF stream: the class objects with their member values, the
// strings and libraries by id, and where every record and id stands in the data, so that a
// part of the stream can be written back unchanged. Array contents are checked and passed over.
class NrbfDocument {
public:
    struct Null { };
    struct Primitive {
        NrbfPrimitiveType type { NrbfPrimitiveType::Int32 };
        // Integers as their value; other types keep their raw little-endian bits.
        std::int64_t integer { 0 };
    };
    // An object written elsewhere in the stream: a string, a class object or an array.
    struct Reference {
        std::int32_t objectId { 0 };
    };
    using Value = std::variant<Null, Primitive, Reference>;

    struct MemberType {
        NrbfBinaryType binaryType { NrbfBinaryType::Object };
        // For Primitive and PrimitiveArray members.
        NrbfPrimitiveType primitiveType { NrbfPrimitiveType::Null };
        // For SystemClass and Class members; a Class also names its library.
        std::string className {};
        std::int32_t libraryId { 0 };

        bool operator==(const MemberType&) const = default;
    };
    // A class's name and members, shared by every object of the class: a stream that writes
    // many objects of one class costs its member names once.
    struct ClassLayout {
        std::string className;
        std::vector<std::string> memberNames;
        // Empty for the class records without member types: every value is then a record.
        std::vector<MemberType> memberTypes;
    };
    // Bytes [begin, end) of the data.
    struct Extent {
        std::size_t begin { 0 };
        std::size_t end { 0 };

        bool Empty() const { return begin == end; }
        bool Contains(std::size_t offset) const { return offset >= begin && offset < end; }
        bool Overlaps(const Extent& other) const { return begin < other.end && other.begin < end; }
    };
    struct ClassObject {
        std::int32_t objectId { 0 };
        std::shared_ptr<const ClassLayout> layout {};
        std::vector<Value> values {};
        // Where each value stands; empty for a member inside a run of nulls.
        std::vector<Extent> valueExtents {};
        // The class record itself, from its record type to its last value.
        Extent extent {};

        const std::string& ClassName() const { return layout->className; }
        std::size_t MemberCount() const { return values.size(); }
        const std::string& MemberName(std::size_t index) const { return layout->memberNames[index]; }
        // The first member of that name.
        std::optional<std::size_t> FindMember(std::string_view name) const;
        // The type the record gives the member; Object for the records without member types.
        MemberType TypeOfMember(std::size_t index) const;
    };
    // An id a record defines or refers to, at the offset of the record.
    struct IdMark {
        enum class Kind : std::uint8_t { DefinesObject, DefinesLibrary, RefersToObject, RefersToClass, RefersToLibrary };
        std::size_t offset { 0 };
        std::int32_t id { 0 };
        Kind kind { Kind::DefinesObject };
    };

    std::vector<ClassObject> classes {};
    std::map<std::int32_t, std::string> strings {};
    std::map<std::int32_t, std::string> libraries {};
    // Every record after the serialization header, libraries included, in stream order.
    std::vector<Extent> topLevelRecords {};
    // In stream order.
    std::vector<IdMark> idMarks {};

    // The first class object of that name, or nullptr.
    const ClassObject* FindClassByName(std::string_view name) const;
    // The string with that object id, or nullptr.
    const std::string* FindString(std::int32_t objectId) const;
    // The marks of the records that lie in the extent.
    std::span<const IdMark> MarksWithin(const Extent& extent) const;
    // The top-level record that holds the offset, or nullopt.
    std::optional<std::size_t> TopLevelRecordHolding(std::size_t offset) const;
};

} // namespace pixelora
