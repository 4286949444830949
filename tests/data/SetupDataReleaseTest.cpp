#include "../support/GameConsoleTest.h"

#include "core/PlayGameStatus.h"
#include "data/DataError.h"
#include "data/SetupData.h"

#include <gtest/gtest.h>

#include <string>

namespace pixelora {
namespace {

// The window lets the parsed set-up data go once the console is built: nothing the console does
// later may read it again.
using SetupDataReleaseTest = GameConsoleTest;

TEST_F(SetupDataReleaseTest, EveryPreviewAndGameRunsOnceTheSetUpDataIsLetGo)
{
    console->ReleaseSetupData();
    ASSERT_TRUE(console->Data().Released());
    // Every preview shown (each gets its dots when first shown), then every game played a while
    // with the buttons, and back to the selection.
    for (int preview = 0; preview < 20; ++preview) {
        Tap("next");
        Frames(20);
    }
    for (int game = 1; game <= 19; ++game) {
        SCOPED_TRACE(game);
        ASSERT_NO_THROW({
            StartGameAt(static_cast<PlayGameStatus>(game), 3, 3);
            for (int step = 0; step < 40; ++step) {
                Tap(step % 3 == 0 ? "left" : step % 3 == 1 ? "fire" : "down");
                Frames(15);
            }
            console->DumpState();
        });
    }

    const std::string file = "brickpuzzle/pieces.json";
    EXPECT_FALSE(console->Data().Has(file));
    try {
        console->Data().Document(file);
        FAIL() << "a released document was read";
    } catch (const DataError& error) {
        EXPECT_EQ(std::string(error.what()), file + ": read after the set-up data was let go");
    }
}

} // namespace
} // namespace pixelora
