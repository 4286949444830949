/*
 * Turns the three frog documents into object templates and refuses data the game could not be
 * played with. Read makes one setup and fills it part by part: the crocodile lanes, the river-side
 * pictures, then the frog with its score value and loss effect. Each picture goes through DotArt,
 * is checked against the grid or the layout of its levels, and becomes a template that the setup
 * owns. A broken rule goes to the reader's Fail, which ends the read, so later steps rely on the
 * checks before them. The three parts do not use one another's results.
 */
#include "games/frog/FrogSetup.h"

#include "core/Dot.h"
#include "data/DataError.h"
#include "data/DotArt.h"
#include "data/SetupData.h"
#include "games/frog/Crocodile.h"
#include "games/frog/FrogLevelLayout.h"
#include "games/frog/FrogManager.h"
#include "games/frog/FrogPlayer.h"

#include <algorithm>
#include <string>

namespace pixelora {

namespace {

constexpr int laneWidth { FrogManager::gridWidth };
// Bounds that keep the data sane: a few dozen templates at most, a blink the eye can follow.
constexpr std::size_t mostTemplates { 50 };
constexpr float shortestBlink { 0.02f };
constexpr float longestBlink { 5.0f };
constexpr int mostScoreBreak1Brick { 10000 };

struct CrocodileList {
    std::string_view key;
    int crocodiles;
    int fewestTemplates;
};

// An entry's position here is also its index in crocodileTemplates, so reordering the entries
// would put lanes under the wrong crocodile count.
constexpr std::array<CrocodileList, 3> crocodileLists { {
    { "oneCrocodile", 1, FrogLevelLayout::mostOneCrocodileLanes },
    { "twoCrocodile", 2, FrogLevelLayout::mostTwoCrocodileLanes },
    { "threeCrocodile", 3, FrogLevelLayout::mostThreeCrocodileLanes },
} };

DataReader ReaderOf(const SetupData& data, std::string_view file)
{
    if (!data.Has(file))
        throw DataError(std::string(file) + ": missing");
    return DataReader(std::string(file), data.Document(file));
}

// The crocodiles of a lane: runs of lit cells, counted round the edge as the lane wraps.
int CrocodilesInLane(const std::array<bool, laneWidth>& lit)
{
    int runs = 0;
    for (int column = 0; column < laneWidth; ++column) {
        // A run is counted at its first cell, a lit one with a dark cell before it. Adding
        // laneWidth keeps the remainder from going negative, so column 0 looks back at column 9.
        // With columns 0, 1, 8 and 9 lit, column 0 is not a start but column 8 is, which gives one
        // crocodile.
        const int before = (column + laneWidth - 1) % laneWidth;
        runs += lit[static_cast<std::size_t>(column)] && !lit[static_cast<std::size_t>(before)] ? 1 : 0;
    }
    return runs;
}

bool Lights(const DotArt& art, int row)
{
    return std::any_of(art.cells.begin(), art.cells.end(), [row](Vector2 cell) { return static_cast<int>(cell.y) == row; });
}

std::unique_ptr<Object> CrocodileOf(const DotArt& art)
{
    auto crocodile = std::make_unique<Crocodile>();
    for (const Vector2 cell : art.cells) {
        auto dot = std::make_unique<Dot>("CrocodileDot");
        dot->SetLocalPosition(cell);
        crocodile->AddChild(std::move(dot));
    }
    return crocodile;
}

} // namespace

std::shared_ptr<const FrogSetup> FrogSetup::Read(const SetupData& data)
{
    // The setup is handed out as const after all three parts have passed; an exception on the way
    // drops it, so no caller gets a half-read one.
    auto setup = std::make_shared<FrogSetup>();
    setup->ReadCrocodiles(ReaderOf(data, crocodilesFile));
    setup->ReadRiverSides(ReaderOf(data, riverSidesFile));
    setup->ReadFrog(ReaderOf(data, frogFile));
    return setup;
}

void FrogSetup::ReadCrocodiles(const DataReader& reader)
{
    for (std::size_t list = 0; list < crocodileLists.size(); ++list) {
        const CrocodileList& kind = crocodileLists[list];
        const std::vector<DataReader> entries = reader.Children(kind.key);
        if (entries.size() < static_cast<std::size_t>(kind.fewestTemplates) || entries.size() > mostTemplates)
            reader.Fail(kind.key,
                "needs " + std::to_string(kind.fewestTemplates) + " to " + std::to_string(mostTemplates)
                    + " lane templates (a layout uses each at most once), not " + std::to_string(entries.size()));
        std::vector<std::unique_ptr<Object>>& templates = crocodileTemplates[list];
        // Clearing first makes a second read replace the lanes instead of adding to them.
        templates.clear();
        for (std::size_t number = 0; number < entries.size(); ++number) {
            const DataReader& entry = entries[number];
            const DotArt art = DotArt::Read(entry, "rows");
            // This must come before the loop below, which uses each cell's column as an index into
            // an array of laneWidth entries.
            if (art.height != 1 || art.width != laneWidth)
                entry.Fail("rows", "a lane template is one row of ten cells");
            std::array<bool, laneWidth> lit {};
            for (const Vector2 cell : art.cells)
                lit[static_cast<std::size_t>(cell.x)] = true;
            // A fully lit lane has no dark cell before any lit one, so CrocodilesInLane would
            // count 0 and the message would mislead; it is caught here first.
            if (art.cells.size() == static_cast<std::size_t>(laneWidth))
                entry.Fail("rows", "the lane leaves no gap for the frog");
            const int crocodiles = CrocodilesInLane(lit);
            if (crocodiles != kind.crocodiles)
                entry.Fail("rows",
                    "holds " + std::to_string(crocodiles) + " crocodiles (runs of '#', round the edge), the list "
                        + std::to_string(kind.crocodiles));
            templates.push_back(CrocodileOf(art));
        }
    }
}

void FrogSetup::ReadRiverSides(const DataReader& reader)
{
    const std::vector<DataReader> pictures = reader.Children("riverSides");
    if (pictures.size() != static_cast<std::size_t>(FrogLevelLayout::riverSideCount))
        reader.Fail("riverSides",
            "needs " + std::to_string(FrogLevelLayout::riverSideCount) + " pictures, one per level pair, not "
                + std::to_string(pictures.size()));
    riverSideTemplates.clear();
    for (int pair = 0; pair < FrogLevelLayout::riverSideCount; ++pair) {
        const DataReader& picture = pictures[static_cast<std::size_t>(pair)];
        const DotArt art = DotArt::Read(picture, "rows");
        if (art.width != FrogManager::gridWidth || art.height != FrogManager::gridHeight)
            picture.Fail("rows", "must be 10 columns by 20 rows");
        // Pair 0 covers levels 1-2, pair 1 levels 3-4, and so on.
        const int firstLevel = 2 * pair + 1;
        const std::string levels = std::to_string(firstLevel) + "-" + std::to_string(firstLevel + 1);
        // Both levels of a pair have the same lanes and far bank.
        const FrogLevelLayout layout = FrogLevelLayout::OfLevel(firstLevel);
        // Row 0, the far bank and the row of each lane must stay dark; the picture may light the
        // other rows.
        std::vector<int> keptFree { 0, layout.farBankRow };
        for (int lane = 0; lane < layout.lanes; ++lane)
            keptFree.push_back(FrogLevelLayout::LaneRow(lane));
        for (const int row : keptFree) {
            if (Lights(art, row))
                picture.Fail("rows",
                    "the picture of levels " + levels + " lights row " + std::to_string(row)
                        + ", where the frog, a crocodile lane or the far bank must stay visible");
        }
        riverSideTemplates.push_back(art.MakeGroup("RiverSide"));
    }
}

void FrogSetup::ReadFrog(const DataReader& reader)
{
    const DataReader frog = reader.Child("frog");
    // The player is built aside and moved into frogTemplate after its times have passed, so a bad
    // blink time leaves the earlier template in place.
    auto player = std::make_unique<FrogPlayer>();
    player->blinkShownSeconds = frog.Float("blinkShownSeconds");
    player->blinkHiddenSeconds = frog.Float("blinkHiddenSeconds");
    for (const auto& [key, seconds] : { std::pair { "blinkShownSeconds", player->blinkShownSeconds },
             std::pair { "blinkHiddenSeconds", player->blinkHiddenSeconds } }) {
        // Written as a negated range so that NaN is refused too: it fails both comparisons, and a
        // test for too small or too large would let it through.
        if (!(seconds >= shortestBlink && seconds <= longestBlink))
            frog.Fail(key, "must be from 0.02 to 5 seconds");
    }
    frogTemplate = std::move(player);

    scoreBreak1Brick = reader.Int("scoreBreak1Brick", scoreBreak1Brick);
    if (scoreBreak1Brick < 0 || scoreBreak1Brick > mostScoreBreak1Brick)
        reader.Fail("scoreBreak1Brick", "must be from 0 to " + std::to_string(mostScoreBreak1Brick));

    const DataReader effect = reader.Child("lossEffect");
    const DotArt art = DotArt::Read(effect, "rows");
    const int anchorColumn = effect.Int("anchorColumn");
    const int anchorRow = effect.Int("anchorRow");
    if (anchorColumn < 0 || anchorColumn >= art.width || anchorRow < 0 || anchorRow >= art.height)
        effect.Fail("anchorColumn", "the anchor must be a cell of the picture");
    const Vector2 anchor { static_cast<float>(anchorColumn), static_cast<float>(anchorRow) };
    for (const Vector2 cell : art.cells) {
        // The offset is the cell's place seen from the anchor, tried at the outermost columns and
        // rows where the effect can stand. Two columns right of the anchor reaches 7 + 2 = 9, the
        // last column, and passes; three reaches 10 and fails. Two columns left gives 1 - 2 = -1
        // and fails as well.
        const Vector2 offset = cell - anchor;
        if (offset.x + effectFirstColumn < 0 || offset.x + effectLastColumn >= FrogManager::gridWidth
            || offset.y + effectFirstRow < 0 || offset.y + effectLastRow >= FrogManager::gridHeight)
            effect.Fail("rows", "the picture leaves the screen around its anchor on some cell a frog can die on");
    }
    // Shifting by minus the anchor puts the anchor cell on the group's origin, in line with the
    // offsets checked above.
    lossEffectTemplate = art.MakeGroup("FrogLossEffect", anchor * -1.0f);
}

} // namespace pixelora
