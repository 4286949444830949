#pragma once

#include <map>
#include <string>
#include <string_view>

namespace pixelora {

// Configuration values: identifiers and links (store pages, ad units, the remote record's address).
// Read from the data directory's config.json, then a --config file, then --set KEY=VALUE.
class Config {
public:
    static std::string Get(std::string_view key, std::string_view fallback = {});
    static bool GetBool(std::string_view key, bool fallback);
    static void Set(std::string key, std::string value);
    // A JSON object whose values are texts, numbers or booleans; throws DataError when malformed.
    static void LoadFile(const std::string& path);
    static void Clear();
    static const std::map<std::string, std::string, std::less<>>& Values();

private:
    static std::map<std::string, std::string, std::less<>>& Store();
};

} // namespace pixelora
