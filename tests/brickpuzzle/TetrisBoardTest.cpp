/*
 * Plays whole games on the brick puzzle's board and checks what remains on it: cleared rows,
 * starting garbage, the choice of pieces, the offer to continue and an exit in mid-flash. A test
 * starts a game, writes cells or a piece straight into the grid, then steps frames until the state
 * it waits for appears. Sounds() hands out what was played since its last call, so a bare call
 * before an action limits the next count to that action. Loops over seeds or cases build a new
 * console for each pass, so that no score or stack carries over.
 */
#include "BrickPuzzleFixture.h"

#include <set>

namespace pixelora {
namespace {

using TetrisBoardTest = BrickPuzzleFixture;

TEST_F(TetrisBoardTest, TwoSeparatedFullRowsAreFlashedBottomFirstAndScoreAsOneLanding)
{
    TetrisManager& manager = StartGame();
    // The list names the columns left empty. On a board 11 columns wide, rows 0 and 2 lack only
    // column 10, while row 1 also lacks column 3 and so stays one cell short when the straight
    // piece fills column 10.
    FillRow(manager, 0, { 10 });
    FillRow(manager, 1, { 3, 10 });
    FillRow(manager, 2, { 10 });
    // An upright straight piece in column 10, rows 0 to 3, fills rows 0 and 2.
    TetrisMino& piece = Place(manager, "TetrisMino_I", { 10.0f, 2.0f }, 270.0f);
    ASSERT_TRUE(RunUntil([&] { return !piece.IsFalling(); }, 60));
    const Board<Object>& grid = manager.Grid();
    // The flash of row 0 has switched off columns 4 and 5 while 3 and 10 are still lit, and row 2
    // is untouched. This shows that the rows flash one after the other, starting at the bottom.
    EXPECT_FALSE(grid.Get(4, 0)->ActiveSelf());
    EXPECT_FALSE(grid.Get(5, 0)->ActiveSelf());
    EXPECT_TRUE(grid.Get(3, 0)->ActiveSelf());
    EXPECT_TRUE(grid.Get(10, 0)->ActiveSelf());
    EXPECT_TRUE(grid.Get(4, 2)->ActiveSelf());
    // Drops the landing's sounds, among them the line clear of the first row; without this the
    // count below would be 2.
    Sounds();
    // The flag goes up when the clearing is over, so score and grid are read only after it.
    ASSERT_TRUE(RunUntil([&] { return manager.spawnNextTetrisMino; }, 120));
    // Two rows in one landing score 300; counted as two landings of one row they would give 200.
    EXPECT_EQ(manager.currentScore, 300);
    EXPECT_EQ(manager.currentLines, 2);
    EXPECT_EQ(Count(Sounds(), "PlayLineClear"), 1); // the second row's; the first played at the landing
    // What was row 1 (with its hole) is the floor now; the top of the straight piece sits on it.
    EXPECT_EQ(CellsInRow(manager, 0), 10);
    EXPECT_EQ(grid.Get(3, 0), nullptr);
    EXPECT_EQ(CellsInRow(manager, 1), 1);
    EXPECT_NE(grid.Get(10, 1), nullptr);
    EXPECT_EQ(CellsInRow(manager, 2), 0);
}

TEST_F(TetrisBoardTest, LevelTenStartsWithNineGarbageRowsAndNoFullRow)
{
    // The garbage is random, so several seeds are tried.
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        MakeConsole(seed);
        const TetrisManager& manager = StartGame(PlayGameStatus::PlayTetris, 10, 1);
        for (int row = 0; row < StackGeometry::gridHeight; ++row) {
            const int cells = CellsInRow(manager, row);
            if (row < 9) {
                // With 4 to 6 of 11 cells filled, a garbage row can't start out full.
                EXPECT_GE(cells, 4) << "seed " << seed << " row " << row;
                EXPECT_LE(cells, 6) << "seed " << seed << " row " << row;
            } else {
                EXPECT_EQ(cells, 0) << "seed " << seed << " row " << row;
            }
        }
    }
}

TEST_F(TetrisBoardTest, TheFirstTwoPiecesComeInTemplateOrientation)
{
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        MakeConsole(seed);
        const TetrisManager& manager = StartGame();
        EXPECT_EQ(manager.CurrentPiece()->Orientation(), "0") << seed;
        EXPECT_EQ(manager.PreviewPiece()->Orientation(), "0") << seed;
    }
}

