/*
 * Checks how TankSetup::ReadDocument treats its JSON document: the shipped one is accepted with
 * known values, and a damaged one is refused with a DataError. ShippedFile loads the default data
 * directory afresh on each call, so a test can change its own copy without affecting the next. The
 * table test swaps one bad value into each copy and leaves the other keys as shipped, so the error
 * can be tied to the key of that row.
 */
#include "data/DataError.h"
#include "data/DataReader.h"
#include "data/SetupData.h"
#include "games/tank/TankSetup.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace pixelora {
namespace {

nlohmann::json ShippedFile()
{
    SetupData data;
    data.LoadDirectory(SetupData::DefaultDirectory());
    return data.Document(TankSetup::file);
}

TEST(TankSetupTest, TheShippedFileIsRead)
{
    const auto setup = TankSetup::ReadDocument(DataReader(std::string(TankSetup::file), ShippedFile()));
    EXPECT_EQ(setup->scoreDestroy1Tank, 100);
    EXPECT_FLOAT_EQ(setup->minBulletSpawnTimer, 1.0f);
    EXPECT_FLOAT_EQ(setup->maxBulletSpawnTimer, 3.0f);
}

TEST(TankSetupTest, BadSetupIsRefusedWithTheFileAndTheProblem)
{
    struct Case {
        std::string key;
        nlohmann::json value;
        std::string message;
    };
    using Rows = std::vector<std::string>;
    const auto picture = [](Rows rows) { return nlohmann::json { { "rows", rows } }; };
    const auto explosion = [](Rows rows, int column, int row) {
        return nlohmann::json { { "rows", rows }, { "anchorColumn", column }, { "anchorRow", row } };
    };
    for (const Case& test : {
             Case { "playerTank", picture({ "#.", "##" }), "playerTank.rows: must be 3 columns by 3 rows" },
             Case { "playerTank", picture({ "##.", "###", "###" }), "both front corners" },
             Case { "enemyTank", picture({ "...", "###", "#.#" }), "barrel" },
             Case { "enemyTank", picture({ ".#.", ".##", ".#." }), "all four sides" },
             Case { "enemyTank", picture({ ".#.", "###", ".#." }), "different in each facing" },
             Case { "playerTank", picture({ ".#.", "#x#", "###" }), "only '#' and '.'" },
             Case { "horizontalTank", picture({ "...", "...", "..." }), "needs at least one dot" },
             Case { "boss", picture({ "###", "###", "###" }), "3 columns by 7 rows" },
             Case { "boss", picture({ "###", "###", "###", "###", "###", "###", "#.#" }), "middle of the bottom row" },
             Case { "tankExplosion", explosion({ "#####" }, 0, 0), "leaves the screen" },
             Case { "bossExplosion", explosion({ "#", "#", "#", "#" }, 0, 0), "leaves the screen" },
             Case { "scoreDestroy1Tank", 0, "scoreDestroy1Tank: must be 1 to 100000" },
             Case { "scoreDestroy1Tank", "many", "must be" },
             Case { "minBulletSpawnTimer", 0.0, "minBulletSpawnTimer: must be 0.1 to 60" },
             Case { "maxBulletSpawnTimer", 0.5, "maxBulletSpawnTimer: must be from minBulletSpawnTimer" },
         }) {
        // A fresh copy per row keeps the bad values from piling up. It also supplies the other
        // half of a paired rule: maxBulletSpawnTimer 0.5 is refused because the shipped
        // minBulletSpawnTimer stays at 1.0.
        nlohmann::json document = ShippedFile();
        document[test.key] = test.value;
        try {
            TankSetup::ReadDocument(DataReader(std::string(TankSetup::file), document));
            // Reached when nothing was thrown. ADD_FAILURE is not fatal, so the remaining rows
            // still run.
            ADD_FAILURE() << "accepted: " << test.message;
        } catch (const DataError& error) {
            const std::string what = error.what();
            // Searching backwards from position 0 can match at the very start alone, so a result
            // of 0 means the text opens with the file's path.
            EXPECT_EQ(what.rfind("tank/tanks.json", 0), 0u) << what;
            EXPECT_NE(what.find(test.message), std::string::npos) << what;
        }
    }
    nlohmann::json document = ShippedFile();
    // An absent key must be refused as well, not quietly replaced by a default.
    document.erase("boss");
    EXPECT_THROW(TankSetup::ReadDocument(DataReader(std::string(TankSetup::file), document)), DataError);
}

} // namespace
} // namespace pixelora
