/*
 * Builds the piece and burst templates of match three from one document and checks that they can
 * be told apart and fit the screen. ReadPieces takes the shapes in file order, and that order is
 * the index the manager stores and compares. Each shape is held against the ones accepted before
 * it, then turned into a group centred on its column. The burst comes last and is tested at the
 * outermost places where the manager can show it.
 */
#include "games/matchthree/MatchThreeSetup.h"

#include "data/DataError.h"
#include "data/DotArt.h"
#include "data/SetupData.h"
#include "games/matchthree/MatchThreeManager.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

namespace pixelora {

namespace {

constexpr int pieceWidth { 3 };
constexpr int tallestPiece { 3 };
constexpr int screenWidth { 10 };
constexpr int screenHeight { 20 };

using Cells = std::set<std::pair<int, int>>;

// Whole-number cells in a set can be compared exactly, whatever order the picture lists them in.
Cells CellsOf(const DotArt& art)
{
    Cells cells;
    for (const Vector2 cell : art.cells)
        cells.emplace(static_cast<int>(cell.x), static_cast<int>(cell.y));
    return cells;
}

// Counts the dots lit in one shape but not in the other, in both directions. Cells (0,0) and (1,0)
// against (1,0) and (2,0) differ on 2 dots, which is just enough; a shape with one dot added
// differs on 1 and is refused.
int DifferentDots(const Cells& first, const Cells& second)
{
    int different = 0;
    for (const auto& cell : first)
        different += second.contains(cell) ? 0 : 1;
    for (const auto& cell : second)
        different += first.contains(cell) ? 0 : 1;
    return different;
}

} // namespace

std::shared_ptr<const MatchThreeSetup> MatchThreeSetup::Read(const SetupData& data)
{
    if (!data.Has(file))
        throw DataError(std::string(file) + ": missing");
    auto setup = std::make_shared<MatchThreeSetup>();
    setup->ReadPieces(DataReader(std::string(file), data.Document(file)));
    return setup;
}

void MatchThreeSetup::ReadPieces(const DataReader& reader)
{
    const std::vector<DataReader> pieces = reader.Children("pieces");
    if (pieces.size() < static_cast<std::size_t>(fewestPieces) || pieces.size() > static_cast<std::size_t>(mostPieces))
        reader.Fail("pieces",
            "needs " + std::to_string(fewestPieces) + " to " + std::to_string(mostPieces) + " shapes, not "
                + std::to_string(pieces.size()));
    pieceTemplates.clear();
    std::vector<Cells> shapes;
    for (std::size_t number = 0; number < pieces.size(); ++number) {
        const DataReader& piece = pieces[number];
        const std::string name = piece.String("name");
        const DotArt art = DotArt::Read(piece, "rows");
        if (art.width != pieceWidth || art.height > tallestPiece)
            piece.Fail("rows", "a piece is three columns wide and one to three rows high");
        if (art.cells.empty())
            piece.Fail("rows", "a piece needs a lit dot");
        Cells cells = CellsOf(art);
        // Looking back at the earlier shapes alone still tests each pair once. A repeated shape
        // differs on 0 dots and fails here.
        for (std::size_t other = 0; other < shapes.size(); ++other) {
            if (DifferentDots(cells, shapes[other]) < fewestDifferentDots)
                piece.Fail("rows",
                    "shape " + std::to_string(number + 1) + " differs from shape " + std::to_string(other + 1)
                        + " on fewer than " + std::to_string(fewestDifferentDots) + " dots");
        }
        shapes.push_back(std::move(cells));
        // The middle column stands on the piece's position, the bottom row on its row.
        pieceTemplates.push_back(art.MakeGroup(name, { -1.0f, 0.0f }));
    }

    const DataReader burst = reader.Child("burst");
    const DotArt art = DotArt::Read(burst, "rows");
    const int anchorColumn = burst.Int("anchorColumn");
    const int anchorRow = burst.Int("anchorRow");
    if (anchorColumn < 0 || anchorColumn >= art.width || anchorRow < 0 || anchorRow >= art.height)
        burst.Fail("anchorColumn", "the anchor must be a cell of the picture");
    const Vector2 anchor { static_cast<float>(anchorColumn), static_cast<float>(anchorRow) };
    // The columns are 1 + 3 * 0 = 1 and 1 + 3 * 2 = 7. The braces make std::minmax return values,
    // not references to temporaries that would be gone after this line.
    const auto [firstColumn, lastColumn] = std::minmax(
        { MatchThreeManager::ColumnOf(MinoSide::Left), MatchThreeManager::ColumnOf(MinoSide::Right) });
    for (const Vector2 cell : art.cells) {
        // From the anchor the picture may reach one column left (1 - 1 = 0) and two right (7 + 2 =
        // 9), two rows down (2 - 2 = 0) and eight up (11 + 8 = 19).
        const Vector2 offset = cell - anchor;
        if (offset.x + static_cast<float>(firstColumn) < 0 || offset.x + static_cast<float>(lastColumn) >= screenWidth
            || offset.y + burstFirstRow < 0 || offset.y + burstLastRow >= screenHeight)
            burst.Fail("rows", "the picture leaves the screen around its anchor over some piece");
    }
    // Moves the anchor cell onto the origin, which the manager places on the burst's cell.
    burstTemplate = art.MakeGroup("Burst", anchor * -1.0f);
}

} // namespace pixelora
