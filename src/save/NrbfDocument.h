#pragma once

#include "save/NrbfTypes.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pixelora {

// What a reader keeps of an MS-NRBF stream: the class objects with their member values
// and the strings by object id. Array contents are checked and passed over.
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

    struct Member {
        std::string name;
        Value value;
    };
    struct ClassObject {
        std::int32_t objectId { 0 };
        std::string className;
        std::vector<Member> members;

        // The first member of that name, or nullptr.
        const Member* FindMember(std::string_view name) const;
    };

    std::vector<ClassObject> classes {};
    std::map<std::int32_t, std::string> strings {};

    // The first class object of that name, or nullptr.
    const ClassObject* FindClassByName(std::string_view name) const;
    // The string with that object id, or nullptr.
    const std::string* FindString(std::int32_t objectId) const;
};

} // namespace pixelora
