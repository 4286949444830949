#pragma once

#include "data/DataError.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace pixelora {

// Checked access to one JSON object of a set-up file; every failure names the file and the key.
// Every number is range-checked: Int and Float refuse what their type cannot hold, and the
// InRange forms refuse what the value's use does not allow.
class DataReader {
public:
    // A rectangle of cells, bounds included: where the cells of a picture or a board may lie.
    struct CellBox {
        int leastColumn { 0 };
        int mostColumn { 0 };
        int leastRow { 0 };
        int mostRow { 0 };
    };
    struct Cell {
        int column { 0 };
        int row { 0 };
    };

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

    // From least to most, both included.
    int IntInRange(std::string_view key, int least, int most) const;
    int IntInRange(std::string_view key, int least, int most, int fallback) const;
    float FloatInRange(std::string_view key, float least, float most) const;
    float FloatInRange(std::string_view key, float least, float most, float fallback) const;
    // A whole number found inside reader[key] (an element of its list, or a part of one).
    int IntElementInRange(std::string_view key, const nlohmann::json& element, int least, int most) const;
    // A [column, row] pair found inside reader[key], lying in the box; `place` names the box in
    // the message ("[10, 0] is off the screen").
    Cell CellInBox(std::string_view key, const nlohmann::json& element, const CellBox& box,
        std::string_view place = "its board") const;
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
