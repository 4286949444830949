/*
 * Plays supplement shooting, where shots stick to the mass from below and a full row clears, and
 * checks rows, clearing, scoring and the gun's loss. Most tests lay out rows with Fill, shoot into
 * a gap and step the frames until isClearingRow turns on and off again. That flag is the state the
 * rules hang on: while it is set, the mass, the shots in flight and new shots have to wait. The
 * scoring tests skip the play and set numberOfRowsIsCleard before calling UpdateScore.
 */
#include "ShootingTestSupport.h"

namespace pixelora {
namespace {

using Supplement = SupplementShootingManager;

// A clearing hides dots before it takes them out of the grid, so a dot that is found but inactive
// is one already wiped.
int HiddenInRow(const ShootingManagerBase& manager, int y)
{
    int hidden = 0;
    for (int x = 0; x < ShootingManagerBase::gridWidth; ++x) {
        const Object* dot = manager.Lookup({ static_cast<float>(x), static_cast<float>(y) });
        hidden += dot != nullptr && !dot->ActiveSelf() ? 1 : 0;
    }
    return hidden;
}

// Level 7 hangs six start rows, 14 to 19, and leaves row 13 empty. At level 1 the first row comes
// in frame 210, which is 3.5 s at 60 frames a second.
TEST_F(ShootingConsoleTest, StartRowsHave3To6DotsAndTheFirstRowComesAt35SecondsAfterASetting)
{
    Supplement* manager = Start<Supplement>(7);
    for (int y = 14; y <= 19; ++y) {
        const std::string row = Row(*manager, y);
        const auto dots = std::count(row.begin(), row.end(), '#');
        EXPECT_GE(dots, 3) << y;
        EXPECT_LE(dots, 6) << y;
    }
    EXPECT_EQ(Row(*manager, 13), "..........");
    EXPECT_EQ(StatusValue(), "0/20");
    manager->FinishGame();
    Frames(1);

    manager = Start<Supplement>(1);
    Frames(firstDescentFrameSupplementShooting - 1);
    EXPECT_EQ(manager->DotCount(), 0);
    Frames(1);
    EXPECT_GE(manager->DotCount(), 3);
    // Just one row has come in, so all the dots counted above are in row 19.
    EXPECT_EQ(Row(*manager, 18), "..........");
}

TEST_F(ShootingConsoleTest, AShotIntoAnEmptyColumnSticksInRow19TheNextBelowIt)
{
    Supplement* manager = Start<Supplement>(1);
    ASSERT_TRUE(manager->Shoot({ 4.0f, 1.0f }));
    EXPECT_EQ(Count(Sounds(), "PlayMove"), 1);
    // From row 2 the shot is in row 19 after 17 frames and still counts as a bullet. It becomes
    // part of the mass within the next two.
    Frames(17);
    EXPECT_EQ(manager->Bullets().size(), 1u);
    Frames(2);
    EXPECT_TRUE(manager->Bullets().empty());
    EXPECT_EQ(Row(*manager, 19), "....#.....");
    ASSERT_TRUE(manager->Shoot({ 4.0f, 1.0f }));
    Frames(20);
    EXPECT_EQ(Row(*manager, 19), "....#.....");
    EXPECT_EQ(Row(*manager, 18), "....#.....");
    EXPECT_EQ(manager->DotCount(), 2);
}

TEST_F(ShootingConsoleTest, AFullRowClearsFromTheMiddleAndThePartBelowMovesUp)
{
    SaveManager::highScoreSupplementShooting = 0;
    Supplement* manager = Start<Supplement>(1);
    // The dot at (4, 16) stops the shot in row 15, where column 4 is the only gap.
    Fill(*manager, 16, "#...#.....");
    Fill(*manager, 15, "####.#####");
    Fill(*manager, 14, "..#.......");
    Fill(*manager, 13, ".......#..");
    ASSERT_TRUE(manager->Shoot({ 4.0f, 1.0f }));
    while (!manager->isClearingRow)
        Frames(1);
    EXPECT_EQ(Count(Sounds(), "PlayLineClear"), 1);
    // Columns 4 and 5 at once, then a pair outwards every 0.025 s.
    std::vector<int> hidden { HiddenInRow(*manager, 15) };
    // 0.025 s is 1.5 frames, so a pair takes two frames: 2 dots are hidden at first, still 2 a
    // frame later, then 4.
    for (int frame = 0; frame < 8 && manager->isClearingRow; ++frame) {
        Frames(1);
        hidden.push_back(HiddenInRow(*manager, 15));
    }
    EXPECT_EQ(hidden.front(), 2);
    EXPECT_EQ((std::vector<int>(hidden.begin(), hidden.begin() + 3)), (std::vector<int> { 2, 2, 4 }));
    const Object* left = manager->Lookup({ 4.0f, 15.0f });
    const Object* right = manager->Lookup({ 5.0f, 15.0f });
    // The dots may already be gone from the grid by now, so they are checked only if both are
    // still found.
    if (left != nullptr && right != nullptr) {
        EXPECT_FALSE(left->ActiveSelf());
        EXPECT_FALSE(right->ActiveSelf());
    }
    while (manager->isClearingRow)
        Frames(1);
    // The row above the cleared one stays. Rows 14 and 13 below it move up by one, towards the top
    // the mass hangs from.
    EXPECT_EQ(Row(*manager, 16), "#...#.....");
    EXPECT_EQ(Row(*manager, 15), "..#.......");
    EXPECT_EQ(Row(*manager, 14), ".......#..");
    EXPECT_EQ(Row(*manager, 13), "..........");
    EXPECT_EQ(manager->currentScore, 100);
    EXPECT_EQ(manager->currentLines, 1);
    EXPECT_EQ(StatusValue(), "1/20");
    EXPECT_EQ(SaveManager::highScoreSupplementShooting, 100);
    // UpdateScore uses up the number of rows found, so the same row can't score twice.
    EXPECT_EQ(manager->numberOfRowsIsCleard, 0);
}

TEST_F(ShootingConsoleTest, TheClearingTakes0125Seconds)
{
    Supplement* manager = Start<Supplement>(1);
    Fill(*manager, 19, "####.#####");
    ASSERT_TRUE(manager->Shoot({ 4.0f, 1.0f }));
    int frames = 0;
    while (!manager->isClearingRow)
        Frames(1);
    while (manager->isClearingRow) {
        Frames(1);
        ++frames;
    }
    // Five waits of 0.025 s, each counted in whole frames of 1/60 s.
    EXPECT_GE(frames, 7);
    // 0.125 s is 7.5 frames, but five waits rounded up to two frames each come to 10.
    EXPECT_LE(frames, 10);
    EXPECT_EQ(manager->DotCount(), 0);
}

// The bonus is 25 for each level above 1. At level 4 and speed 1 three rows bring 100 + 75 = 175
// and the fourth 100, so the total goes 175, 350, 525, 625. At speed 3 a row is worth 150 before
// the bonus.
TEST_F(ShootingConsoleTest, TheFirstLevelMinus1RowsOfALifeCarryTheLevelBonus)
{
    struct Case {
        int level;
        int speed;
        std::vector<int> scores;
    };
    for (const Case& test : { Case { 4, 1, { 175, 350, 525, 625 } }, Case { 4, 3, { 225, 450, 675, 825 } },
             Case { 1, 1, { 100, 200 } } }) {
        Supplement* manager = Start<Supplement>(test.level, test.speed);
        std::vector<int> scores;
        for (std::size_t row = 0; row < test.scores.size(); ++row) {
            // Stands in for a row found by the game. It has to be set again for each call because
            // scoring resets it.
            manager->numberOfRowsIsCleard = 1;
            manager->UpdateScore();
            scores.push_back(manager->currentScore);
        }
        EXPECT_EQ(scores, test.scores) << test.level << "/" << test.speed;
        // Nothing found, nothing scored.
        manager->UpdateScore();
        EXPECT_EQ(manager->currentScore, test.scores.back());
        manager->FinishGame();
        Frames(1);
    }
}

TEST_F(ShootingConsoleTest, The20thRowRaisesTheSpeedAndTheGoalStartsOver)
{
    Supplement* manager = Start<Supplement>(1, 3);
    // One row short of the goal of 20.
    manager->currentLines = 19;
    manager->numberOfRowsIsCleard = 1;
    manager->UpdateScore();
    EXPECT_EQ(SaveManager::speed, 4);
    EXPECT_EQ(manager->currentLines, 0);
    EXPECT_EQ(StatusValue(), "0/20");
    // The row scores at the raised speed.
    EXPECT_EQ(manager->currentScore, 100 + 25 * 4 - 25);
    EXPECT_FLOAT_EQ(SaveManager::timeFallDownSupplementShooting, 2.9f);
    EXPECT_EQ(Count(Sounds(), "GameWin"), 1);
    // Sets the speed directly to reach the last rise, from 9 to 10, within the same game.
    SaveManager::speed = 9;
    manager->currentLines = 19;
    manager->numberOfRowsIsCleard = 1;
    manager->UpdateScore();
    EXPECT_EQ(StatusLabel(), "E n d l e s s");
    EXPECT_EQ(StatusValue(), "");
}

TEST_F(ShootingConsoleTest, NoShotWithADotRightAboveTheGunOrWhileARowClears)
{
    Supplement* manager = Start<Supplement>(1);
    // A shot starts in row 2, right above the gun, so a dot in that cell leaves it no room.
    manager->AddDot({ 4.0f, 2.0f });
    manager->StartFire();
    Frames(30);
    EXPECT_TRUE(manager->Bullets().empty());
    EXPECT_EQ(Count(Sounds(), "PlayMove"), 0);
    EXPECT_EQ(manager->DotCount(), 1);
    // Beside it the gun fires as soon as the gate and the pause between shots allow.
    PutGunAt(*manager, 3);
    Frames(12);
    EXPECT_GE(Count(Sounds(), "PlayMove"), 1);
    manager->EndFire();
    // Lets the shots still in flight stick before the flag is set by hand.
    Frames(30);

    manager->isClearingRow = true;
    EXPECT_FALSE(manager->Shoot({ 6.0f, 1.0f }));
    // No real clearing is running that would end and reset the flag.
    manager->isClearingRow = false;
}

// A shot that sticks while the descent waits for it fills a row: the mass stays where it is
// until the clearing has ended, and only then steps down.
TEST_F(ShootingConsoleTest, AShotStickingWhileTheDescentWaitsKeepsTheRowsStillUntilTheClearingEnds)
{
    Supplement* manager = Start<Supplement>(1);
    Fill(*manager, 11, "....#.....");
    Fill(*manager, 10, "####.#####");
    Fill(*manager, 9, "#.........");
    // 210 - 9 = 201 frames, then 8 for the flight from row 2 to row 10, so frame 209 ends with the
    // shot in the gap and the descent falls due in frame 210.
    Frames(firstDescentFrameSupplementShooting - 9);
    // At (4, 10), right below the dot of row 11, as the descent falls due.
    ASSERT_TRUE(manager->Shoot({ 4.0f, 1.0f }));
    Frames(8);
    ASSERT_EQ(manager->Bullets().size(), 1u);
    EXPECT_EQ(Cell(manager->Bullets().front().Get()), (Vector2 { 4, 10 }));
    Frames(1);
    ASSERT_TRUE(manager->isClearingRow);
    EXPECT_EQ(Row(*manager, 19), "..........");
    while (manager->isClearingRow) {
        EXPECT_EQ(Row(*manager, 11), "....#.....");
        // Row 10 reads as full to the end of the clearing, since hidden dots are still found in
        // the grid.
        EXPECT_EQ(Row(*manager, 10), "##########");
        EXPECT_EQ(Row(*manager, 9), "#.........");
        EXPECT_EQ(Row(*manager, 19), "..........");
        Frames(1);
    }
    // Cleared: row 9 moved up into row 10, row 11 stayed.
    EXPECT_EQ(Row(*manager, 11), "....#.....");
    EXPECT_EQ(Row(*manager, 10), "#.........");
    EXPECT_EQ(manager->currentScore, 100);
    // The delayed step comes in the first frame after the clearing.
    Frames(1);
    // Then the descent steps.
    EXPECT_EQ(Row(*manager, 10), "....#.....");
    EXPECT_EQ(Row(*manager, 9), "#.........");
    const std::string newRow = Row(*manager, 19);
    EXPECT_NE(newRow, "..........");
    // The two dots left over plus the new row: the ten of the cleared row are gone and nothing was
    // added twice.
    EXPECT_EQ(manager->DotCount(), 2 + std::count(newRow.begin(), newRow.end(), '#'));
}

TEST_F(ShootingConsoleTest, ShotsInFlightStandStillWhileARowClears)
{
    Supplement* manager = Start<Supplement>(1);
    Fill(*manager, 19, "####.#####");
    ASSERT_TRUE(manager->Shoot({ 4.0f, 1.0f }));
    // The head start of three frames keeps the second shot three rows lower when the first one
    // sticks.
    Frames(3);
    PutGunAt(*manager, 8);
    // Row 19 fills as the first shot sticks; a second shot in column 8 then waits.
    ASSERT_TRUE(manager->Shoot({ 8.0f, 1.0f }));
    while (!manager->isClearingRow)
        Frames(1);
    ASSERT_EQ(manager->Bullets().size(), 1u);
    const Vector2 waiting = Cell(manager->Bullets().front().Get());
    // A clearing lasts at least 7 frames, so after 4 the shot must not have moved yet.
    Frames(4);
    EXPECT_EQ(Cell(manager->Bullets().front().Get()), waiting);
    while (manager->isClearingRow)
        Frames(1);
    Frames(25);
    EXPECT_TRUE(manager->Bullets().empty());
    // The cleared row is empty again when the second shot arrives, so it goes all the way up to
    // row 19.
    EXPECT_EQ(Row(*manager, 19), "........#.");
}

TEST_F(ShootingConsoleTest, TheMassReachingRow1DestroysTheGunAndALifeRestartsTheLevel)
{
    Supplement* manager = Start<Supplement>(2);
    manager->currentScore = 300;
    manager->currentLines = 5;
    // One step takes this dot from row 2 to row 1, so the gun is lost at the first descent, in
    // frame 210, well inside the limit of 400 frames.
    Fill(*manager, 2, "#.........");
    int frames = 0;
    while (manager->Player() != nullptr && frames < 400) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(manager->Player(), nullptr);
    EXPECT_EQ(Count(Sounds(), "PlayExpolosionPLayer"), 1);
    // The count goes on from the first loop, so the limit of 1200 frames covers the loss and the
    // return together.
    while (manager->Player() == nullptr && frames < 1200) {
        Frames(1);
        ++frames;
    }
    ASSERT_NE(manager->Player(), nullptr);
    EXPECT_EQ(manager->playerHealth, 3);
    EXPECT_EQ(manager->currentScore, 300);
    EXPECT_EQ(manager->currentLines, 5);
    // Level 2 hangs one start row, so row 18 is empty, and the dot that reached row 1 is gone with
    // the old mass.
    EXPECT_EQ(Row(*manager, 18), "..........");
    EXPECT_EQ(Row(*manager, 1), "..........");
    EXPECT_FALSE(manager->isClearingRow);
}

} // namespace
} // namespace pixelora
