/*
 * Turns the JSON documents of a ball game into checked templates: the racket, the ball, the loss
 * effect and the pictures of the layouts. A value that breaks a rule ends in a DataError instead
 * of a set-up. ReadPieces fills the racket, ball and effect of one set-up, while the static layout
 * functions only hand back readers and pictures; each game calls LayoutsFile, LayoutList and
 * ReadLayoutArt in that order and fills the layout vectors itself.
 */
#include "games/ball/BallSetup.h"

#include "core/Dot.h"
#include "data/DataError.h"
#include "data/DataReader.h"
#include "data/SetupData.h"
#include "games/ball/BallController.h"
#include "games/ball/RacketPlayer.h"

#include <algorithm>

namespace pixelora {

namespace {

std::string CellText(Vector2 cell)
{
    return "(" + std::to_string(static_cast<int>(cell.x)) + ", " + std::to_string(static_cast<int>(cell.y)) + ")";
}

} // namespace

void BallSetup::ReadPieces(const SetupData& data, std::unique_ptr<RacketPlayer> racket, std::unique_ptr<BallController> ball)
{
    if (!data.Has(piecesFile))
        throw DataError(std::string(piecesFile) + ": missing");
    const DataReader pieces(std::string(piecesFile), data.Document(piecesFile));
    ReadRacket(pieces, std::move(racket));
    ReadBall(pieces, std::move(ball));
    ReadLossEffect(pieces);
}

void BallSetup::ReadRacket(const DataReader& pieces, std::unique_ptr<RacketPlayer> racket)
{
    const DataReader reader = pieces.Child("racket");
    const DotArt art = DotArt::Read(reader, "rows");
    if (art.height != 1)
        reader.Fail("rows", "the racket is one row of dots");
    if (static_cast<int>(art.cells.size()) != racketDotCount)
        reader.Fail("rows", "the racket has " + std::to_string(racketDotCount) + " dots, not " + std::to_string(art.cells.size()));
    // The origin is a column of the picture, and each dot is stored relative to it. With four
    // adjacent dots in columns 0 to 3 and originColumn 1, the local x values are -1, 0, 1 and 2,
    // which put the racket on columns 4 to 7 at the start.
    const int originColumn = reader.IntInRange("originColumn", 0, art.width - 1);
    // Dots left to right, so the edges are the first and the last.
    for (const Vector2 cell : art.cells) {
        auto dot = std::make_unique<Dot>("RacketDot");
        dot->SetLocalPosition({ cell.x - static_cast<float>(originColumn), 0.0f });
        const float column = racketStartColumn + dot->LocalPosition().x;
        if (column < 0.0f || column >= static_cast<float>(boardWidth))
            reader.Fail("rows", "a racket dot leaves the screen with the racket at its start column 5");
        racket->AddChild(std::move(dot));
    }
    const int leftEdge = reader.Int("leftEdge");
    const int rightEdge = reader.Int("rightEdge");
    // The edges are numbers of dots, not columns, so with four dots just 0 and 3 are accepted.
    if (leftEdge != 0)
        reader.Fail("leftEdge", "must be 0, the leftmost of the racket's dots counted from the left");
    if (rightEdge != racketDotCount - 1)
        reader.Fail("rightEdge", "must be " + std::to_string(racketDotCount - 1) + ", the rightmost of the racket's dots");
    racket->leftEdge = leftEdge;
    racket->rightEdge = rightEdge;
    racketTemplate = std::move(racket);
}

void BallSetup::ReadBall(const DataReader& pieces, std::unique_ptr<BallController> ball)
{
    const DataReader reader = pieces.Child("ball");
    // The picture is read to check that it holds exactly one dot; where that dot stands in it has
    // no effect on the template.
    const DotArt art = DotArt::Read(reader, "rows");
    if (art.cells.size() != 1)
        reader.Fail("rows", "the ball is one dot");
    ballTemplate = std::move(ball);
}

void BallSetup::ReadLossEffect(const DataReader& pieces)
{
    const DataReader reader = pieces.Child("lossEffect");
    const DotArt art = DotArt::Read(reader, "rows");
    if (art.cells.empty())
        reader.Fail("rows", "the picture has no dot");
    // The anchor is the picture's cell that goes on the effect's cell, counted from the bottom left.
    const int anchorColumn = reader.IntInRange("anchorColumn", 0, art.width - 1);
    const int anchorRow = reader.IntInRange("anchorRow", 0, art.height - 1);
    const Vector2 anchor { static_cast<float>(anchorColumn), static_cast<float>(anchorRow) };
    for (const Vector2 cell : art.cells) {
        const Vector2 offset = cell - anchor;
        // The effect's column is limited to 1 to 7, so testing both ends covers the columns
        // between. A dot one column left of the anchor reaches column 0 and passes, two left
        // fails; two to the right reaches column 9 and passes, three fails. Downwards two rows
        // fit, as the effect stands on row 2.
        if (offset.x + effectFirstColumn < 0.0f || offset.x + effectLastColumn >= static_cast<float>(boardWidth)
            || offset.y + effectRow < 0.0f || offset.y + effectRow >= static_cast<float>(boardHeight))
            reader.Fail("rows", "the picture leaves the screen around its anchor");
    }
    lossEffectTemplate = art.MakeGroup("DestroyBallEffect", anchor * -1.0f);
}

DataReader BallSetup::LayoutsFile(const SetupData& data, std::string_view file)
{
    if (!data.Has(file))
        throw DataError(std::string(file) + ": missing");
    return DataReader(std::string(file), data.Document(file));
}

std::vector<DataReader> BallSetup::LayoutList(const DataReader& file)
{
    std::vector<DataReader> layouts = file.Children("layouts");
    if (static_cast<int>(layouts.size()) != layoutCount)
        file.Fail("layouts", "needs " + std::to_string(layoutCount) + " layouts, one per level, not " + std::to_string(layouts.size()));
    for (int number = 0; number < layoutCount; ++number) {
        const DataReader& layout = layouts[static_cast<std::size_t>(number)];
        // The range holds a single value, which ties the order of the list to the levels: the
        // entry at index 0 must say level 1, as layouts are kept by level - 1.
        layout.IntInRange("level", number + 1, number + 1);
    }
    return layouts;
}

DotArt BallSetup::ReadLayoutArt(const DataReader& layout, std::string_view key)
{
    DotArt art = DotArt::Read(layout, key);
    if (art.width != boardWidth || art.height != boardHeight)
        layout.Fail(key, "must be 10 columns by 20 rows");
    for (const Vector2 cell : art.cells) {
        if (cell.y < static_cast<float>(firstLayoutRow))
            layout.Fail(key, "the dot at " + CellText(cell) + " stands on the racket's rows 0 and 1");
    }
    return art;
}

} // namespace pixelora
