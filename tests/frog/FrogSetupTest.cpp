/*
 * Holds the shipped frog data to the rules a level depends on, and shows that spoiled copies of it
 * are refused with a useful message. The shipped directory is loaded once and shared. The lane and
 * refusal tests work on copies of single JSON documents, while the loading and picture tests build
 * a whole setup from the shared data. Lanes are treated as rings, so a gap or a crocodile may run
 * over the edge. Each refusal case spoils its own fresh copy and feeds it to the one reading
 * method that belongs to its file.
 */
#include "data/DataError.h"
#include "data/DataReader.h"
#include "data/DotArt.h"
#include "data/SetupData.h"
#include "games/frog/FrogLevelLayout.h"
#include "games/frog/FrogSetup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace pixelora {
namespace {

using nlohmann::json;

const SetupData& ShippedData()
{
    // Filled on the first call and shared by later ones; being const, it cannot carry a change
    // from one test to the next. If loading throws, it stays unset and the next call tries again.
    static const SetupData data = [] {
        SetupData loaded;
        loaded.LoadDirectory(SetupData::DefaultDirectory());
        return loaded;
    }();
    return data;
}

// Returns by value, so a caller may spoil the document without touching the shared data.
json Shipped(std::string_view file) { return ShippedData().Document(file); }

// The gaps of a lane (dark runs round the edge), widest first.
std::vector<int> GapsOf(const std::string& lane)
{
    const int width = static_cast<int>(lane.size());
    std::vector<int> gaps;
    for (int start = 0; start < width; ++start) {
        // A gap is counted only at its first dark cell, the one after a '#', with the cell before
        // column 0 being the last. In "..###....." only column 5 opens a gap, and its length runs
        // over the edge to 7.
        const bool opens = lane[static_cast<std::size_t>(start)] == '.'
            && lane[static_cast<std::size_t>((start + width - 1) % width)] == '#';
        if (!opens)
            continue;
        int length = 0;
        // Ends because a gap opens only in a lane that holds a '#'. A lane without one gives an
        // empty list.
        while (lane[static_cast<std::size_t>((start + length) % width)] == '.')
            ++length;
        gaps.push_back(length);
    }
    // Sorting through reverse iterators puts the widest gap in front and the narrowest at the
    // back.
    std::sort(gaps.rbegin(), gaps.rend());
    return gaps;
}

std::string Rotated(const std::string& lane, std::size_t by) { return lane.substr(by) + lane.substr(0, by); }

TEST(FrogSetupTest, TheShippedDataLoads)
{
    const auto setup = FrogSetup::Read(ShippedData());
    EXPECT_GE(setup->crocodileTemplates[0].size(), 3u);
    EXPECT_GE(setup->crocodileTemplates[1].size(), 5u);
    EXPECT_GE(setup->crocodileTemplates[2].size(), 2u);
    EXPECT_EQ(setup->riverSideTemplates.size(), 5u);
    EXPECT_EQ(setup->scoreBreak1Brick, 50);
}

// Every gap is two cells or more (a frog can wait in it for a step), templates of a list are
// different lanes (not one another shifted), and a list with more crocodiles never leaves a wider
// gap than the narrowest widest gap of the list before it.
TEST(FrogSetupTest, TheShippedLanesLeaveGapsAndGrowHarder)
{
    const json document = Shipped(FrogSetup::crocodilesFile);
    // Ten is the whole width of a lane, so the first list is not limited by a list before it.
    int narrowestWidestBefore = 10;
    for (const char* key : { "oneCrocodile", "twoCrocodile", "threeCrocodile" }) {
        std::set<std::string> seen;
        int narrowestWidest = 10;
        for (const json& entry : document.at(key)) {
            const std::string lane = entry.at("rows").at(0).get<std::string>();
            const std::vector<int> gaps = GapsOf(lane);
            // Stops the test here, since front() and back() below need at least one gap.
            ASSERT_FALSE(gaps.empty()) << lane;
            EXPECT_GE(gaps.back(), 2) << lane;
            EXPECT_LE(gaps.front(), narrowestWidestBefore) << key << " " << lane;
            narrowestWidest = std::min(narrowestWidest, gaps.front());
            // Shift 0 catches an exact repeat. The lane joins the set only after this loop, or it
            // would match itself.
            for (std::size_t by = 0; by < lane.size(); ++by)
                EXPECT_FALSE(seen.contains(Rotated(lane, by))) << key << " " << lane;
            seen.insert(lane);
        }
        narrowestWidestBefore = narrowestWidest;
    }
}

// The spoil function edits a copy of the shipped document in place; the message is a fragment the
// error text must contain, not the whole text.
struct BadCase {
    std::string_view file;
    std::function<void(json&)> spoil;
    std::string message;
};

// Runs just the reader for the given file, so the setup needs no other document; a name that is
// neither of the first two goes to ReadFrog.
void ReadInto(FrogSetup& setup, std::string_view file, const json& document)
{
    const DataReader reader(std::string(file), document);
    if (file == FrogSetup::crocodilesFile)
        setup.ReadCrocodiles(reader);
    else if (file == FrogSetup::riverSidesFile)
        setup.ReadRiverSides(reader);
    else
        setup.ReadFrog(reader);
}

TEST(FrogSetupTest, BadDataIsRefusedWithTheFileAndTheProblem)
{
    const auto lane = [](const char* row) { return json { { "rows", json::array({ row }) } }; };
    // Removing two entries falls below the minimum only while the shipped oneCrocodile has at most
    // four and twoCrocodile at most six. The lane "##......##" counts as one crocodile because its
    // ends join over the edge. Picture rows are listed from the top, so entry 19 is row 0, entry 9
    // is row 10 and entry 1 is row 18.
    const std::vector<BadCase> cases {
        { FrogSetup::crocodilesFile, [](json& d) { d["oneCrocodile"].erase(0); d["oneCrocodile"].erase(0); },
            "oneCrocodile: needs 3" },
        { FrogSetup::crocodilesFile, [](json& d) { d["twoCrocodile"].erase(0); d["twoCrocodile"].erase(0); },
            "twoCrocodile: needs 5" },
        { FrogSetup::crocodilesFile, [](json& d) { d["threeCrocodile"] = json::array({ d["threeCrocodile"][0] }); },
            "threeCrocodile: needs 2" },
        { FrogSetup::crocodilesFile, [&](json& d) { d["oneCrocodile"][0] = lane("###......"); },
            "one row of ten cells" },
        { FrogSetup::crocodilesFile,
            [](json& d) { d["oneCrocodile"][0]["rows"] = json::array({ "###.......", "###......." }); },
            "one row of ten cells" },
        { FrogSetup::crocodilesFile, [&](json& d) { d["oneCrocodile"][1] = lane("##..##...."); }, "holds 2 crocodiles" },
        { FrogSetup::crocodilesFile, [&](json& d) { d["twoCrocodile"][1] = lane("##......##"); }, "holds 1 crocodiles" },
        { FrogSetup::crocodilesFile, [&](json& d) { d["oneCrocodile"][2] = lane("##########"); }, "leaves no gap" },
        { FrogSetup::crocodilesFile, [&](json& d) { d["oneCrocodile"][2] = lane("##x......."); }, "only '#' and '.'" },
        { FrogSetup::crocodilesFile, [](json& d) { d.erase("threeCrocodile"); }, "threeCrocodile: missing" },
        { FrogSetup::riverSidesFile, [](json& d) { d["riverSides"].erase(4); }, "needs 5 pictures" },
        { FrogSetup::riverSidesFile, [](json& d) { d["riverSides"][0]["rows"].erase(0); }, "10 columns by 20 rows" },
        { FrogSetup::riverSidesFile, [](json& d) { d["riverSides"][0]["rows"][19] = "#........."; },
            "levels 1-2 lights row 0" },
        { FrogSetup::riverSidesFile, [](json& d) { d["riverSides"][1]["rows"][9] = "....#....."; },
            "levels 3-4 lights row 10" },
        { FrogSetup::riverSidesFile, [](json& d) { d["riverSides"][4]["rows"][1] = "....#....."; },
            "levels 9-10 lights row 18" },
        { FrogSetup::frogFile, [](json& d) { d["frog"]["blinkShownSeconds"] = 0; }, "from 0.02 to 5 seconds" },
        { FrogSetup::frogFile, [](json& d) { d["frog"]["blinkHiddenSeconds"] = 60; }, "from 0.02 to 5 seconds" },
        { FrogSetup::frogFile, [](json& d) { d["scoreBreak1Brick"] = -1; }, "scoreBreak1Brick: must be from 0" },
        { FrogSetup::frogFile, [](json& d) { d["lossEffect"]["anchorColumn"] = 7; }, "a cell of the picture" },
        { FrogSetup::frogFile, [](json& d) { d["lossEffect"]["anchorRow"] = 0; }, "leaves the screen" },
        { FrogSetup::frogFile, [](json& d) { d["lossEffect"]["rows"][0] = "#...#"; }, "has 4 characters, the first row 5" },
    };
    for (const BadCase& test : cases) {
        json document = Shipped(test.file);
        test.spoil(document);
        FrogSetup setup;
        try {
            ReadInto(setup, test.file, document);
            // Reached only when nothing was thrown; it records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "accepted: " << test.message;
        } catch (const DataError& error) {
            const std::string what = error.what();
            // Searching backwards from position 0 can match only at the start, so the message must
            // begin with the file name.
            EXPECT_EQ(what.rfind(std::string(test.file) + ": ", 0), 0u) << what;
            EXPECT_NE(what.find(test.message), std::string::npos) << what;
        }
    }
}

// The shipped pictures keep the rows a level plays on dark.
TEST(FrogSetupTest, RiverSidesLeaveTheBanksAndLanesDark)
{
    const auto setup = FrogSetup::Read(ShippedData());
    for (int level = 1; level <= 10; ++level) {
        const FrogLevelLayout layout = FrogLevelLayout::OfLevel(level);
        const Object& picture = *setup->riverSideTemplates[static_cast<std::size_t>(FrogLevelLayout::RiverSideIndex(level))];
        for (const auto& dot : picture.Children()) {
            const int row = static_cast<int>(dot->LocalPosition().y);
            EXPECT_NE(row, 0);
            EXPECT_NE(row, layout.farBankRow);
            // Below the far bank only odd rows may be lit: with the bank on row 10, rows 2, 4, 6
            // and 8 must stay dark, as the frog hops two rows at a time.
            EXPECT_FALSE(row % 2 == 0 && row < layout.farBankRow) << "level " << level << " row " << row;
        }
    }
}

} // namespace
} // namespace pixelora
