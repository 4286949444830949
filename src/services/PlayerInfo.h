#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pixelora {

// The remote version record as read: `v`, a version number in decimal (-1: this game is
// discontinued), and `g`, a link. A missing key leaves its field absent.
class PlayerInfo {
public:
    // A JSON object whose `v` and `g`, where present, are texts; otherwise nothing, with the
    // reason in `error`.
    static std::optional<PlayerInfo> CreateFromJSON(const std::string& json, std::string& error);
    // The whole text as a 32-bit decimal integer (an optional minus, then digits only).
    static std::optional<std::int32_t> ParseVersion(std::string_view text);

    std::optional<std::string> v;
    std::optional<std::string> g;
};

} // namespace pixelora
