/*
 * Reads the version record from JSON text and, as a separate step, turns a version text into a
 * number. Failures come back as an empty optional.
 */
#include "services/PlayerInfo.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace pixelora {

std::optional<PlayerInfo> PlayerInfo::CreateFromJSON(const std::string& json, std::string& error)
{
    // The false turns exceptions off: malformed text gives a discarded value, tested next.
    const nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
    if (document.is_discarded()) {
        error = "the record is not valid JSON";
        return std::nullopt;
    }
    if (!document.is_object()) {
        error = "the record is not a JSON object";
        return std::nullopt;
    }
    PlayerInfo info;
    for (const char* key : { "v", "g" }) {
        const auto found = document.find(key);
        if (found == document.end())
            continue;
        // A number is refused too: {"v": 12} fails, {"v": "12"} passes.
        if (!found->is_string()) {
            error = std::string("the record's \"") + key + "\" is not a text";
            return std::nullopt;
        }
        (key[0] == 'v' ? info.v : info.g) = found->get<std::string>();
    }
    return info;
}

std::optional<std::int32_t> PlayerInfo::ParseVersion(std::string_view text)
{
    // from_chars takes a leading minus but no plus sign and no spaces; it must use every character.
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, problem] = std::from_chars(text.data(), end, value, 10);
    // "-1" gives -1; "12a" stops early, and "2147483648" is out of range, so both give nothing.
    if (text.empty() || problem != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

} // namespace pixelora
