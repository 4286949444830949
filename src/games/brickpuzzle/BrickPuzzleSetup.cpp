/*
 * Turns the two JSON documents of the brick puzzles into ready piece templates, the garbage dot
 * and the explosion picture. Read fills one BrickPuzzleSetup from both files in turn, and each
 * helper checks what it reads before handing it on. The pieces of the first file go through a
 * catalog by name, from which the standard and the seven list take their own clones. The checks
 * depend on reader.Fail not returning, because the lines after them use the value without testing
 * it again.
 */
#include "games/brickpuzzle/BrickPuzzleSetup.h"

#include "core/Dot.h"
#include "data/DataReader.h"
#include "data/DotArt.h"
#include "data/SetupData.h"
#include "games/brickpuzzle/StackGeometry.h"
#include "games/brickpuzzle/TetrisFiveMino.h"
#include "games/brickpuzzle/TetrisMino.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace pixelora {

namespace {

// A whole-number pair [x, y] of a set-up file, lying in the box.
Vector2 ReadCell(const DataReader& reader, std::string_view key, const nlohmann::json& value, const DataReader::CellBox& box)
{
    const DataReader::Cell cell = reader.CellInBox(key, value, box);
    return { static_cast<float>(cell.column), static_cast<float>(cell.row) };
}

// A piece larger than the board could never be placed on it.
void CheckFitsTheBoard(const DataReader& reader, std::string_view key, const DotArt& art)
{
    // Only the size of the art counts here, not where the pivot lies in it. A piece exactly as
    // wide or as high as the board still passes.
    if (art.width > StackGeometry::gridWidth || art.height > StackGeometry::gridHeight)
        reader.Fail(key, "a piece is at most " + std::to_string(StackGeometry::gridWidth) + " columns by "
                + std::to_string(StackGeometry::gridHeight) + " rows");
}

// Offsets from a piece's own cell: whatever stays on the board around it.
constexpr DataReader::CellBox pieceOffsetBox { -(StackGeometry::gridWidth - 1), StackGeometry::gridWidth - 1,
    -(StackGeometry::gridHeight - 1), StackGeometry::gridHeight - 1 };

// Each offset becomes one Dot child owned by the group, in the order of the list. The offsets are
// local, so the dots follow the group when it moves.
void AddCells(Object& group, const std::vector<Vector2>& offsets)
{
    for (const Vector2 offset : offsets) {
        auto dot = std::make_unique<Dot>();
        dot->SetLocalPosition(offset);
        group.AddChild(std::move(dot));
    }
}

// A piece: dot art (top row first) and the pivot cell it turns about, in the art's own cells
// ([column from the left, row from the bottom]).
std::unique_ptr<TetrisMino> ReadPiece(const DataReader& reader)
{
    // The cells are read and checked before the flags, since the single brick test needs their
    // number.
    auto piece = std::make_unique<TetrisMino>(reader.String("name"));
    const DotArt art = DotArt::Read(reader, "rows");
    if (art.cells.empty())
        reader.Fail("rows", "a piece needs at least one lit cell");
    CheckFitsTheBoard(reader, "rows", art);
    // The pivot is one of the art's own cells, lit or dark.
    const Vector2 pivot = ReadCell(reader, "pivot", reader.Raw("pivot"), { 0, art.width - 1, 0, art.height - 1 });
    std::vector<Vector2> offsets;
    // Taking the pivot away makes it the piece's own origin. With the pivot at (1, 0), the art
    // cells (0, 0), (1, 0) and (2, 0) become (-1, 0), (0, 0) and (1, 0).
    for (const Vector2 cell : art.cells)
        offsets.push_back(cell - pivot);
    AddCells(*piece, offsets);
    piece->allowRotation = reader.Bool("allowRotation", true);
    piece->limitRotation = reader.Bool("limitRotation", false);
    piece->isBomb = reader.Bool("isBomb", false);
    piece->isSingle = reader.Bool("isSingle", false);
    // CheckSevenList counts on this rule: once index 7 is known to be a bomb, it need not ask
    // whether it is a single brick too.
    if (piece->isBomb && piece->isSingle)
        reader.Fail("isSingle", "a piece is a bomb or a single brick, not both");
    if (piece->isSingle && offsets.size() != 1)
        reader.Fail("rows", "a single brick has exactly one cell");
    return piece;
}

using PieceCatalog = std::map<std::string, std::unique_ptr<TetrisMino>, std::less<>>;

// The result keeps the order of the names in the file, which matters for the seven list with its
// fixed indexes. A name listed twice gives two separate clones.
std::vector<std::unique_ptr<TetrisMino>> ReadPieceList(const DataReader& reader, std::string_view key,
    const PieceCatalog& catalog)
{
    std::vector<std::unique_ptr<TetrisMino>> list;
    for (const std::string& name : reader.Strings(key)) {
        const auto found = catalog.find(name);
        if (found == catalog.end())
            reader.Fail(key, "names the piece \"" + name + "\", which \"pieces\" does not define");
        // The list needs clones of its own because the catalog is gone when ReadPieces returns.
        // The cast relies on Clone keeping the type of the piece, as the catalog holds nothing but
        // TetrisMino. The released pointer goes straight into a new owner.
        list.push_back(std::unique_ptr<TetrisMino>(static_cast<TetrisMino*>(found->second->Clone().release())));
    }
    return list;
}

// Two pieces are the least because the manager never accepts one template three times in a row.
// With a single template, drawing until one is accepted could not end.
void CheckStandardList(const DataReader& reader, const std::vector<std::unique_ptr<TetrisMino>>& list)
{
    if (list.size() < 2)
        reader.Fail("standardPieces", "needs at least two pieces");
    for (const auto& piece : list) {
        if (piece->isBomb || piece->isSingle)
            reader.Fail("standardPieces", "holds \"" + piece->Name() + "\"; bombs and single bricks belong to sevenPieces only");
    }
}

void CheckSevenList(const DataReader& reader, const std::vector<std::unique_ptr<TetrisMino>>& list)
{
    const auto bomb = static_cast<std::size_t>(BrickPuzzleSetup::bombIndex);
    const auto single = static_cast<std::size_t>(BrickPuzzleSetup::singleBrickIndex);
    // The size comes first, so that both fixed indexes exist before they are used. The last one is
    // 8, so a list of eight pieces fails and one of nine passes.
    if (list.size() <= single)
        reader.Fail("sevenPieces", "needs at least nine pieces: the bomb at index 7, the single brick at index 8");
    if (!list[bomb]->isBomb)
        reader.Fail("sevenPieces", "index 7 must be the bomb");
    if (!list[single]->isSingle)
        reader.Fail("sevenPieces", "index 8 must be the single brick");
    // The two fixed places were checked above and are passed over here. A second bomb at index 3,
    // for example, is refused.
    for (std::size_t index = 0; index < list.size(); ++index) {
        if (index != bomb && index != single && (list[index]->isBomb || list[index]->isSingle))
            reader.Fail("sevenPieces", "only index 7 may be a bomb and only index 8 a single brick");
    }
}

// A picture drawn about its centre cell, so that placing it at a cell centres it there.
std::unique_ptr<Object> ReadCentredPicture(const DataReader& reader, std::string_view key, std::string name)
{
    const DotArt art = DotArt::Read(reader, key);
    // The halves are whole-number divisions. A picture 5 wide is shifted by -2 and covers columns
    // -2 to 2; one 4 wide is shifted by -2 as well and covers -2 to 1.
    return art.MakeGroup(std::move(name), { -static_cast<float>(art.width / 2), -static_cast<float>(art.height / 2) });
}

void ReadPieces(BrickPuzzleSetup& setup, const DataReader& reader)
{
    PieceCatalog catalog;
    for (const DataReader& pieceReader : reader.Children("pieces")) {
        auto piece = ReadPiece(pieceReader);
        // The name is copied first because the piece is moved into the catalog on the next line,
        // while the error text still needs it.
        const std::string name = piece->Name();
        if (!catalog.emplace(name, std::move(piece)).second)
            pieceReader.Fail("name", "\"" + name + "\" is defined twice");
    }
    setup.standardPieces = ReadPieceList(reader, "standardPieces", catalog);
    CheckStandardList(reader, setup.standardPieces);
    setup.sevenPieces = ReadPieceList(reader, "sevenPieces", catalog);
    CheckSevenList(reader, setup.sevenPieces);
    // The art may contain dark cells, but exactly one child must come out of it, as one garbage
    // dot fills one board cell.
    setup.dotTemplate = DotArt::Read(reader, "dot").MakeGroup("TetrisDot");
    if (setup.dotTemplate->ChildCount() != 1)
        reader.Fail("dot", "the garbage dot is one lit cell");
    setup.explosionTemplate = ReadCentredPicture(reader, "explosion", "Explosion");
}

// A cellCount of 0 marks the first layout, which may have any number of cells above zero. Its size
// then binds the later ones: after a first layout of five cells, one of four is refused.
TetrisFiveMino::Layout ReadLayout(const DataReader& reader, const nlohmann::json& cells, std::size_t cellCount)
{
    if (!cells.is_array() || cells.empty())
        reader.Fail("listState", "every layout is a list of cells");
    if (cellCount != 0 && cells.size() != cellCount)
        reader.Fail("listState", "every layout lists the same cells as the first, in the same order");
    TetrisFiveMino::Layout layout;
    std::set<std::pair<int, int>> seen;
    for (const auto& cell : cells) {
        // Offsets count from the piece's own cell, so they may be negative. With 11 columns, x
        // runs from -10 to 10.
        const Vector2 offset = ReadCell(reader, "listState", cell, pieceOffsetBox);
        // The set only finds repeats; the layout itself keeps the order of the file.
        if (!seen.emplace(static_cast<int>(offset.x), static_cast<int>(offset.y)).second)
            reader.Fail("listState", "a layout names the same cell twice");
        layout.push_back(offset);
    }
    return layout;
}

std::unique_ptr<TetrisFiveMino> ReadFivePiece(const DataReader& reader)
{
    auto piece = std::make_unique<TetrisFiveMino>(reader.String("name"));
    const nlohmann::json& layouts = reader.Raw("listState");
    if (!layouts.is_array() || layouts.empty())
        reader.Fail("listState", "must list at least one layout");
    // listState is empty only while the first layout is read, so that one gets 0 and the others
    // the size of the first.
    for (const auto& cells : layouts)
        piece->listState.push_back(ReadLayout(reader, cells, piece->listState.empty() ? 0 : piece->listState.front().size()));
    // The dots are made once, from the first layout, so a fresh piece starts in that state.
    AddCells(*piece, piece->listState.front());
    return piece;
}

void ReadFivePieces(BrickPuzzleSetup& setup, const DataReader& reader)
{
    for (const DataReader& pieceReader : reader.Children("pieces"))
        setup.fivePieces.push_back(ReadFivePiece(pieceReader));
    // Each piece differs from both before it, so three templates at least.
    if (setup.fivePieces.size() < 3)
        reader.Fail("pieces", "needs at least three pieces");
}

} // namespace

// These are defined here because the header only declares the piece classes, and a unique_ptr can
// delete its object only where the type is complete.
BrickPuzzleSetup::BrickPuzzleSetup() = default;
BrickPuzzleSetup::~BrickPuzzleSetup() = default;
BrickPuzzleSetup::BrickPuzzleSetup(BrickPuzzleSetup&&) noexcept = default;

// Each file is looked up before its document is asked for, so a missing one is reported by its
// name. An error in either file leaves by exception, and no half-filled set-up reaches the caller.
BrickPuzzleSetup BrickPuzzleSetup::Read(const SetupData& data)
{
    BrickPuzzleSetup setup;
    if (!data.Has(piecesFile))
        throw DataError(std::string(piecesFile) + ": missing");
    ReadPieces(setup, DataReader(piecesFile, data.Document(piecesFile)));
    if (!data.Has(fivePiecesFile))
        throw DataError(std::string(fivePiecesFile) + ": missing");
    ReadFivePieces(setup, DataReader(fivePiecesFile, data.Document(fivePiecesFile)));
    return setup;
}

} // namespace pixelora
