/*
 * Checks the variant whose pieces turn by stepping an index through a list of layouts. The fixture
 * adds a typed start, a typed placement and a single rotate press. The tests note a piece's cells,
 * drain the sound log, press, and then compare cells, index and sound count, so the drain has to
 * come after the placement and before the press.
 */
#include "BrickPuzzleFixture.h"

namespace pixelora {
namespace {

class TetrisFiveTest : public BrickPuzzleFixture {
protected:
    TetrisFiveManager& Start() { return StartGame<TetrisFiveManager>(PlayGameStatus::PlayTetrisFive); }
    TetrisFiveMino& PlaceFive(TetrisFiveManager& manager, const std::string& name, Vector2 pivot)
    {
        return PlaceNew<TetrisFiveMino>(manager, name, pivot);
    }
    // One frame follows each press, so the result is in place before the caller checks it or
    // presses again.
    void RotateOnce(TetrisFiveManager& manager)
    {
        manager.Rotate();
        Frames(1);
    }
};

TEST_F(TetrisFiveTest, NoPieceEqualsEitherOfTheTwoBeforeIt)
{
    TetrisFiveManager& manager = Start();
    // Each spawn puts one new piece into the preview. Starting with the first two and adding only
    // previews lists every piece once, in the order drawn.
    std::vector<std::string> names { manager.CurrentPiece()->Name(), manager.PreviewPiece()->Name() };
    for (int spawn = 0; spawn < 300; ++spawn) {
        manager.SpawnNextTetrisMino();
        names.push_back(manager.PreviewPiece()->Name());
    }
    for (std::size_t index = 2; index < names.size(); ++index) {
        EXPECT_NE(names[index], names[index - 1]) << index;
        // Stricter than a ban on three in a row: A B A fails here too.
        EXPECT_NE(names[index], names[index - 2]) << index;
    }
}

TEST_F(TetrisFiveTest, AThreeLayoutPieceRotatedThreeTimesIsBackInItsFirstLayout)
{
    TetrisFiveManager& manager = Start();
    TetrisFiveMino& piece = PlaceFive(manager, "TetrisFiveMino_Pair", { 5.0f, 10.0f });
    // The three presses below make a full round only with three layouts: 0, 1, 2 and back to 0.
    ASSERT_EQ(piece.listState.size(), 3u);
    const std::vector<Vector2> before = piece.CellPositions();
    Sounds();
    for (int press = 0; press < 3; ++press)
        RotateOnce(manager);
    EXPECT_EQ(piece.indexState, 0);
    EXPECT_EQ(piece.CellPositions(), before);
    EXPECT_EQ(Count(Sounds(), "PlayRotate"), 3);
}

TEST_F(TetrisFiveTest, ABlockedRotationToTheFirstLayoutLeavesTheLastOne)
{
    TetrisFiveManager& manager = Start();
    // The first layout of the pair takes the cell right of the pivot; something is there.
    manager.AddGarbageDot({ 6.0f, 10.0f });
    // The piece starts one row above the dot, so that its first layout fits and two free turns can
    // bring it to state 2.
    TetrisFiveMino& piece = PlaceFive(manager, "TetrisFiveMino_Pair", { 5.0f, 11.0f });
    RotateOnce(manager);
    RotateOnce(manager);
    piece.SetLocalPosition({ 5.0f, 10.0f });
    // The piece was moved by hand, so the grid has to be told before it is used for the next
    // overlap test.
    manager.UpdateGrid(piece);
    ASSERT_EQ(piece.indexState, 2);
    const std::vector<Vector2> before = piece.CellPositions();
    Sounds();
    // The step from 2 wraps to 0, which needs the taken cell (6, 10). The index has to stay at 2
    // along with the cells, or the next press would start from the wrong layout.
    RotateOnce(manager);
    EXPECT_EQ(piece.indexState, 2);
    EXPECT_EQ(piece.CellPositions(), before);
    EXPECT_EQ(Count(Sounds(), "PlayRotate"), 0);
}

TEST_F(TetrisFiveTest, AOneLayoutPieceKeepsItsLayoutAndPlaysTheRotateSound)
{
    TetrisFiveManager& manager = Start();
    TetrisFiveMino& piece = PlaceFive(manager, "TetrisFiveMino_Dot", { 5.0f, 10.0f });
    const std::vector<Vector2> before = piece.CellPositions();
    Sounds();
    RotateOnce(manager);
    EXPECT_EQ(piece.indexState, 0);
    EXPECT_EQ(piece.CellPositions(), before);
    // The press counts as a successful turn although no cell moves.
    EXPECT_EQ(Count(Sounds(), "PlayRotate"), 1);
}

TEST_F(TetrisFiveTest, ATurnOffTheRightEdgeShiftsLeft)
{
    TetrisFiveManager& manager = Start();
    TetrisFiveMino& piece = PlaceFive(manager, "TetrisFiveMino_Three", { 10.0f, 10.0f });
    // Upright (state 2) in column 10, then on to state 3, which reaches into column 11.
    piece.indexState = 2;
    // Setting the index alone does not move the cells; ChangeState lays them out, and UpdateGrid
    // then enters them.
    piece.ChangeState();
    manager.UpdateGrid(piece);
    // The starting place must be valid, so that the shift from column 10 to 9 can come only from
    // the turn.
    ASSERT_TRUE(piece.CheckIsValidPosition());
    RotateOnce(manager);
    EXPECT_EQ(piece.indexState, 3);
    EXPECT_EQ(piece.LocalPosition().x, 9.0f);
}

TEST_F(TetrisFiveTest, ThePreviewWaitsOneRowHigherAndEveryPieceStartsInItsFirstLayout)
{
    TetrisFiveManager& manager = Start();
    for (int spawn = 0; spawn < 20; ++spawn) {
        // Column 14 lies to the right of the board, whose columns run from 0 to 10.
        EXPECT_EQ(manager.PreviewPiece()->LocalPosition(), (Vector2 { 14.0f, 11.0f }));
        EXPECT_EQ(manager.PreviewPiece()->Orientation(), "0");
        manager.SpawnNextTetrisMino();
    }
}

} // namespace
} // namespace pixelora
