#pragma once

#include "save/NrbfDocument.h"

#include <cstdint>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pixelora {

// The members of a saved record that this version does not know (written by a newer one, or
// by another writer), kept as they stood in the file so that the next save writes them back
// unchanged and a file moved between versions loses nothing.
class UnknownMembers {
public:
    struct Member {
        std::string name;
        NrbfDocument::MemberType type;
        // The value's bytes: a primitive's, or the records that make it. Empty for a null.
        std::vector<std::uint8_t> value;

        bool operator==(const Member&) const = default;
    };
    struct Library {
        std::int32_t id { 0 };
        std::string name;

        bool operator==(const Library&) const = default;
    };

    std::vector<Member> members {};
    // Libraries the members use but do not declare themselves; written before the record.
    std::vector<Library> libraries {};
    // Records outside the record that the members refer to, in stream order; written after it.
    std::vector<std::vector<std::uint8_t>> records {};
    // Every object and library id the kept bytes define or refer to: the record's own ids avoid them.
    std::set<std::int32_t> usedIds {};

    bool Empty() const { return members.empty(); }
    bool operator==(const UnknownMembers&) const = default;

    // Takes every member of `record` that `isKnown` refuses, each with what it refers to. A member
    // whose value refers to the record itself, to another member's value or to something missing
    // cannot be written back apart from it: its name goes to `leftOut` instead.
    static UnknownMembers Gather(std::span<const std::uint8_t> bytes, const NrbfDocument& document,
        const NrbfDocument::ClassObject& record, const std::function<bool(std::string_view)>& isKnown,
        std::vector<std::string>& leftOut);
};

} // namespace pixelora
