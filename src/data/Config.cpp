/*
 * Keeps one table of text values for the whole process, filled from a JSON file or by single calls
 * and read by key with the caller's fallback. A later write to a key replaces the earlier one, so
 * load order decides which value wins.
 */
#include "data/Config.h"

#include "data/DataError.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace pixelora {

std::map<std::string, std::string, std::less<>>& Config::Store()
{
    // Built on first use, so even another static's initialiser can call it; std::less<> lets find
    // take a string_view directly.
    static std::map<std::string, std::string, std::less<>> values;
    return values;
}

const std::map<std::string, std::string, std::less<>>& Config::Values() { return Store(); }

std::string Config::Get(std::string_view key, std::string_view fallback)
{
    const auto found = Store().find(key);
    return found != Store().end() ? found->second : std::string(fallback);
}

bool Config::GetBool(std::string_view key, bool fallback)
{
    const auto found = Store().find(key);
    if (found == Store().end())
        return fallback;
    // The match is exact: a stored "True" or "1.0" gives false, not the fallback.
    return found->second == "true" || found->second == "1" || found->second == "yes";
}

void Config::Set(std::string key, std::string value) { Store()[std::move(key)] = std::move(value); }

void Config::Clear() { Store().clear(); }

void Config::LoadFile(const std::string& path)
{
    std::ifstream file(path);
    if (!file)
        throw DataError(path + ": cannot be opened");
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(file);
    } catch (const nlohmann::json::parse_error& error) {
        throw DataError(path + ": not valid JSON: " + error.what());
    }
    if (!document.is_object())
        throw DataError(path + ": must be a JSON object of configuration values");
    for (const auto& [key, value] : document.items()) {
        // Entries set before a bad one stay set when this throws.
        if (value.is_string())
            Set(key, value.get<std::string>());
        else if (value.is_boolean() || value.is_number())
            Set(key, value.dump());
        else
            throw DataError(path + ": " + key + ": must be a text, a number or true/false");
    }
}

} // namespace pixelora
