/*
 * Builds the setup that the snake managers share, reading the obstacle layouts first and the
 * destruction effect second. Each picture is checked before it becomes a template, and a missing
 * file or failed check ends the read, so callers receive a complete setup or none. The head
 * template is handed in by the caller, while the part and food templates are plain single dots.
 */
#include "games/snake/SnakeSetup.h"

#include "core/Dot.h"
#include "data/DataError.h"
#include "data/DataReader.h"
#include "data/SetupData.h"

#include <algorithm>
#include <cstdio>

namespace pixelora {

namespace {

constexpr int boardWidth { 10 };
constexpr int boardHeight { 20 };

std::string CellText(Vector2 cell)
{
    char text[32];
    // The casts drop any fraction, and two ints of full length still fit the 32 characters.
    std::snprintf(text, sizeof text, "(%d, %d)", static_cast<int>(cell.x), static_cast<int>(cell.y));
    return text;
}

bool IsLit(const DotArt& art, Vector2 cell)
{
    return std::find(art.cells.begin(), art.cells.end(), cell) != art.cells.end();
}

std::unique_ptr<Object> OneDot(std::string name) { return std::make_unique<Dot>(std::move(name)); }

} // namespace

std::shared_ptr<const SnakeSetup> SnakeSetup::Read(
    const SetupData& data, std::string_view obstaclesFile, const SnakeRules& rules, std::unique_ptr<Object> headTemplate)
{
    auto setup = std::make_shared<SnakeSetup>();
    setup->ReadObstacleLayouts(data, obstaclesFile, rules);
    setup->ReadDestroyEffect(data);
    setup->headTemplate = std::move(headTemplate);
    setup->partTemplate = OneDot("SnakePart");
    setup->foodTemplate = OneDot("Food");
    return setup;
}

void SnakeSetup::ReadObstacleLayouts(const SetupData& data, std::string_view file, const SnakeRules& rules)
{
    if (!data.Has(file))
        throw DataError(std::string(file) + ": missing");
    const DataReader reader(std::string(file), data.Document(file));
    const std::vector<DataReader> layouts = reader.Children("obstacleLayouts");
    // Checked before the loop so that each layout number maps to a level up to lastLevel: a first
    // obstacle level of 2 needs 9 layouts.
    if (static_cast<int>(layouts.size()) != rules.ObstacleLayoutCount())
        reader.Fail("obstacleLayouts",
            "needs " + std::to_string(rules.ObstacleLayoutCount()) + " layouts, one per level from level "
                + std::to_string(rules.firstObstacleLevel) + ", not " + std::to_string(layouts.size()));
    for (int number = 0; number < static_cast<int>(layouts.size()); ++number) {
        const DataReader& layout = layouts[static_cast<std::size_t>(number)];
        const int level = rules.LevelOfLayout(number);
        // A layout's position in the file decides its level, so the stated level must agree: with
        // first obstacle level 2, number 0 must say 2. The message counts layouts from 1.
        if (layout.Int("level") != level)
            layout.Fail("level", "layout " + std::to_string(number + 1) + " is the one of level " + std::to_string(level));
        DotArt art = DotArt::Read(layout, "rows");
        if (art.width != boardWidth || art.height != boardHeight)
            layout.Fail("rows", "must be 10 columns by 20 rows");
        // The snake is placed on these cells at the start, so a lit one would put it inside an
        // obstacle.
        for (const Vector2 cell : rules.StartCells(level, firstNumberPart)) {
            if (IsLit(art, cell))
                layout.Fail("rows", "the snake's start cell " + CellText(cell) + " must stay free");
        }
        // The template is made first because the next line moves the picture away.
        obstacleLayouts.push_back(art.MakeGroup("Obstacle"));
        obstacleArt.push_back(std::move(art));
    }
}

void SnakeSetup::ReadDestroyEffect(const SetupData& data)
{
    if (!data.Has(destroyEffectFile))
        throw DataError(std::string(destroyEffectFile) + ": missing");
    const DataReader reader(std::string(destroyEffectFile), data.Document(destroyEffectFile));
    const DotArt art = DotArt::Read(reader, "rows");
    // The anchor is the picture's cell that covers the destroyed head, counted from the bottom left.
    const Vector2 anchor { static_cast<float>(reader.IntInRange("anchorColumn", 0, art.width - 1)),
        static_cast<float>(reader.IntInRange("anchorRow", 0, art.height - 1)) };
    for (const Vector2 cell : art.cells) {
        const Vector2 offset = cell - anchor;
        // The effect's origin can be at columns 1 to 7 and rows 2 to 18, so testing both extremes
        // covers each position between. Column offsets from -1 to 2 and row offsets from -2 to 1
        // pass; a column offset of 3 fails because 7 + 3 reaches the width of 10.
        if (offset.x + effectFirstColumn < 0 || offset.x + effectLastColumn >= boardWidth
            || offset.y + effectFirstRow < 0 || offset.y + effectLastRow >= boardHeight)
            reader.Fail("rows", "the picture leaves the screen around its anchor");
    }
    // Shifting by the negated anchor puts the anchor cell on the group's origin.
    destroyEffectTemplate = art.MakeGroup("DestroySnakeEffect", anchor * -1.0f);
}

} // namespace pixelora
