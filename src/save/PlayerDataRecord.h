#pragma once

#include "save/PlayerData.h"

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

    static std::vector<std::uint8_t> Encode(const PlayerData& data);
    // Copies every member found by name into `data`; members the record lacks keep the
    // value `data` had. Returns an empty text on success, otherwise what was wrong, and
    // then `data` is left unchanged.
    static std::string Decode(std::span<const std::uint8_t> bytes, PlayerData& data);
};

} // namespace pixelora
