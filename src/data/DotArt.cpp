/*
 * Turns rows of text into a list of lit cells, and that list into a group of Dot objects. Read
 * takes the rows from a JSON reader and hands them to FromRows, which throws DataError on an empty
 * picture, an uneven row or a stray character. MakeGroup only reads the cells, so one picture can
 * be built any number of times.
 */
#include "data/DotArt.h"

#include "core/Dot.h"

namespace pixelora {

DotArt DotArt::FromRows(const std::vector<std::string>& rows, const std::string& where)
{
    DotArt art;
    art.height = static_cast<int>(rows.size());
    if (rows.empty())
        throw DataError(where + ": a picture needs at least one row");
    art.width = static_cast<int>(rows.front().size());
    for (std::size_t rowIndex = 0; rowIndex < rows.size(); ++rowIndex) {
        const std::string& row = rows[rowIndex];
        if (static_cast<int>(row.size()) != art.width)
            throw DataError(where + ": row " + std::to_string(rowIndex + 1) + " has " + std::to_string(row.size())
                + " characters, the first row " + std::to_string(art.width));
        // Text rows run downwards while y grows upwards, so the index is flipped: of 3 rows, row 0
        // gets y 2 and row 2 gets y 0.
        const float y = static_cast<float>(art.height - 1 - static_cast<int>(rowIndex));
        for (std::size_t column = 0; column < row.size(); ++column) {
            if (row[column] == '#')
                art.cells.emplace_back(static_cast<float>(column), y);
            else if (row[column] != '.')
                throw DataError(where + ": row " + std::to_string(rowIndex + 1) + " has '" + row[column]
                    + "'; only '#' and '.' are allowed");
        }
    }
    return art;
}

DotArt DotArt::Read(const DataReader& reader, std::string_view key)
{
    const std::vector<std::string> rows = reader.Strings(key);
    return FromRows(rows, reader.File() + ": " + std::string(key));
}

std::unique_ptr<Object> DotArt::MakeGroup(std::string name, Vector2 origin) const
{
    auto group = std::make_unique<Object>(std::move(name));
    for (const Vector2 cell : cells) {
        auto dot = std::make_unique<Dot>();
        dot->SetLocalPosition(cell + origin);
        group->AddChild(std::move(dot));
    }
    return group;
}

} // namespace pixelora
