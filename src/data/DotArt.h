#pragma once

#include "core/Object.h"
#include "core/Vector2.h"
#include "data/DataReader.h"

#include <memory>
#include <string>
#include <vector>

namespace pixelora {

// A picture drawn in dots: rows of text, top row first, '#' lit and '.' dark.
// Cell (0, 0) is the bottom-left character.
struct DotArt {
    int width { 0 };
    int height { 0 };
    std::vector<Vector2> cells;

    // Reads reader[key], a list of equally long rows of '#' and '.'.
    static DotArt Read(const DataReader& reader, std::string_view key);
    static DotArt FromRows(const std::vector<std::string>& rows, const std::string& where);

    // A group named `name` whose Dot children stand on the lit cells, offset by `origin`.
    std::unique_ptr<Object> MakeGroup(std::string name, Vector2 origin = {}) const;
};

} // namespace pixelora
