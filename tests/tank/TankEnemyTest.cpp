#include "TankTestSupport.h"

namespace pixelora {
namespace {

using D = TankDirection;
using T = TankType;

// Facing up, 3 columns right of the player in its row, hunting columns first: four calls left
// (a turn, then three steps the spacing rule refuses), one more wait with no row call, and only
// then a new decision: five step times of 0.4 s.
TEST_F(TankConsoleTest, AHuntingEnemyRunsAlongItsAxisThenDecidesAgain)
{
    TankManager* manager = StartQuiet();
    TankEnemyController* enemy = PlaceEnemy(*manager, T::Enemy1, { 7, 9 }, D::Up);
    enemy->StartRoutine(enemy->HuntProcess(true));
    EXPECT_EQ(enemy->direction, D::Left);
    EXPECT_EQ(enemy->movementDecisions, 0);
    Frames(119);
    EXPECT_EQ(Cell(enemy), (Vector2 { 7, 9 }));
    EXPECT_EQ(enemy->movementDecisions, 0);
    Frames(1);
    EXPECT_EQ(enemy->movementDecisions, 1);
}

TEST_F(TankConsoleTest, AHuntingEnemyClosesInOnWhereThePlayerWas)
{
    TankManager* manager = StartQuiet();
    TankEnemyController* enemy = PlaceEnemy(*manager, T::Enemy1, { 8, 16 }, D::Up);
    enemy->StartRoutine(enemy->HuntProcess(false));
    // Rows first: 7 rows down to the player's row 9 (4 columns away the spacing rule lets it),
    // one call more for the turn down; each call waits 24 frames; then one call left, a turn.
    Frames(24 * 7);
    EXPECT_EQ(Cell(enemy), (Vector2 { 8, 9 }));
    EXPECT_EQ(enemy->direction, D::Down);
    Frames(24);
    EXPECT_EQ(enemy->direction, D::Left);
    EXPECT_EQ(Cell(enemy), (Vector2 { 8, 9 }));
    Frames(23);
    EXPECT_EQ(enemy->movementDecisions, 0);
    Frames(1);
    EXPECT_EQ(enemy->movementDecisions, 1);
}

TEST_F(TankConsoleTest, AWanderOfTwoCallsInANewDirectionTurnsThenMovesOneCell)
{
    TankManager* manager = StartQuiet();
    TankEnemyController* enemy = PlaceEnemy(*manager, T::Enemy1, { 4, 15 }, D::Up);
    enemy->StartRoutine(enemy->WanderProcess(D::Right, 2));
    EXPECT_EQ(enemy->direction, D::Right);
    EXPECT_EQ(Cell(enemy), (Vector2 { 4, 15 }));
    Seconds(0.4f);
    EXPECT_EQ(Cell(enemy), (Vector2 { 5, 15 }));
    EXPECT_EQ(manager->arrayTankPos[1], (Vector2 { 5, 15 }));
    EXPECT_EQ(enemy->movementDecisions, 0);
    Seconds(0.4f);
    EXPECT_EQ(enemy->movementDecisions, 1);
}

// An enemy bullet stops at another enemy without harming it.
TEST_F(TankConsoleTest, AnEnemyShotStopsHarmlesslyAtAnotherEnemy)
{
    TankManager* manager = StartQuiet();
    TankEnemyController* shooter = PlaceEnemy(*manager, T::Enemy1, { 1, 15 }, D::Right);
    PlaceEnemy(*manager, T::Enemy2, { 5, 15 });
    shooter->FireAlongFacing(); // (2, 15), first tested at (3, 15)
    Frames(5);
    EXPECT_EQ(Bullets(*manager), 0);
    EXPECT_NE(manager->TankEnemy(T::Enemy2), nullptr);
    EXPECT_EQ(manager->numberEnemiesIsDefeat, 0);
}

// Standing still and facing down, with the player out of its column: each shot flies down its
// column and leaves the board before the next one can come.
TEST_F(TankConsoleTest, AnEnemyFiresAlongItsFacingBetweenOneAndThreeSecondsApart)
{
    TankManager* manager = StartQuiet();
    Place(*manager, *manager->TankPlayer(), { 8, 1 }, D::Up);
    TankEnemyController* enemy = PlaceEnemy(*manager, T::Enemy1, { 4, 15 }, D::Down);
    enemy->ControlFire();
    std::vector<int> shotFrames;
    int bullets = 0;
    for (int frame = 1; frame <= 60 * 30; ++frame) {
        Frames(1);
        const int now = Bullets(*manager);
        if (now > bullets) {
            shotFrames.push_back(frame);
            EXPECT_NE(manager->BulletAt({ 4, 13 }), nullptr) << frame; // from (4, 14), first seen a cell on
        }
        bullets = now;
    }
    ASSERT_GE(shotFrames.size(), 10u);
    EXPECT_GE(shotFrames.front(), 60);
    EXPECT_LE(shotFrames.front(), 181);
    for (std::size_t shot = 1; shot < shotFrames.size(); ++shot) {
        EXPECT_GE(shotFrames[shot] - shotFrames[shot - 1], 60);
        EXPECT_LE(shotFrames[shot] - shotFrames[shot - 1], 181);
    }
    EXPECT_EQ(Count(Sounds(), "PlayBulletEnemy"), 0); // enemy shots are silent
    EXPECT_EQ(manager->tankPlayerHealth, 4);
}

TEST_F(TankConsoleTest, TheBossStaysWithinColumnsOneToEightAndFiresDownEverySecond)
{
    TankManager* manager = StartQuiet();
    StartBossFight(*manager);
    TankEnemyBossController* boss = manager->TankEnemyBoss();
    boss->SetLocalPosition({ 8, 16 });
    boss->MoveRight();
    EXPECT_EQ(Cell(boss), (Vector2 { 8, 16 }));
    boss->MoveLeft();
    EXPECT_EQ(Cell(boss), (Vector2 { 7, 16 }));
    EXPECT_EQ(manager->Lookup({ 7, 13 })->Parent(), boss);
    boss->SetLocalPosition({ 1, 16 });
    boss->MoveLeft();
    EXPECT_EQ(Cell(boss), (Vector2 { 1, 16 }));

    // Now it runs, with nothing below for its shots to hit.
    World::Current().Destroy(manager->TankPlayerHorizontal());
    boss->begun = false;
    Frames(60);
    EXPECT_EQ(Bullets(*manager), 0);
    Frames(1);
    ASSERT_EQ(Bullets(*manager), 1);
    // The shot starts on the boss's lowest dot (row 13) and is first seen in row 12.
    const Vector2 column { Cell(boss).x, 12 };
    EXPECT_NE(manager->BulletAt(column), nullptr);
    for (int second = 0; second < 5; ++second) {
        Seconds(1.0f);
        EXPECT_GE(Cell(boss).x, 1.0f);
        EXPECT_LE(Cell(boss).x, 8.0f);
        EXPECT_EQ(Cell(boss).y, 16.0f);
    }
}

} // namespace
} // namespace pixelora