TEST_F(TetrisBoardTest, NoTemplateComesThreeTimesInARowAndLaterPiecesMayBeTurned)
{
    TetrisManager& manager = StartGame();
    std::vector<std::string> names { manager.CurrentPiece()->Name() };
    std::set<std::string> orientations;
    // Spawning directly, without a landing, draws a long run of pieces without filling the board.
    for (int spawn = 0; spawn < 400; ++spawn) {
        manager.SpawnNextTetrisMino();
        names.push_back(manager.CurrentPiece()->Name());
        // The first spawn only moves the old preview into play. That piece is one of the first
        // two, which are never turned, so orientations count from the second spawn on.
        if (spawn > 0)
            orientations.insert(manager.CurrentPiece()->Orientation());
    }
    int repeats = 0;
    // Starts at 2 because the check looks back two places: A A B passes, A A A fails.
    for (std::size_t index = 2; index < names.size(); ++index) {
        EXPECT_FALSE(names[index] == names[index - 1] && names[index] == names[index - 2]) << "piece " << index;
        repeats += names[index] == names[index - 1] ? 1 : 0;
    }
    EXPECT_GT(repeats, 0); // after two different templates any template may follow
    EXPECT_GT(orientations.size(), 1u);
}

TEST_F(TetrisBoardTest, TheContinueIsOfferedOnceAboveAThousandWithAVideoReady)
{
    struct Case {
        int score;
        bool continueUsed;
        bool videoReady;
        bool offered;
    };
    // 1000 against 1001 shows that the limit itself is not enough. The next two cases keep 1001
    // and switch off one other condition each.
    for (const Case& test : { Case { 1000, false, true, false }, Case { 1001, false, true, true },
             Case { 1001, true, true, false }, Case { 1001, false, false, false }, Case { 5000, false, true, true } })
        EXPECT_EQ(BrickPuzzleManager::IsContinueOffered(test.score, test.continueUsed, test.videoReady), test.offered)
            << test.score << " " << test.continueUsed << " " << test.videoReady;
}

TEST_F(TetrisBoardTest, ATopOutAtAThousandEndsTheGameAndAtAThousandAndOneOffersTheContinue)
{
    struct Case {
        int score;
        std::string ads;
        bool offered;
    };
    for (const Case& test : { Case { 1000, "ready", false }, Case { 1001, "ready", true }, Case { 1001, "none", false } }) {
        MakeConsole(1, test.ads);
        Seconds(1.5f); // the rewarded video loads once advertising has started
        TetrisManager& manager = StartGame();
        // The score has to be in place before the piece lands, as the offer depends on it at the
        // top-out.
        manager.currentScore = test.score;
        // Filling from row 0 upwards leaves the current piece no room, so it comes to rest and
        // tops out.
        FillToTheTop(manager, 0);
        FallingPiece& piece = *manager.CurrentPiece();
        ASSERT_TRUE(RunUntil([&] { return !piece.IsFalling(); }, 60));
        Seconds(1.2f);
        EXPECT_EQ(IsShown(GUIManager::Instance().rewardVideoPanel), test.offered) << test.score << " " << test.ads;
        // The end of the game is awaited only where no offer came up.
        if (!test.offered) {
            EXPECT_TRUE(RunUntil([] { return !IsPlaying(); }, 900)) << test.score << " " << test.ads;
        }
    }
}

