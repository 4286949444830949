/*
 * Plays whole console games of shooting players frame by frame and checks the descent of the mass,
 * shots, the falling enemy bullet, lives, scoring and steering. A test starts a game with Start,
 * sets up dots, counters or the gun's column by hand, advances time with Frames or Seconds and
 * then reads rows, score, status text and sounds. Frame numbers count from Start at 60 frames a
 * second, so extra frames before a timed step shift the result. Sound counts rely on Sounds()
 * handing over what was played since the previous call. Loops over several cases finish a game and
 * run one frame before starting the next.
 */
#include "ShootingTestSupport.h"

namespace pixelora {
namespace {

using Players = ShootingPlayersManager;
using Supplement = SupplementShootingManager;

int DotsInRow(const ShootingManagerBase& manager, int y)
{
    // Row marks a cell by whether Lookup finds a dot there, so a dot that is hidden but still in
    // the grid counts too.
    const std::string row = ShootingConsoleTest::Row(manager, y);
    return static_cast<int>(std::count(row.begin(), row.end(), '#'));
}

// Level n starts with n - 1 rows hanging down from row 19, and level 1 therefore with an empty
// screen, which makes it the level for timing the first new row.
TEST_F(ShootingConsoleTest, StartRowsHangByLevelAndTheFirstRowComesAt185Seconds)
{
    struct Case {
        int level;
        int rows;
    };
    for (const Case test : { Case { 1, 0 }, Case { 5, 4 }, Case { 10, 9 } }) {
        Players* manager = Start<Players>(test.level);
        for (int y = 0; y < ShootingManagerBase::gridHeight; ++y) {
            const int dots = DotsInRow(*manager, y);
            // At level 5 this is y > 15, so the four rows 16 to 19 must hold 6 to 8 dots and the
            // rows below must be empty.
            if (y > 19 - test.rows) {
                EXPECT_GE(dots, 6) << "level " << test.level << " row " << y;
                EXPECT_LE(dots, 8) << "level " << test.level << " row " << y;
            } else {
                EXPECT_EQ(dots, 0) << "level " << test.level << " row " << y;
            }
        }
        // The number of start dots is the limit up to which scored dots earn the level bonus, so
        // it has to match what was really hung.
        EXPECT_EQ(manager->levelMultiMino, manager->DotCount());
        EXPECT_EQ(Cell(manager->Player()), (Vector2 { 4, 0 }));
        EXPECT_EQ(StatusLabel(), "g o a l");
        EXPECT_EQ(StatusValue(), "0/300");
        manager->FinishGame();
        Frames(1);
    }

    Players* manager = Start<Players>(1);
    // 1.85 s at 60 frames a second is frame 111: after 110 frames the grid is still empty, and one
    // more frame brings the row.
    Frames(firstDescentFrameShootingPlayers - 1);
    EXPECT_EQ(manager->DotCount(), 0);
    Frames(1);
    EXPECT_GE(DotsInRow(*manager, 19), 6);
    EXPECT_LE(DotsInRow(*manager, 19), 8);
    EXPECT_EQ(manager->DotCount(), DotsInRow(*manager, 19));
}

// Follows one dot from row 19 to row 1, which takes 19 - 1 = 18 steps. Speed 10 shortens the wait
// between them.
TEST_F(ShootingConsoleTest, ARowReachesRow1AndDestroysTheGunAfter18Steps)
{
    Players* manager = Start<Players>(1, 10);
    // Keep the enemy bullet out of the way.
    manager->BulletEnemy()->SetLocalPosition({ 0.0f, 1000.0f });
    while (manager->DotCount() == 0)
        Frames(1);
    // One dot of the first row, followed down.
    const ObjectHandle<Object> marker = manager->Lookup({ static_cast<float>(Row(*manager, 19).find('#')), 19.0f })->Handle();
    int steps = 0;
    float lastRow = 19.0f;
    while (manager->Player() != nullptr) {
        Frames(1);
        // The handle can tell that its dot has been destroyed, so this check has to come before
        // the dot is read through it.
        ASSERT_TRUE(marker.IsAlive());
        // Frames are many and steps few, so a step is counted when the dot's row differs from the
        // last one seen.
        if (marker->LocalPosition().y != lastRow) {
            lastRow = marker->LocalPosition().y;
            ++steps;
        }
        // Stops the test if the mass sinks past row 1 with the gun still standing.
        ASSERT_LE(steps, 18);
    }
    EXPECT_EQ(steps, 18);
    EXPECT_EQ(lastRow, 1.0f);
    EXPECT_FALSE(manager->isPlaying);
    EXPECT_EQ(Count(Sounds(), "PlayExpolosionPLayer"), 1);
}

// Holding fire: one shot about every 0.15 s (the gate counts whole frames), each knocking out
// exactly one dot of the column above the gun.
TEST_F(ShootingConsoleTest, HeldFireShootsAboutEvery015SecondsOneDotEach)
{
    // The test runs 60 + 20 = 80 frames, short of the first descent in frame 111, so no new row
    // disturbs the dot counts.
    Players* manager = Start<Players>(1);
    manager->BulletEnemy()->SetLocalPosition({ 0.0f, 1000.0f });
    // Ten dots stacked in the gun's start column are more than the shots of 60 frames can use up.
    for (int y = 10; y <= 19; ++y)
        manager->AddDot({ 4.0f, static_cast<float>(y) });
    manager->StartFire();
    std::vector<int> shotFrames;
    int dots = manager->DotCount();
    for (int frame = 1; frame <= 60; ++frame) {
        Frames(1);
        const std::vector<std::string> sounds = Sounds();
        // This sound marks the firing and not the hit: it is expected in frame 1, when the shot is
        // still far below row 10.
        if (Count(sounds, "PlayExpolosionEnemy") == 1)
            shotFrames.push_back(frame);
        EXPECT_GE(dots - manager->DotCount(), 0);
        EXPECT_LE(dots - manager->DotCount(), 1) << "frame " << frame;
        dots = manager->DotCount();
    }
    manager->EndFire();
    // Lets the last shots finish their flight, so that shots and lost dots can be compared.
    Frames(20);
    ASSERT_GE(shotFrames.size(), 5u);
    EXPECT_EQ(shotFrames.front(), 1);
    for (std::size_t index = 1; index < shotFrames.size(); ++index) {
        // 0.15 s is 9 frames, and the gate may run up to two frames over.
        EXPECT_GE(shotFrames[index] - shotFrames[index - 1], 9) << index;
        EXPECT_LE(shotFrames[index] - shotFrames[index - 1], 11) << index;
    }
    // Every shot met a dot: none left the screen at the top.
    EXPECT_EQ(10 - manager->DotCount(), static_cast<int>(shotFrames.size()));
    // At level 1 and speed 1 a dot is worth 10 points with or without the bonus, so the score is
    // simply ten times the shots.
    EXPECT_EQ(manager->currentScore, 10 * static_cast<int>(shotFrames.size()));
    EXPECT_EQ(manager->currentMinos, static_cast<int>(shotFrames.size()));
}

// A shot right below a dot when the descent is due: the mass waits a frame, so the dot is
// knocked out instead of stepping down past the shot.
TEST_F(ShootingConsoleTest, TheDescentWaitsWhileABulletSitsBelowADot)
{
    Players* manager = Start<Players>(1);
    manager->BulletEnemy()->SetLocalPosition({ 0.0f, 1000.0f });
    manager->AddDot({ 4.0f, 10.0f });
    // This dot is out of the shot's way and shows whether the mass has stepped: it stays in row 10
    // while the descent waits.
    manager->AddDot({ 6.0f, 10.0f });
    // 111 - 8 = 103 frames pass here and 7 more after the shot. At one row a frame it is then in
    // row 2 + 7 = 9 at the end of frame 110, with the step due in frame 111.
    Frames(firstDescentFrameShootingPlayers - 8);
    // The shot starts at (4, 2) and stands at (4, 9), right below the dot, as the step falls due.
    manager->Shoot({ 4.0f, 1.0f });
    Frames(7);
    ASSERT_EQ(manager->Bullets().size(), 1u);
    EXPECT_EQ(Cell(manager->Bullets().front().Get()), (Vector2 { 4, 9 }));
    EXPECT_FALSE(manager->GridAvaibleToMoveDown());
    // Frame 111: the hit takes the place of the step, so the other dot keeps its row and no new
    // row appears at the top.
    Frames(1);
    EXPECT_EQ(manager->currentScore, 10);
    EXPECT_TRUE(manager->Bullets().empty());
    EXPECT_EQ(Row(*manager, 10), "......#...");
    EXPECT_EQ(DotsInRow(*manager, 19), 0);
    Frames(1);
    // One frame late, the mass steps.
    EXPECT_EQ(Row(*manager, 9), "......#...");
    EXPECT_GE(DotsInRow(*manager, 19), 6);
}

// Takes the enemy bullet through a full round: waiting in row 20, falling, being shot down, and
// waiting and falling again.
TEST_F(ShootingConsoleTest, AShotDownEnemyBulletFallsAgain3To4SecondsLater)
{
    Players* manager = Start<Players>(1);
    Object* enemy = manager->BulletEnemy();
    // Read before the fall, since the bullet gets a new column when it returns to the top.
    const float column = enemy->LocalPosition().x;
    // It waits 3 to 4 s above the screen, then drops a row every 0.085 s.
    Seconds(2.9f);
    EXPECT_EQ(Cell(enemy), (Vector2 { column, 20 }));
    while (enemy->LocalPosition().y > 12.0f)
        Frames(1);
    EXPECT_EQ(Count(Sounds(), "PlayBulletEnemy"), 1);
    // The gun has to stand in the bullet's column for the shot to meet it.
    PutGunAt(*manager, static_cast<int>(column));
    manager->Shoot(manager->Player()->ShotStart());
    while (!manager->Bullets().empty())
        Frames(1);
    // The bullet is moved to a fixed cell and not destroyed, so the same pointer stays good for
    // the next fall. Hitting it earns no points.
    EXPECT_EQ(Cell(enemy), ShootingPlayersManager::shotDownCell);
    EXPECT_EQ(manager->currentScore, 0);
    // Off the screen at its next step, then back above the screen in a newly drawn column.
    Frames(6);
    EXPECT_EQ(enemy->LocalPosition().y, 20.0f);
    int framesAbove = 0;
    // The limit of 600 frames ends the loop if the bullet never falls again, and the upper bound
    // below then fails.
    while (enemy->LocalPosition().y == 20.0f && framesAbove < 600) {
        Frames(1);
        ++framesAbove;
    }
    EXPECT_GE(framesAbove, 3 * 60);
    // 4 s are 240 frames. The 7 extra ones leave room for a drop step of about 6 frames and for
    // rounding.
    EXPECT_LE(framesAbove, 4 * 60 + 7);
    // The first fall's sound was already taken by the earlier Sounds() call, so this one belongs
    // to the second fall.
    EXPECT_EQ(Count(Sounds(), "PlayBulletEnemy"), 1);
    EXPECT_NE(manager->Player(), nullptr);
}

// Puts the gun so that the bullet comes down on its left, middle and right column in turn.
TEST_F(ShootingConsoleTest, TheEnemyBulletDestroysTheGunOnEachOfItsDots)
{
    for (const int offset : { -1, 0, 1 }) {
        Players* manager = Start<Players>(1);
        Object* enemy = manager->BulletEnemy();
        // The longest wait is 4 s and the first drop follows 0.085 s later, so after 4.1 s the
        // bullet is on its way.
        Seconds(4.1f);
        ASSERT_LT(enemy->LocalPosition().y, 20.0f);
        // With the bullet in column 6 and offset 1 the gun goes to column 5, and its right dot is
        // hit.
        const int column = static_cast<int>(enemy->LocalPosition().x) - offset;
        PutGunAt(*manager, std::clamp(column, 0, 9));
        // Twenty rows at 0.085 s take 1.7 s, so the bullet has come down to the gun within this
        // time.
        Seconds(2.0f);
        // The bullet's column is drawn at random. In column 0 with offset 1 the gun would have to
        // stand in column -1, so it is clamped to 0 and the case is not checked.
        if (column >= 0 && column <= 9) {
            EXPECT_EQ(manager->Player(), nullptr) << offset;
            EXPECT_EQ(Count(Sounds(), "PlayExpolosionPLayer"), 1) << offset;
        }
        manager->FinishGame();
        Frames(1);
    }
}

TEST_F(ShootingConsoleTest, The300thDotRaisesTheSpeedAndTheGoalStartsOver)
{
    struct Case {
        int speed;
        int speedAfter;
        std::string label;
        std::string value;
    };
    for (const Case& test : { Case { 1, 2, "g o a l", "0/300" }, Case { 9, 10, "E n d l e s s", "" },
             Case { 10, 10, "E n d l e s s", "" } }) {
        Players* manager = Start<Players>(1, test.speed);
        // One short of the goal, so the next scored dot is the 300th.
        manager->currentMinos = 299;
        manager->UpdateScore();
        EXPECT_EQ(SaveManager::speed, test.speedAfter);
        EXPECT_EQ(manager->currentMinos, 0);
        EXPECT_EQ(StatusLabel(), test.label);
        EXPECT_EQ(StatusValue(), test.value);
        // The sound goes with a rise in speed. At speed 10 there is none left to reach, so the
        // count starts over silently.
        EXPECT_EQ(Count(Sounds(), "GameWin"), test.speed == 10 ? 0 : 1) << test.speed;
        // One more dot shows that counting goes on from 0, while at speed 10 the value stays
        // blank.
        manager->UpdateScore();
        EXPECT_EQ(StatusValue(), test.speedAfter == 10 ? "" : "1/300");
        manager->FinishGame();
        Frames(1);
    }
    // The new step time holds from the next descent on.
    EXPECT_FLOAT_EQ(SaveManager::timeFallDownShootingPlayers, 0.725f);
}

// The expected points fit 10, plus 4 for each speed above 1, plus a bonus of 2 for each level
// above 1. Level 10 at speed 10 gives 10 + 36 + 18 = 64, and level 3 at speed 2 without the bonus
// gives 14.
TEST_F(ShootingConsoleTest, ADotScoresWithTheLevelBonusWhileFewerDotsScoredThanWereCreated)
{
    struct Case {
        int level;
        int speed;
        bool bonus;
        int points;
    };
    for (const Case test : { Case { 3, 2, true, 18 }, Case { 3, 2, false, 14 }, Case { 1, 1, true, 10 },
             Case { 1, 1, false, 10 }, Case { 10, 10, true, 64 } }) {
        // The high score outlives a game, so without this reset a case worth 18 points would hide
        // the lower ones after it.
        SaveManager::highScoreShootingPlayers = 0;
        Players* manager = Start<Players>(test.level, test.speed);
        manager->levelMultiMino = 50;
        // 49 of 50 leaves one dot with the bonus, and 50 of 50 leaves none.
        manager->levelMultiScore = test.bonus ? 49 : 50;
        manager->UpdateScore();
        EXPECT_EQ(manager->currentScore, test.points) << test.level << "/" << test.speed;
        // The counter moves from 49 to 50 with the bonus dot and stays at 50 after that.
        EXPECT_EQ(manager->levelMultiScore, test.bonus ? 50 : 50);
        EXPECT_EQ(SaveManager::highScoreShootingPlayers, test.points);
        manager->FinishGame();
        Frames(1);
    }
}

// A picture that reaches one column to the left and two to the right of its anchor fits columns 0
// to 9 only with the anchor in 1 to 7: at 7 it ends in column 9.
TEST_F(ShootingConsoleTest, TheExplosionStandsOnRow2AtTheGunsColumnKeptWithin1To7)
{
    for (const auto& [gunColumn, shownAt] : { std::pair { 0, 1 }, std::pair { 1, 1 }, std::pair { 4, 4 }, std::pair { 8, 7 },
             std::pair { 9, 7 } }) {
        Players* manager = Start<Players>(1);
        PutGunAt(*manager, gunColumn);
        manager->PlayerIsDestroy();
        const Object* explosion = nullptr;
        for (const auto& child : manager->Children()) {
            if (child->IsAlive() && child->Name() == "GunExplosion")
                explosion = child.get();
        }
        ASSERT_NE(explosion, nullptr);
        EXPECT_EQ(Cell(explosion), (Vector2 { static_cast<float>(shownAt), 2 })) << gunColumn;
        // Taken while the explosion exists, because the plain pointer must not be used once the
        // object is gone.
        const ObjectHandle<Object> shown = explosion->Handle();
        Seconds(1.25f);
        EXPECT_FALSE(shown.IsAlive());
        manager->FinishGame();
        Frames(1);
    }
}

// Shots in flight when the gun goes keep flying and may still score.
TEST_F(ShootingConsoleTest, BulletsInFlightFlyOnAfterTheGunIsLost)
{
    Players* manager = Start<Players>(1);
    manager->AddDot({ 4.0f, 15.0f });
    manager->Shoot({ 4.0f, 1.0f });
    manager->PlayerIsDestroy();
    // From row 2 the shot needs 13 frames to row 15, and one more is given for the hit.
    Frames(14);
    EXPECT_EQ(manager->currentScore, 10);
    EXPECT_EQ(manager->DotCount(), 0);
}

// A new life rebuilds the field and the bonus counters but carries on score and goal. Level 3 is
// used so that two start rows, 19 and 18, have to come back.
TEST_F(ShootingConsoleTest, ALostLifeKeepsScoreAndCountAndHangsTheStartRowsAgain)
{
    Players* manager = Start<Players>(3);
    manager->currentScore = 500;
    manager->currentMinos = 42;
    PutGunAt(*manager, 7);
    manager->PlayerIsDestroy();
    EXPECT_EQ(manager->Player(), nullptr);
    Seconds(1.2f);
    // One of the four lives is gone before the new gun appears.
    EXPECT_EQ(manager->playerHealth, 3);
    // The rise-and-sink, then the next life.
    int frames = 0;
    while (manager->Player() == nullptr && frames < 600) {
        Frames(1);
        ++frames;
    }
    ASSERT_NE(manager->Player(), nullptr);
    EXPECT_EQ(Cell(manager->Player()), (Vector2 { 4, 0 }));
    EXPECT_TRUE(manager->isPlaying);
    EXPECT_EQ(manager->currentScore, 500);
    EXPECT_EQ(manager->currentMinos, 42);
    EXPECT_EQ(StatusValue(), "42/300");
    EXPECT_GE(DotsInRow(*manager, 19), 6);
    EXPECT_GE(DotsInRow(*manager, 18), 6);
    EXPECT_EQ(DotsInRow(*manager, 17), 0);
    // The bonus limit is taken from the newly hung dots, and the bonus count starts over at 1.
    EXPECT_EQ(manager->levelMultiMino, manager->DotCount());
    EXPECT_EQ(manager->levelMultiScore, 1);
    ASSERT_NE(manager->BulletEnemy(), nullptr);
    EXPECT_EQ(manager->BulletEnemy()->LocalPosition().y, 20.0f);
}

TEST_F(ShootingConsoleTest, TheFourthLostLifeEndsTheGameWithTheHighScoreKept)
{
    SaveManager::highScoreShootingPlayers = 0;
    Players* manager = Start<Players>(1);
    manager->AddDot({ 4.0f, 5.0f });
    manager->Shoot({ 4.0f, 1.0f });
    // The shot needs three frames from row 2 to the dot in row 5. The 10 points it earns are what
    // the high score must keep at the end.
    Frames(5);
    for (int life = 4; life >= 1; --life) {
        // A game that ended too early would never give the gun back, so the loop below must not be
        // entered then.
        ASSERT_EQ(GameManager::Instance().CurrentManager(), manager);
        while (manager->Player() == nullptr)
            Frames(1);
        manager->PlayerIsDestroy();
        Seconds(1.3f);
    }
    EXPECT_EQ(SaveManager::highScoreShootingPlayers, 10);
    // Gives the end of the game time to run through and to leave no current manager.
    Seconds(10.0f);
    EXPECT_EQ(GameManager::Instance().CurrentManager(), nullptr);
    EXPECT_EQ(GameManager::Instance().playGameStatus, PlayGameStatus::None);
}

TEST_F(ShootingConsoleTest, TheGunMovesAtOnceRepeatsWhileHeldAndStaysOnColumns0To9)
{
    Players* manager = Start<Players>(1);
    manager->BulletEnemy()->SetLocalPosition({ 0.0f, 1000.0f });
    manager->StartMoveRight();
    std::vector<int> columns;
    // Entry n holds the column after frame n + 1. From column 4 the gun reaches 5 in entry 0, 6 in
    // entry 6 and 9 by entry 24, so 40 frames also cover the stop at the edge.
    for (int frame = 0; frame < 40; ++frame) {
        Frames(1);
        columns.push_back(manager->Player()->Column());
    }
    // At once, then every 6 frames (0.075 s counted in frames), up to column 9.
    EXPECT_EQ(columns[0], 5);
    EXPECT_EQ(columns[5], 5);
    EXPECT_EQ(columns[6], 6);
    EXPECT_EQ(columns[12], 7);
    EXPECT_EQ(columns.back(), 9);
    manager->EndMove();
    Frames(1);
    manager->StartMoveLeft();
    Frames(1);
    EXPECT_EQ(manager->Player()->Column(), 8);
    // Off the screen's columns a gun's dots are not drawn.
    PutGunAt(*manager, 0);
    manager->EndMove();
    manager->StartMoveLeft();
    // Covers the first move and the repeat 6 frames later, both of which have to leave the gun in
    // column 0.
    Frames(8);
    EXPECT_EQ(manager->Player()->Column(), 0);
    const std::vector<Vector2> lit = console->LitCells();
    EXPECT_TRUE(std::none_of(lit.begin(), lit.end(), [](Vector2 cell) { return cell.x < 0.0f || cell.x > 9.0f; }));
}

// The arrow keys and the B key steer the gun as the buttons do; a released key lets the next
// press move at once.
TEST_F(ShootingConsoleTest, TheArrowKeysMoveTheGunAndTheBKeyFires)
{
    // Supplement shooting is used because its shots stick, so the rows still show afterwards how
    // many were fired.
    Supplement* manager = Start<Supplement>(1);
    console->KeyEvent(Key::Left, true);
    Frames(1);
    EXPECT_EQ(manager->Player()->Column(), 3);
    console->KeyEvent(Key::Left, false);
    // A frame with the key up separates the two presses. The second one then moves at once instead
    // of waiting for the repeat.
    Frames(1);
    console->KeyEvent(Key::Left, true);
    Frames(1);
    EXPECT_EQ(manager->Player()->Column(), 2);
    console->KeyEvent(Key::Left, false);
    console->KeyEvent(Key::B, true);
    Frames(1);
    EXPECT_EQ(manager->Bullets().size(), 1u);
    EXPECT_EQ(Cell(manager->Bullets().front().Get()), (Vector2 { 2, 2 }));
    Frames(30);
    console->KeyEvent(Key::B, false);
    Frames(30);
    // Shots stack downwards from row 19, so a dot in row 17 means that holding the key fired at
    // least three.
    EXPECT_EQ(Row(*manager, 19), "..#.......");
    EXPECT_EQ(Row(*manager, 17), "..#.......");
}

TEST_F(ShootingConsoleTest, ButtonsWithoutAGunDoNothingAndExitFinishesAtOnce)
{
    Players* manager = Start<Players>(1);
    manager->PlayerIsDestroy();
    manager->StartMoveRight();
    manager->StartFire();
    manager->EndMove();
    manager->EndFire();
    Frames(2);
    EXPECT_TRUE(manager->Bullets().empty());
    manager->currentScore = 70;
    // Score and lives are back at their start values right after the call, before another frame
    // runs.
    manager->FinishGame();
    EXPECT_EQ(manager->currentScore, 0);
    EXPECT_EQ(manager->playerHealth, 4);
    EXPECT_EQ(GameManager::Instance().CurrentManager(), nullptr);
    // Runs well past the 1.25 s of the explosion, so that anything still pending from the lost gun
    // gets its turn without a game.
    Frames(200);
}

TEST_F(ShootingConsoleTest, APausedGameNeitherDescendsNorMovesTheGun)
{
    Players* manager = Start<Players>(1);
    manager->StartMoveRight();
    World::Current().Clock().SetTimeScale(0.0f);
    // 300 frames would bring more than two descents at speed 1 if the clock were running.
    Frames(300);
    EXPECT_EQ(manager->DotCount(), 0);
    EXPECT_EQ(manager->Player()->Column(), 4);
    World::Current().Clock().SetTimeScale(1.0f);
    // The press made before the pause is kept and moves the gun in the first frame that counts
    // time.
    Frames(1);
    EXPECT_EQ(manager->Player()->Column(), 5);
}

} // namespace
} // namespace pixelora
