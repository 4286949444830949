#pragma once

#include "save/PlayerData.h"
#include "save/UnknownMembers.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pixelora {

// The saved data file's content: one MS-NRBF record of class "PlayerData".
class PlayerDataRecord {
public:
    static constexpr std::string_view className { "PlayerData" };
    static constexpr std::string_view libraryName { "Pixelora, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null" };

    // What reading the saved data found.
    struct Reading {
        // Not empty when the data cannot be read as a record at all; then nothing was taken.
        std::string problem {};
        // Members of the record whose values could not be taken, each "name what was wrong";
        // they keep the value they had.
        std::vector<std::string> rejectedMembers {};
        // Members this version does not know and cannot write back.
        std::vector<std::string> leftOutMembers {};
        // What is wrong with the data around a whole record.
        std::string damage {};
        // Members this version does not know, to be written back at the next save.
        UnknownMembers unknownMembers {};

        // A record was read, but the next save cannot write back all that the file holds.
        bool IsDamaged() const;
        // What is wrong, in one line.
        std::string Describe() const;
    };

    // With unknown members, they follow the 29 members; a member that would not read back as
    // it is kept is left out, so that the file written always reads.
    static std::vector<std::uint8_t> Encode(const PlayerData& data, const UnknownMembers& unknownMembers = {});
    // Copies every member found by name that holds a value of its type into `data`; members the
    // record lacks or whose values are of another type keep the value `data` had.
    static Reading Read(std::span<const std::uint8_t> bytes, PlayerData& data);
    // Read, all or nothing: an empty text when every member found was taken and the data is
    // whole, otherwise what was wrong, and then `data` is left unchanged.
    static std::string Decode(std::span<const std::uint8_t> bytes, PlayerData& data);

private:
    static Reading ReadRecord(std::span<const std::uint8_t> bytes, PlayerData& data);
    static bool WritesBack(const PlayerData& data, const UnknownMembers& unknownMembers);
};

} // namespace pixelora