TEST_F(TetrisBoardTest, AfterAContinueASecondTopOutEndsTheGameWithoutAnOffer)
{
    Seconds(1.5f);
    TetrisManager& manager = StartGame();
    // A failed ASSERT inside a helper leaves only the helper; this wrapper makes it stop the test
    // as well.
    ASSERT_NO_FATAL_FAILURE(WatchTheContinue(manager));
    // The pointer is tested before it is used, so a frame without a current piece just counts as
    // not ready yet.
    ASSERT_TRUE(RunUntil([&] { return manager.CurrentPiece() != nullptr && manager.CurrentPiece()->IsFalling(); }, 600));
    // The upper half is gone, the lower half and the score stay.
    for (int row = 0; row < StackGeometry::gridHeight; ++row)
        EXPECT_EQ(CellsInRow(manager, row), row < 10 ? 10 : 0) << row;
    EXPECT_EQ(manager.currentScore, 1001);

    // Rows 0 to 9 are still standing, so the filling starts at row 10.
    FillToTheTop(manager, 10);
    bool offered = false;
    EXPECT_TRUE(RunUntil([&] {
        // The panel is looked at in every frame, because one look at the end would miss an offer
        // that had opened and closed again.
        offered = offered || IsShown(GUIManager::Instance().rewardVideoPanel);
        return !IsPlaying();
    }, 900));
    EXPECT_FALSE(offered);
    EXPECT_EQ(SaveManager::highScoreTetris, 0); // raised by rows only, none were cleared
}

TEST_F(TetrisBoardTest, TheBackKeyUnderTheContinuesCoverWaitsAndTheConsoleStillAnswersAfterIt)
{
    Seconds(1.5f);
    TetrisManager& manager = StartGame();
    ASSERT_NO_FATAL_FAILURE(WatchTheContinue(manager));
    Frames(30); // the rows blink under the cover
    ASSERT_TRUE(IsShown(GUIManager::Instance().shieldPanel));
    // One frame runs between press and release, so that the console sees the key down.
    auto escape = [this] {
        console->KeyEvent(Key::Escape, true);
        Frames(1);
        console->KeyEvent(Key::Escape, false);
    };
    escape();
    EXPECT_TRUE(IsPlaying()) << "escape stands for the covered exit button";
    EXPECT_TRUE(RunUntil([] { return !IsShown(GUIManager::Instance().shieldPanel); }, 900));
    escape();
    EXPECT_FALSE(IsPlaying());
    Seconds(1.0f);
    EXPECT_FALSE(IsShown(GUIManager::Instance().shieldPanel));
    // The selection screen takes the start button again.
    console->PressButton("start");
    Frames(1);
    console->ReleaseButton("start");
    EXPECT_TRUE(RunUntil([] { return IsPlaying(); }, 60));
}

TEST_F(TetrisBoardTest, ExitDuringARowFlashEndsTheGameAndRestoresTheRightBorder)
{
    TetrisManager& manager = StartGame();
    // The square covers columns 9 and 10 of rows 0 and 1, exactly the gap left in row 0.
    FillRow(manager, 0, { 9, 10 });
    TetrisMino& piece = Place(manager, "TetrisMino_O", { 9.0f, 0.0f });
    ASSERT_TRUE(RunUntil([&] { return !piece.IsFalling(); }, 60));
    Frames(2);
    // The flag is still down, which proves that the exit below really falls in the middle of the
    // flash.
    ASSERT_FALSE(manager.spawnNextTetrisMino);
    EXPECT_FALSE(IsShown(GUIManager::Instance().rightBorderGrid));
    GUIManager::Instance().PressExitBtn();
    EXPECT_FALSE(IsPlaying());
    // InstanceIfAlive is asked here because the manager is expected to be gone after the exit.
    EXPECT_EQ(TetrisManager::InstanceIfAlive(), nullptr);
    EXPECT_TRUE(IsShown(GUIManager::Instance().rightBorderGrid));
    // Gives any step left over from the flash time to run; none may write to the score or status
    // labels after they were reset.
    Frames(60);
    EXPECT_EQ(GUIManager::Instance().currentScore->Text(), "0");
    EXPECT_EQ(GUIManager::Instance().statusGameLabel->Text(), "");
}

} // namespace
} // namespace pixelora
