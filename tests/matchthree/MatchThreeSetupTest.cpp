/*
 * Checks the match three piece data from both sides: the shipped document has to load into usable
 * pieces, and damaged copies of it have to be refused. The first test goes through the whole read
 * from the data directory. The second takes the shipped JSON, spoils one thing per case and hands
 * it straight to the piece reader, so no broken file is written to disk. As the spoiled copies
 * start from the shipped document, several cases depend on how many shapes it has and on their
 * pictures.
 */
#include "data/DataError.h"
#include "data/DataReader.h"
#include "data/SetupData.h"
#include "games/matchthree/MatchThreeSetup.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace pixelora {
namespace {

using nlohmann::json;

json Shipped()
{
    SetupData data;
    data.LoadDirectory(SetupData::DefaultDirectory());
    return data.Document(MatchThreeSetup::file);
}

// Four to six shapes, each within the three columns around its position and on or above its row.
TEST(MatchThreeSetupTest, TheShippedPiecesLoadAndStandAroundTheirPosition)
{
    SetupData data;
    data.LoadDirectory(SetupData::DefaultDirectory());
    const auto setup = MatchThreeSetup::Read(data);
    // Narrower than the 2 to 8 shapes the reader accepts, so a shipped count can be valid and
    // still fail here.
    ASSERT_GE(setup->pieceTemplates.size(), 4u);
    ASSERT_LE(setup->pieceTemplates.size(), 6u);
    for (const auto& piece : setup->pieceTemplates) {
        ASSERT_GT(piece->ChildCount(), 0u);
        for (const auto& dot : piece->Children()) {
            // The position is the bottom middle cell of the picture: columns run -1, 0, 1 and rows
            // 0, 1, 2 upwards.
            EXPECT_GE(dot->LocalPosition().x, -1.0f) << piece->Name();
            EXPECT_LE(dot->LocalPosition().x, 1.0f) << piece->Name();
            EXPECT_GE(dot->LocalPosition().y, 0.0f) << piece->Name();
            EXPECT_LE(dot->LocalPosition().y, 2.0f) << piece->Name();
        }
    }
    EXPECT_NE(setup->burstTemplate, nullptr);
}

TEST(MatchThreeSetupTest, BadPiecesAreRefusedWithTheFileAndTheProblem)
{
    struct Case {
        std::function<void(json&)> spoil;
        std::string message;
    };
    const std::vector<Case> cases {
        { [](json& d) { d["pieces"] = json::array({ d["pieces"][0] }); }, "needs 2 to 8 shapes, not 1" },
        { [](json& d) { d["pieces"] = json::array(); }, "needs 2 to 8 shapes, not 0" },
        { [](json& d) {
             // Four more shapes give the 9 of the message only while five are shipped; a changed
             // shipped count needs a changed loop or message.
             for (int extra = 0; extra < 4; ++extra)
                 d["pieces"].push_back({ { "name", "More" }, { "rows", { "...", "...", std::string(1, '#') + ".." } } });
         },
            "shapes, not 9" },
        { [](json& d) { d["pieces"][1]["rows"] = { "####", "....", "...." }; }, "three columns wide" },
        { [](json& d) { d["pieces"][1]["rows"] = { "#..", "#..", "#..", "#.." }; }, "one to three rows high" },
        { [](json& d) { d["pieces"][2]["rows"] = { "...", "...", "..." }; }, "needs a lit dot" },
        { [](json& d) { d["pieces"][3]["rows"] = d["pieces"][0]["rows"]; }, "shape 4 differs from shape 1 on fewer than 2" },
        { [](json& d) { d["pieces"][1]["rows"] = { "#.#", ".#.", "#.." }; }, "shape 2 differs from shape 1" },
        { [](json& d) { d["pieces"][0].erase("name"); }, "name: missing" },
        { [](json& d) { d["burst"]["anchorColumn"] = 3; }, "a cell of the picture" },
        { [](json& d) { d["burst"]["rows"] = { "#####", ".....", "....." }; d["burst"]["anchorColumn"] = 2; },
            "leaves the screen" },
        { [](json& d) { d.erase("burst"); }, "burst: missing" },
    };
    for (const Case& test : cases) {
        // A fresh copy for each case, so that one case's damage does not carry into the next.
        json document = Shipped();
        test.spoil(document);
        MatchThreeSetup setup;
        try {
            setup.ReadPieces(DataReader(std::string(MatchThreeSetup::file), document));
            ADD_FAILURE() << "accepted: " << test.message;
        } catch (const DataError& error) {
            const std::string what = error.what();
            // With position 0, rfind matches at the very start only: the text has to begin with
            // the file, while the problem may stand anywhere after it.
            EXPECT_EQ(what.rfind(std::string(MatchThreeSetup::file) + ": ", 0), 0u) << what;
            EXPECT_NE(what.find(test.message), std::string::npos) << what;
        }
    }
}

} // namespace
} // namespace pixelora
