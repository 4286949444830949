/*
 * Plays the seven variants of the brick puzzle and checks what sets them apart: a stack that
 * shifts, hides or rises, bombs and single bricks, and a board where pieces fall upwards. A game
 * is chosen by its status value, its board is prepared by hand, and frames run until the landing
 * or its effects are over. The last two tests go through all seven games, one for the saved high
 * scores and one for a full game from the selection screen to the finish menu.
 */
#include "BrickPuzzleFixture.h"

#include <set>

namespace pixelora {
namespace {

using TetrisVariantTest = BrickPuzzleFixture;
using G = PlayGameStatus;

// Returns the filled cells of a row from left to right, so an expected list has to be in ascending
// column order.
std::vector<Vector2> CellsOf(const BrickPuzzleManager& manager, int row)
{
    std::vector<Vector2> cells;
    for (int x = 0; x < StackGeometry::gridWidth; ++x) {
        // A cell counts when the slot holds an object, even one that is switched off and can't be
        // seen.
        if (manager.Grid().Get(x, row) != nullptr)
            cells.emplace_back(static_cast<float>(x), static_cast<float>(row));
    }
    return cells;
}

// Keeps the sounds of each landing apart, so that a warning or a rise can be tied to the landing
// that caused it. The list grows with every landing and has to be cleared between games.
class RisingFloorTest : public BrickPuzzleFixture {
protected:
    // Lands squares side by side, row pair after row pair, never filling column 10.
    void LandSquares(TetrisManager& manager, int count)
    {
        for (int landing = 0; landing < count; ++landing) {
            // Five squares fill columns 0 to 9 of two rows, then the next pair begins. Landing 7,
            // for example, goes to column 2 x (7 % 5) = 4 and row 2 x (7 / 5) = 2.
            const Vector2 pivot { static_cast<float>(2 * (landing % 5)), static_cast<float>(2 * (landing / 5)) };
            TetrisMino& square = PlaceWhenFalling(manager, "TetrisMino_O", pivot);
            ASSERT_TRUE(RunUntil([&] { return !square.IsFalling(); }, 120)) << landing;
            // Takes everything played since the landing before, so sounds between two landings
            // belong to the later one.
            landingSounds.push_back(Sounds());
        }
    }
    std::vector<std::vector<std::string>> landingSounds;
};

TEST_F(TetrisVariantTest, ShiftingStackClearsARowFirstThenShiftsColumnTenToZero)
{
    TetrisManager& manager = StartGame(G::PlayTetrisTwo);
    // The square fills the gap in row 0 and leaves two cells in row 1 beside the dot, so there is
    // one full row to clear and a remainder to shift.
    FillRow(manager, 0, { 9, 10 });
    manager.AddGarbageDot({ 3.0f, 1.0f });
    TetrisMino& square = Place(manager, "TetrisMino_O", { 9.0f, 0.0f });
    ASSERT_TRUE(RunUntil([&] { return !square.IsFalling(); }, 60));
    ASSERT_TRUE(RunUntil([&] { return manager.spawnNextTetrisMino; }, 120));
    EXPECT_EQ(manager.currentScore, 100);
    // Row 1 (3, 9 and 10) dropped to row 0, then moved right: 10 wrapped to 0.
    EXPECT_EQ(CellsOf(manager, 0), (std::vector<Vector2> { { 0, 0 }, { 4, 0 }, { 10, 0 } }));
    EXPECT_EQ(CellsInRow(manager, 1), 0);
}

TEST_F(TetrisVariantTest, HiddenStackShowsAfterALandingHidesHalfASecondLaterAndStaysShownAtATopOut)
{
    TetrisManager& manager = StartGame(G::PlayTetrisThree);
    manager.AddGarbageDot({ 2.0f, 0.0f });
    TetrisMino& square = Place(manager, "TetrisMino_O", { 5.0f, 0.0f });
    ASSERT_TRUE(RunUntil([&] { return !square.IsFalling(); }, 60));
    EXPECT_TRUE(manager.Grid().Get(2, 0)->ActiveSelf());
    EXPECT_TRUE(manager.Grid().Get(5, 0)->ActiveSelf());
    // Half a second is 30 frames at 60 a second: after 29 the stack is still visible, after 31 it
    // is hidden.
    Frames(29);
    EXPECT_TRUE(manager.Grid().Get(5, 0)->ActiveSelf());
    Frames(2);
    EXPECT_FALSE(manager.Grid().Get(2, 0)->ActiveSelf());
    EXPECT_FALSE(manager.Grid().Get(5, 0)->ActiveSelf());

    // Row 0 already holds cells, so the filling starts at row 1.
    FillToTheTop(manager, 1);
    ASSERT_TRUE(RunUntil([&] { return manager.dontChangeGridState; }, 120));
    // A full second is longer than the half second after which a normal landing hides the stack,
    // so a hide that was still to come would show up here.
    Seconds(1.0f);
    for (const int row : { 0, 5, 19 })
        EXPECT_TRUE(manager.Grid().Get(5, row)->ActiveSelf()) << row;
}

TEST_F(RisingFloorTest, TheStackRisesOverANewGarbageRowWithAWarningTwoLandingsBefore)
{
    struct Case {
        PlayGameStatus game;
        int riseLanding;
        int fewestDots;
        int mostDots;
    };
    for (const Case& test : { Case { G::PlayTetrisFour, 7, 4, 6 }, Case { G::PlayTetrisSeven, 13, 6, 7 } }) {
        MakeConsole(1);
        landingSounds.clear();
        TetrisManager& manager = StartGame(test.game);
        // Drops the sounds of the start, which would otherwise be counted with the first landing.
        Sounds();
        // Stops one landing before the rise, so that the board can be checked just before it.
        LandSquares(manager, test.riseLanding - 1);
        for (std::size_t landing = 0; landing < landingSounds.size(); ++landing) {
            // The index counts from 0. With a rise at landing 7 the warning belongs to landing 5,
            // which is index 4.
            const int expected = static_cast<int>(landing) + 1 == test.riseLanding - 2 ? 1 : 0;
            EXPECT_EQ(Count(landingSounds[landing], "PlayWarning"), expected) << ToString(test.game) << " " << landing + 1;
        }
        // Column 10 stays empty, so the rows hold 10 of 11 cells and none is cleared before the
        // rise.
        EXPECT_EQ(CellsInRow(manager, 0), 10) << ToString(test.game);
        LandSquares(manager, 1);
        // Gives the rise a few frames to finish before the grid is read.
        Frames(6);
        EXPECT_EQ(Count(landingSounds.back(), "PlayGridUp"), 1) << ToString(test.game);
        // The stack stands one row higher over the new dots.
        const int newDots = CellsInRow(manager, 0);
        EXPECT_GE(newDots, test.fewestDots) << ToString(test.game);
        EXPECT_LE(newDots, test.mostDots) << ToString(test.game);
        // The former row 0, with its 10 cells, is now row 1.
        EXPECT_EQ(CellsInRow(manager, 1), 10) << ToString(test.game);
        // The count of landings starts over after a rise.
        EXPECT_EQ(manager.tetrisMinoDown, 0) << ToString(test.game);
    }
}

TEST_F(TetrisVariantTest, ABombAtTheCornerClearsFiveByFiveAndNothingFallsIntoTheHole)
{
    TetrisManager& manager = StartGame(G::PlayTetrisSeven);
    // These are the bomb's own cells with its pivot at (0, 0); they are kept free so that it fits
    // into the filled corner.
    const std::vector<Vector2> bombCells { { 0, 0 }, { 2, 0 }, { 1, 1 }, { 0, 2 }, { 2, 2 } };
    for (int row = 0; row <= 6; ++row) {
        // Column 10 is left out, so no row is full and only the blast can remove cells.
        for (int x = 0; x < 10; ++x) {
            const Vector2 cell { static_cast<float>(x), static_cast<float>(row) };
            if (std::find(bombCells.begin(), bombCells.end(), cell) == bombCells.end())
                manager.AddGarbageDot(cell);
        }
    }
    // The bomb destroys itself, so a handle is kept that can still be asked whether it is alive; a
    // plain reference would dangle.
    const auto bomb = Place(manager, "TetrisMino_Bomb", { 0.0f, 0.0f }).Handle<TetrisMino>();
    ASSERT_TRUE(RunUntil([&] { return !bomb.IsAlive(); }, 60));
    for (int row = 0; row <= 6; ++row) {
        // One comparison covers both sides: slots inside the block must be empty and those outside
        // must be filled. The block is pushed into the board and not cut off, so a pivot at 0
        // clears 0 to 4 in both directions.
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(manager.Grid().Get(x, row) == nullptr, x <= 4 && row <= 4) << x << "," << row;
    }
    EXPECT_EQ(manager.currentScore, 0);
    EXPECT_EQ(manager.tetrisMinoDown, 8); // a bomb landing is not counted
    // The bomb is gone but the next piece is held back; it arrives within the wait below.
    EXPECT_FALSE(manager.spawnNextTetrisMino);
    Seconds(1.6f);
    EXPECT_TRUE(manager.CurrentPiece() != nullptr && manager.CurrentPiece()->IsFalling());
    // This cell lies right above the hole and has not dropped into it.
    EXPECT_EQ(manager.Grid().Get(0, 5) != nullptr, true);
}

TEST_F(TetrisVariantTest, ABombNeverEndsTheGame)
{
    TetrisManager& manager = StartGame(G::PlayTetrisSeven);
    FillToTheTop(manager, 0);
    // Row 20 is just above the board's rows 0 to 19, so the bomb comes to rest on a stack that
    // leaves no room.
    const auto bomb = Place(manager, "TetrisMino_Bomb", { 4.0f, 20.0f }).Handle<TetrisMino>();
    ASSERT_TRUE(RunUntil([&] { return !bomb.IsAlive(); }, 60));
    // Columns 2 to 6 of rows 15 to 19 are gone.
    EXPECT_EQ(CellsOf(manager, 19), (std::vector<Vector2> { { 1, 19 }, { 7, 19 }, { 8, 19 }, { 9, 19 }, { 10, 19 } }));
    Seconds(1.6f);
    EXPECT_TRUE(IsPlaying());
    EXPECT_TRUE(manager.CurrentPiece() != nullptr && manager.CurrentPiece()->IsFalling());
}

TEST_F(TetrisVariantTest, ASingleBrickSinksToTheLowestEmptySlotOfItsColumn)
{
    TetrisManager& manager = StartGame(G::PlayTetrisSeven);
    // The empty slot in row 1 is closed off from above by rows 2 and 3, so the brick has to pass
    // through filled cells to reach it.
    for (const int row : { 0, 2, 3 })
        manager.AddGarbageDot({ 4.0f, static_cast<float>(row) });
    TetrisMino& brick = Place(manager, "TetrisMino_Single", { 4.0f, 8.0f });
    ASSERT_TRUE(RunUntil([&] { return !brick.IsFalling(); }, 600));
    EXPECT_EQ(brick.LocalPosition(), (Vector2 { 4.0f, 1.0f }));
    EXPECT_EQ(manager.Grid().Get(4, 1)->Parent(), &brick);
    EXPECT_TRUE(brick.Child(0)->ActiveSelf()); // at rest it shows its lit image
    // The cells it passed through must still belong to the dots; the brick may not leave its own
    // entry in their slots.
    for (const int row : { 2, 3 })
        EXPECT_NE(manager.Grid().Get(4, row)->Parent(), &brick) << row;
}

TEST_F(TetrisVariantTest, VariantSevenSpacesItsBombsAndSingleBricks)
{
    TetrisManager& manager = StartGame(G::PlayTetrisSeven);
    // Every piece goes through the preview, so the first two names and then each new preview give
    // the drawing order without repeats.
    std::vector<std::string> names { manager.CurrentPiece()->Name(), manager.PreviewPiece()->Name() };
    for (int spawn = 0; spawn < 500; ++spawn) {
        manager.SpawnNextTetrisMino();
        names.push_back(manager.PreviewPiece()->Name());
    }
    const auto indexesOf = [&](const std::string& name) {
        std::vector<std::size_t> indexes;
        for (std::size_t index = 0; index < names.size(); ++index) {
            if (names[index] == name)
                indexes.push_back(index);
        }
        return indexes;
    };
    const auto bombs = indexesOf("TetrisMino_Bomb");
    const auto singles = indexesOf("TetrisMino_Single");
    // At least two of each are needed; otherwise front() would read an empty list or the loops
    // over the distances would check nothing.
    ASSERT_GE(bombs.size(), 2u);
    ASSERT_GE(singles.size(), 2u);
    EXPECT_GE(bombs.front(), 10u); // the 11th piece at the earliest
    EXPECT_GE(singles.front(), 7u);
    // A distance of 9 leaves at least eight other pieces between two bombs; for single bricks 6
    // leaves at least five.
    for (std::size_t index = 1; index < bombs.size(); ++index)
        EXPECT_GE(bombs[index] - bombs[index - 1], 9u);
    for (std::size_t index = 1; index < singles.size(); ++index)
        EXPECT_GE(singles[index] - singles[index - 1], 6u);
}

TEST_F(TetrisVariantTest, ABombPreviewStandsOneColumnFurtherLeft)
{
    TetrisManager& manager = StartGame(G::PlayTetrisSeven);
    bool seen = false;
    for (int spawn = 0; spawn < 200 && !seen; ++spawn) {
        manager.SpawnNextTetrisMino();
        // The preview is handed out as the general piece type, which has to be cast before isBomb
        // can be read.
        const auto& preview = static_cast<const TetrisMino&>(*manager.PreviewPiece());
        if (preview.isBomb) {
            seen = true;
            EXPECT_EQ(preview.LocalPosition(), (Vector2 { 13.0f, 10.0f }));
        }
    }
    // Without this the test would pass when no bomb was drawn in 200 spawns.
    EXPECT_TRUE(seen);
}

TEST_F(TetrisVariantTest, WithTheClockwiseSettingTheStraightPreviewStandsOneColumnFurtherLeft)
{
    for (const int brickRotate : { -90, 90 }) {
        MakeConsole(1);
        // Set after MakeConsole, because a new console reads the saved settings.
        SaveManager::brickRotate = brickRotate;
        TetrisManager& manager = StartGame();
        std::set<std::string> orientations;
        for (int spawn = 0; spawn < 300; ++spawn) {
            manager.SpawnNextTetrisMino();
            const FallingPiece& preview = *manager.PreviewPiece();
            if (preview.Name() != "TetrisMino_I")
                continue;
            orientations.insert(preview.Orientation());
            // -90 is the clockwise setting; it puts the preview in column 13 whether it lies or
            // stands.
            EXPECT_EQ(preview.LocalPosition(), brickRotate == -90 ? (Vector2 { 13.0f, 10.0f }) : (Vector2 { 14.0f, 10.0f }))
                << brickRotate << " " << preview.Orientation();
        }
        EXPECT_EQ(orientations.size(), 2u) << brickRotate; // lying and upright both came
    }
}

TEST_F(TetrisVariantTest, UpsideDownHangsGarbageFromTheTopAndPiecesFallUp)
{
    // Level 2 brings one row of garbage, which hangs in the top row, 19.
    TetrisManager& manager = StartGame(G::PlayTetrisSix, 2);
    EXPECT_GE(CellsInRow(manager, 19), 4);
    EXPECT_LE(CellsInRow(manager, 19), 6);
    for (int row = 0; row < 19; ++row)
        EXPECT_EQ(CellsInRow(manager, row), 0) << row;
    FallingPiece& piece = *manager.CurrentPiece();
    const std::vector<Vector2> cells = piece.CellPositions();
    // The topmost cell of the new piece is in row -1, just below the board, and the piece enters
    // from there.
    EXPECT_EQ(std::max_element(cells.begin(), cells.end(), [](Vector2 a, Vector2 b) { return a.y < b.y; })->y, -1.0f);
    const float row = piece.LocalPosition().y;
    ASSERT_TRUE(RunUntil([&] { return piece.LocalPosition().y != row; }, 60));
    EXPECT_EQ(piece.LocalPosition().y, row + 1.0f);
}

TEST_F(TetrisVariantTest, UpsideDownRemovesAFullRowAndMovesTheRowsBelowItUp)
{
    TetrisManager& manager = StartGame(G::PlayTetrisSix);
    // Only column 10 is missing from row 10. The piece fills it with its top cell, and its other
    // three stand in rows 7 to 9.
    FillRow(manager, 10, { 10 });
    manager.AddGarbageDot({ 10.0f, 11.0f });
    manager.AddGarbageDot({ 2.0f, 9.0f });
    manager.AddGarbageDot({ 3.0f, 5.0f });
    // An upright straight piece in column 10, rows 7 to 10, stopped by the dot above it.
    TetrisMino& piece = Place(manager, "TetrisMino_I", { 10.0f, 9.0f }, 270.0f);
    ASSERT_TRUE(RunUntil([&] { return !piece.IsFalling(); }, 60));
    ASSERT_TRUE(RunUntil([&] { return manager.spawnNextTetrisMino; }, 120));
    EXPECT_EQ(manager.currentScore, 100);
    // Rows below the cleared one move up by one: (2, 9) and the piece's cell in row 9 come to row
    // 10, (3, 5) comes to row 6. Row 11 lies above and stays. Row 7 takes over the empty row 6.
    EXPECT_EQ(CellsOf(manager, 10), (std::vector<Vector2> { { 2, 10 }, { 10, 10 } }));
    EXPECT_EQ(CellsOf(manager, 11), (std::vector<Vector2> { { 10, 11 } }));
    EXPECT_EQ(CellsOf(manager, 6), (std::vector<Vector2> { { 3, 6 } }));
    EXPECT_EQ(CellsOf(manager, 8), (std::vector<Vector2> { { 10, 8 } }));
    EXPECT_EQ(CellsInRow(manager, 7), 0);
}

TEST_F(TetrisVariantTest, UpsideDownTopsOutBelowRowZero)
{
    TetrisManager& manager = StartGame(G::PlayTetrisSix);
    // With every row blocked, the piece can't enter from below and the game has to end.
    FillToTheTop(manager, 0);
    EXPECT_TRUE(RunUntil([] { return !IsPlaying(); }, 900));
}

TEST_F(TetrisVariantTest, EveryVariantKeepsItsOwnHighScore)
{
    struct Case {
        // The pointer leads to the live saved value, so the same case can be read again after the
        // restart.
        PlayGameStatus game;
        std::int32_t* highScore;
    };
    for (const Case& test : { Case { G::PlayTetris, &SaveManager::highScoreTetris },
             Case { G::PlayTetrisTwo, &SaveManager::highScoreTetrisTwo },
             Case { G::PlayTetrisThree, &SaveManager::highScoreTetrisThree },
             Case { G::PlayTetrisFour, &SaveManager::highScoreTetrisFour },
             Case { G::PlayTetrisFive, &SaveManager::highScoreTetrisFive },
             Case { G::PlayTetrisSix, &SaveManager::highScoreTetrisSix },
             Case { G::PlayTetrisSeven, &SaveManager::highScoreTetrisSeven } }) {
        MakeConsole(1);
        // The fifth game has its own manager type. The cast gives both branches one common base
        // type.
        BrickPuzzleManager& manager = test.game == G::PlayTetrisFive
            ? static_cast<BrickPuzzleManager&>(StartGame<TetrisFiveManager>(test.game))
            : StartGame(test.game);
        manager.numberOfRowsIsCleard = 1;
        manager.UpdateScore();
        EXPECT_EQ(*test.highScore, 100) << ToString(test.game);
        // Leaving through the exit button ends the game before the console is replaced, and the
        // score must have been saved by then.
        GUIManager::Instance().PressExitBtn();
        Frames(1);
        MakeConsole(1); // a new start reads the saved file
        EXPECT_EQ(*test.highScore, 100) << ToString(test.game);
    }
}

TEST_F(TetrisVariantTest, EveryBrickPuzzlePlaysFromTheSelectionScreenToTheFinishMenu)
{
    for (const PlayGameStatus game : { G::PlayTetris, G::PlayTetrisTwo, G::PlayTetrisThree, G::PlayTetrisFour,
             G::PlayTetrisFive, G::PlayTetrisSix, G::PlayTetrisSeven }) {
        MakeConsole(3);
        GUIManager& screen = GUIManager::Instance();
        screen.menuStatus = MenuStatus::SelectingGame;
        // The cast relies on both enums using the same numbers for these games.
        screen.selectGameStatus = static_cast<SelectGameStatus>(game);
        screen.PressStartPauseGame();
        // The soft drop held on the keyboard piles every piece up in the middle.
        console->KeyEvent(Key::Down, true);
        // The limit is 7200 frames, two minutes of play at 60 frames a second. Both conditions
        // must hold in the same frame: the menu is shown and the game is over.
        EXPECT_TRUE(RunUntil([&] { return IsShown(screen.finishMenu) && !IsPlaying(); }, 60 * 120)) << ToString(game);
    }
}

} // namespace
} // namespace pixelora
