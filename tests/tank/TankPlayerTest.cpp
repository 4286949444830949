#include "TankTestSupport.h"

namespace pixelora {
namespace {

using D = TankDirection;
using T = TankType;

// Right from facing up turns on the first frame; held, the tank steps every 9 frames (0.13 s
// gathered in whole frames) until its front dot is in column 9.
TEST_F(TankConsoleTest, RightFromFacingUpTurnsThenHeldStepsUntilTheEdge)
{
    TankManager* manager = StartQuiet();
    TankPlayerController* player = manager->TankPlayer();
    manager->StartMoveRight();
    std::vector<int> stepFrames;
    Vector2 last = Cell(player);
    for (int frame = 1; frame <= 60; ++frame) {
        Frames(1);
        if (frame == 1) {
            EXPECT_EQ(player->direction, D::Right);
            EXPECT_EQ(Cell(player), (Vector2 { 4, 9 }));
        }
        if (Cell(player) != last)
            stepFrames.push_back(frame);
        last = Cell(player);
    }
    EXPECT_EQ(stepFrames, (std::vector<int> { 10, 19, 28, 37 }));
    EXPECT_EQ(Cell(player), (Vector2 { 8, 9 }));
    EXPECT_EQ(manager->GetTankPlayerPos(), (Vector2 { 8, 9 }));
    EXPECT_NE(manager->Lookup({ 9, 9 }), nullptr);
    EXPECT_EQ(Count(Sounds(), "PlayMove"), 0); // moves are silent
    // A release lets the next press act at once.
    manager->EndMove();
    Frames(1);
    manager->StartMoveLeft();
    Frames(1);
    EXPECT_EQ(player->direction, D::Left);
}

TEST_F(TankConsoleTest, TwoTanksThreeColumnsApartCannotCloseTheGap)
{
    TankManager* manager = StartQuiet();
    TankPlayerController* player = manager->TankPlayer();
    Place(*manager, *player, { 4, 9 }, D::Right);
    TankEnemyController* enemy = PlaceEnemy(*manager, T::Enemy1, { 7, 9 }, D::Left);
    player->MoveRight();
    enemy->MoveLeft();
    EXPECT_EQ(Cell(player), (Vector2 { 4, 9 }));
    EXPECT_EQ(Cell(enemy), (Vector2 { 7, 9 }));
    EXPECT_EQ(manager->arrayTankPos[1], (Vector2 { 7, 9 }));
    // Backing away still works.
    enemy->MoveRight();
    enemy->MoveRight();
    EXPECT_EQ(Cell(enemy), (Vector2 { 8, 9 }));
}

// An enemy diagonally up-right (2 columns, 2 rows: the allowed corner) has a dot on the player's
// NE corner cell: the quarter turn right is refused although the turned tank would overlap
// nothing. Diagonally down-right, its dots leave NE free and the turn goes ahead.
TEST_F(TankConsoleTest, ADotOnTheCornerBetweenTheFacingsRefusesTheTurn)
{
    struct Case {
        Vector2 enemy;
        bool turns;
    };
    for (const Case& test : { Case { { 6, 11 }, false }, Case { { 6, 7 }, true }, Case { { 8, 18 }, true } }) {
        TankManager* manager = StartQuiet();
        TankPlayerController* player = manager->TankPlayer();
        PlaceEnemy(*manager, T::Enemy1, test.enemy);
        player->SetLocalRotation(270.0f);
        EXPECT_TRUE(manager->CheckIsValidPosition(*player, T::Player)); // facing right is no overlap
        player->SetLocalRotation(0.0f);
        player->MoveRight();
        EXPECT_EQ(player->direction, test.turns ? D::Right : D::Up) << test.enemy.x << "," << test.enemy.y;
        EXPECT_EQ(player->FacingAngle(), test.turns ? 270 : 0);
        EXPECT_EQ(Cell(player), (Vector2 { 4, 9 }));
        manager->FinishGame();
        Frames(1);
    }
}

// Press, release and press again within 0.3 s: one shot. Held, the button fires every 0.3 s.
TEST_F(TankConsoleTest, ShotsLeaveAtMostEveryThreeTenthsOfASecond)
{
    TankManager* manager = StartQuiet();
    manager->StartFire();
    Frames(1);
    manager->EndFire();
    Frames(3);
    manager->StartFire();
    Frames(1);
    manager->EndFire();
    Frames(1);
    EXPECT_EQ(Count(Sounds(), "PlayMove"), 1);
    Seconds(0.3f);
    manager->StartFire();
    Frames(1);
    EXPECT_EQ(Count(Sounds(), "PlayMove"), 1);
    Seconds(1.0f); // held: about three more
    const int held = Count(Sounds(), "PlayMove");
    EXPECT_GE(held, 3);
    EXPECT_LE(held, 4);
}

TEST_F(TankConsoleTest, ABulletFiredAtTheWallIsGoneAtOnce)
{
    TankManager* manager = StartQuiet();
    Place(*manager, *manager->TankPlayer(), { 4, 18 }, D::Up);
    manager->StartFire();
    Frames(1);
    EXPECT_EQ(Count(Sounds(), "PlayMove"), 1);
    EXPECT_EQ(Bullets(*manager), 0);
}

TEST_F(TankConsoleTest, TwoBulletsThatMeetBothDisappear)
{
    TankManager* manager = StartQuiet();
    TankEnemyController* enemy = PlaceEnemy(*manager, T::Enemy1, { 4, 17 }, D::Down);
    manager->StartFire();
    Frames(1);
    manager->EndFire();
    enemy->FireAlongFacing();
    ASSERT_NE(manager->BulletAt({ 4, 11 }), nullptr);
    ASSERT_NE(manager->BulletAt({ 4, 15 }), nullptr);
    Frames(12);
    EXPECT_EQ(Bullets(*manager), 0);
    EXPECT_NE(manager->TankPlayer(), nullptr);
    EXPECT_NE(manager->TankEnemy(T::Enemy1), nullptr);
    EXPECT_EQ(manager->currentScore, 0);
}

TEST_F(TankConsoleTest, ABulletDueAfterThePlayerWasHitVanishes)
{
    TankManager* manager = StartQuiet();
    manager->StartFire();
    Frames(1);
    ASSERT_EQ(Bullets(*manager), 1);
    manager->BulletEnemyCollisionWithPlayer({ 4, 9 });
    EXPECT_EQ(Bullets(*manager), 1); // until its next step is due
    Frames(3);
    EXPECT_EQ(Bullets(*manager), 0);
    // A tank firing now loses its bullet at once too.
    PlaceEnemy(*manager, T::Enemy1, { 1, 1 });
    manager->TankEnemy(T::Enemy1)->ControlFire();
    Seconds(3.1f);
    EXPECT_EQ(Bullets(*manager), 0);
}

TEST_F(TankConsoleTest, TheHorizontalTankStaysWithinColumnsOneToEightAndFiresUp)
{
    TankManager* manager = StartQuiet();
    StartBossFight(*manager);
    TankPlayerHorizontalController* horizontal = manager->TankPlayerHorizontal();
    manager->StartMoveUp(); // up and down never reach the horizontal tank
    Frames(1);
    EXPECT_EQ(horizontal->tankMoveStatus, TankMoveStatus::Idle);
    manager->StartMoveRight();
    Seconds(1.5f);
    EXPECT_EQ(Cell(horizontal), (Vector2 { 8, 1 }));
    EXPECT_EQ(manager->Lookup({ 9, 0 })->Parent(), horizontal);
    manager->EndMove();
    Frames(1);
    manager->StartMoveLeft();
    Seconds(1.5f);
    EXPECT_EQ(Cell(horizontal), (Vector2 { 1, 1 }));
    manager->EndMove();
    manager->StartFire();
    Frames(1);
    EXPECT_NE(manager->BulletAt({ 1, 3 }), nullptr);
}

TEST_F(TankConsoleTest, TheArrowKeysAndBActLikeTheButtons)
{
    TankManager* manager = StartQuiet();
    TankPlayerController* player = manager->TankPlayer();
    console->KeyEvent(Key::Left, true);
    Frames(1);
    EXPECT_EQ(player->direction, D::Left);
    Frames(9);
    EXPECT_EQ(Cell(player), (Vector2 { 3, 9 }));
    console->KeyEvent(Key::Left, false);
    console->KeyEvent(Key::B, true);
    Frames(1);
    EXPECT_EQ(Count(Sounds(), "PlayMove"), 1);
    EXPECT_NE(manager->BulletAt({ 1, 9 }), nullptr);
}

} // namespace
} // namespace pixelora
