#pragma once

#include "data/DataError.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace pixelora {

// Checked access to one JSON object of a set-up file; every failure names the file and the key.
class DataReader {
public:
    DataReader(std::string file, const nlohmann::json& value, std::string path = {});

    bool Has(std::string_view key) const;
    int Int(std::string_view key) const;
    int Int(std::string_view key, int fallback) const;
    float Float(std::string_view key) const;
    float Float(std::string_view key, float fallback) const;
    bool Bool(std::string_view key, bool fallback) const;
    std::string String(std::string_view key) const;
    std::string String(std::string_view key, std::string fallback) const;
    std::vector<std::string> Strings(std::string_view key) const;
    // A nested object, or each element of an array of objects.
    DataReader Child(std::string_view key) const;
    std::vector<DataReader> Children(std::string_view key) const;
    const nlohmann::json& Raw(std::string_view key) const;
    const nlohmann::json& Value() const { return m_value; }
    const std::string& File() const { return m_file; }

    [[noreturn]] void Fail(std::string_view key, std::string_view problem) const;

private:
    std::string Where(std::string_view key) const;

    std::string m_file;
    const nlohmann::json& m_value;
    std::string m_path;
};

} // namespace pixelora
