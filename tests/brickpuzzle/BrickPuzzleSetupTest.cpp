/*
 * Checks that the shipped brick puzzle files load into the expected pieces and that damaged ones
 * are refused with a matching message. The fixture parses the shipped documents before each test;
 * the refusal test damages copies of them, and ReadError writes each pair to a temporary directory
 * and loads it through SetupData and BrickPuzzleSetup::Read, as the shipped files are loaded.
 */
#include "data/SetupData.h"
#include "games/brickpuzzle/BrickPuzzleSetup.h"
#include "games/brickpuzzle/TetrisFiveMino.h"
#include "games/brickpuzzle/TetrisMino.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

namespace pixelora {
namespace {

using Json = nlohmann::json;

class BrickPuzzleSetupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetupData data;
        data.LoadDirectory(SetupData::DefaultDirectory());
        pieces = data.Document(BrickPuzzleSetup::piecesFile);
        fivePieces = data.Document(BrickPuzzleSetup::fivePiecesFile);
    }
    void TearDown() override { std::filesystem::remove_all(directory); }

    // Reads the two files as given; the message of the DataError, or "" when they were accepted.
    std::string ReadError(const Json& piecesDocument, const Json& fiveDocument)
    {
        // Called once per case on the same directory, so leftovers go first. The folder has to
        // exist before the writes, since an ofstream creates none.
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory / "brickpuzzle");
        // Each stream is a temporary that closes at the end of its statement, so both files are
        // flushed before LoadDirectory reads them.
        std::ofstream(directory / BrickPuzzleSetup::piecesFile) << piecesDocument.dump();
        std::ofstream(directory / BrickPuzzleSetup::fivePiecesFile) << fiveDocument.dump();
        SetupData data;
        data.LoadDirectory(directory);
        // Only Read is guarded: an exception from LoadDirectory leaves this method and fails the
        // test.
        try {
            BrickPuzzleSetup::Read(data);
        } catch (const DataError& error) {
            return error.what();
        }
        return "";
    }

    // The process id keeps test processes running at the same time from deleting each other's
    // files.
    std::filesystem::path directory { std::filesystem::temp_directory_path()
        / ("pixelora-brickpuzzle-setup-" + std::to_string(::getpid())) };
    Json pieces;
    Json fivePieces;
};

TEST_F(BrickPuzzleSetupTest, TheShippedDataHasTheClassicPieces)
{
    SetupData data;
    data.LoadDirectory(SetupData::DefaultDirectory());
    const BrickPuzzleSetup setup = BrickPuzzleSetup::Read(data);
    ASSERT_EQ(setup.standardPieces.size(), 7u);
    EXPECT_EQ(setup.standardPieces[0]->Name(), "TetrisMino_I");
    for (const auto& piece : setup.standardPieces) {
        EXPECT_EQ(piece->ChildCount(), 4u) << piece->Name();
        const bool square = piece->Name() == "TetrisMino_O";
        const bool twoWays = piece->Name() == "TetrisMino_I" || piece->Name() == "TetrisMino_S" || piece->Name() == "TetrisMino_Z";
        // O must not turn, I, S and Z turn with the limit, and the others turn without it.
        EXPECT_EQ(piece->allowRotation, !square) << piece->Name();
        EXPECT_EQ(piece->limitRotation, twoWays) << piece->Name();
    }
    EXPECT_TRUE(setup.sevenPieces[BrickPuzzleSetup::bombIndex]->isBomb);
    EXPECT_TRUE(setup.sevenPieces[BrickPuzzleSetup::singleBrickIndex]->isSingle);
    EXPECT_GE(setup.fivePieces.size(), 3u);
    for (const auto& piece : setup.fivePieces)
        EXPECT_EQ(piece->ChildCount(), piece->listState.front().size()) << piece->Name();
}

TEST_F(BrickPuzzleSetupTest, MalformedFilesAreRefusedWithTheirProblem)
{
    struct Case {
        std::string problem;
        std::function<void(Json&, Json&)> damage;
    };
    // The damages pick entries by position, so they depend on the order in the shipped files:
    // pieces[8] has to be the single brick, which "##" gives two cells instead of one. Erasing
    // from begin() + 2 leaves two five-pieces, one short of the minimum.
    const std::vector<Case> cases {
        { "pieces.json: sevenPieces: index 7 must be the bomb",
            [](Json& p, Json&) { std::swap(p["sevenPieces"][7], p["sevenPieces"][0]); } },
        { "pieces.json: standardPieces: holds \"TetrisMino_Bomb\"",
            [](Json& p, Json&) { p["standardPieces"][1] = "TetrisMino_Bomb"; } },
        { "which \"pieces\" does not define", [](Json& p, Json&) { p["standardPieces"][0] = "TetrisMino_Q"; } },
        { "pieces.json: standardPieces: needs at least two pieces",
            [](Json& p, Json&) { p["standardPieces"] = Json::array({ "TetrisMino_I" }); } },
        { "pivot: must be a pair of whole numbers", [](Json& p, Json&) { p["pieces"][0]["pivot"] = Json::array({ 1 }); } },
        { "a single brick has exactly one cell", [](Json& p, Json&) { p["pieces"][8]["rows"] = Json::array({ "##" }); } },
        { "is defined twice", [](Json& p, Json&) { p["pieces"][1]["name"] = "TetrisMino_I"; } },
        { "fivePieces.json: pieces: needs at least three pieces",
            [](Json&, Json& f) { f["pieces"].erase(f["pieces"].begin() + 2, f["pieces"].end()); } },
        { "every layout lists the same cells as the first",
            [](Json&, Json& f) { f["pieces"][1]["listState"][1].erase(0); } },
        { "a layout names the same cell twice",
            [](Json&, Json& f) { f["pieces"][1]["listState"][0][1] = Json::array({ 0, 0 }); } },
    };
    // The undamaged pair must pass first, so that an error below comes from the damage.
    EXPECT_EQ(ReadError(pieces, fivePieces), "");
    for (const Case& test : cases) {
        Json damagedPieces = pieces;
        Json damagedFive = fivePieces;
        test.damage(damagedPieces, damagedFive);
        const std::string error = ReadError(damagedPieces, damagedFive);
        // The problem may be any part of the message; an accepted file gives "" and fails here
        // too.
        EXPECT_NE(error.find(test.problem), std::string::npos) << "expected \"" << test.problem << "\", got \"" << error << "\"";
    }
}

} // namespace
} // namespace pixelora
