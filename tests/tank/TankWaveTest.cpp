/*
 * Plays through the rules of a tank wave and its boss fight: spawning, spacing, scoring, lost
 * lives, the boss and the rise of level and speed. Most tests start a quiet wave, set the counters
 * and tanks they need, and call the manager's collision methods directly with a cell instead of
 * flying a bullet there. Delays are pinned by running frames up to the one before the change and
 * then one more, at 60 frames a second. Tests that loop over cases finish each game and run a
 * frame before starting the next.
 */
#include "TankTestSupport.h"

#include "games/tank/TankBullet.h"

#include <map>
#include <set>

namespace pixelora {
namespace {

using D = TankDirection;
using T = TankType;

TEST_F(TankConsoleTest, TheFirstFourEnemiesComeOneSecondApartOnFreeSpawnPoints)
{
    // Uses Start, not StartQuiet, because the wave's own delayed spawns are what is measured.
    TankManager* manager = Start();
    EXPECT_EQ(manager->numberEnemiesIsSpawn, 4); // counted when their delayed spawns start
    EXPECT_EQ(manager->GetTankPlayerPos(), (Vector2 { 4, 9 }));
    std::map<int, int> appearedAt;
    for (int frame = 1; frame <= 250; ++frame) {
        Frames(1);
        for (int slot = 1; slot <= 4; ++slot) {
            const Vector2 position = manager->arrayTankPos[static_cast<std::size_t>(slot)];
            // Just the first sighting of a slot is compared with the spawn points, since the enemy
            // may drive off afterwards. The run of 250 frames leaves ten to spare after the fourth
            // spawn at frame 240.
            if (position != TankManager::absentPosition && !appearedAt.contains(slot)) {
                appearedAt[slot] = frame;
                const auto& points = TankManager::SpawnPointEnemy;
                EXPECT_NE(std::find(points.begin(), points.end(), position), points.end()) << slot;
            }
        }
    }
    EXPECT_EQ(appearedAt, (std::map<int, int> { { 1, 60 }, { 2, 120 }, { 3, 180 }, { 4, 240 } }));
}

// The player at (4, 9) keeps (1, 9) too close (3 columns, same row); every other point comes up.
TEST_F(TankConsoleTest, AnEnemyNeverSpawnsTooCloseToTheOtherTanks)
{
    TankManager* manager = StartQuiet();
    std::set<std::pair<int, int>> chosen;
    // The spawn point is drawn at random, so many draws are needed to see each permitted point at
    // least once and to make a forbidden one show up.
    for (int draw = 0; draw < 300; ++draw) {
        manager->SpawnEnemy(T::Enemy1);
        const Vector2 point = manager->arrayTankPos[1];
        chosen.insert({ static_cast<int>(point.x), static_cast<int>(point.y) });
        // The tank and its slot are both cleared, so each draw is measured against the player
        // alone.
        World::Current().Destroy(manager->TankEnemy(T::Enemy1));
        manager->arrayTankPos[1] = TankManager::absentPosition;
    }
    EXPECT_EQ(chosen, (std::set<std::pair<int, int>> { { 1, 1 }, { 8, 1 }, { 8, 18 }, { 1, 18 }, { 8, 9 } }));
}

TEST_F(TankConsoleTest, TheSpacingRuleAllowsOnlyTheExactCornersOfItsSquare)
{
    struct Case {
        Vector2 other;
        int distance;
        bool allowed;
    };
    // With column gap dx and row gap dy, a place is refused when both are at most the distance,
    // unless both equal it. Against (4, 9) at distance 3, (7, 12) has gaps 3 and 3 and is allowed,
    // (7, 11) has 3 and 2 and is refused, and (8, 9) has 4 and 0 and is allowed. At distance 2,
    // (7, 9) passes because 3 is more than 2.
    TankManager* manager = StartQuiet();
    // The other tank stands in slot 1; the position tested is (4, 9) for the player.
    for (const Case& test : { Case { { 7, 12 }, 3, true }, Case { { 7, 11 }, 3, false }, Case { { 1, 6 }, 3, true },
             Case { { 8, 9 }, 3, true }, Case { { 7, 9 }, 3, false }, Case { { 6, 11 }, 2, true },
             Case { { 6, 10 }, 2, false }, Case { { 7, 9 }, 2, true }, Case { { -2, -2 }, 3, true } }) {
        manager->arrayTankPos[1] = test.other;
        EXPECT_EQ(manager->CheckAvaiableDistanceToOtherTank({ 4, 9 }, T::Player, test.distance), test.allowed)
            << test.other.x << "," << test.other.y << " d " << test.distance;
    }
    // An enemy may spawn exactly 3 columns and 3 rows from the player: (1, 1) against (4, 4).
    manager->arrayTankPos[1] = TankManager::absentPosition;
    // Place also updates the player's slot, which the check reads; moving the object alone would
    // leave the old (4, 9) in force.
    Place(*manager, *manager->TankPlayer(), { 4, 4 }, D::Up);
    EXPECT_TRUE(manager->CheckAvaiableDistanceToOtherTank({ 1, 1 }, T::Enemy2, 3));
}

TEST_F(TankConsoleTest, ADestroyedEnemyIsReplacedUntilFiftyHaveBeenSent)
{
    struct Case {
        int sent;
        int sentAfter;
        bool replaced;
    };
    for (const Case& test : { Case { 47, 48, true }, Case { 49, 50, true }, Case { 50, 50, false } }) {
        TankManager* manager = StartQuiet();
        PlaceEnemy(*manager, T::Enemy2, { 4, 15 });
        // Overwritten after PlaceEnemy so that the row's count holds at the moment of the kill.
        manager->numberEnemiesIsSpawn = test.sent;
        // The enemy centred on (4, 15) faces up, so (3, 14) is a back corner: a hit on an outer
        // dot destroys the whole tank.
        EXPECT_TRUE(manager->BulletPlayerCollisionWithEnemy({ 3, 14 }));
        EXPECT_EQ(manager->TankEnemy(T::Enemy2), nullptr);
        EXPECT_EQ(manager->arrayTankPos[2], TankManager::absentPosition);
        EXPECT_EQ(manager->Lookup({ 4, 15 }), nullptr);
        // A replacement is counted at the kill, two seconds before it appears: 47 becomes 48 at
        // once. At 50 nothing more is sent and the count stays.
        EXPECT_EQ(manager->numberEnemiesIsSpawn, test.sentAfter) << test.sent;
        EXPECT_EQ(StatusValue(), "1/50");
        // Two seconds are 120 frames; after 119 the slot must still be empty.
        Frames(119);
        EXPECT_EQ(manager->TankEnemy(T::Enemy2), nullptr);
        Frames(1);
        EXPECT_EQ(manager->TankEnemy(T::Enemy2) != nullptr, test.replaced) << test.sent;
        manager->FinishGame();
        Frames(1);
    }
}

TEST_F(TankConsoleTest, OneKillScoresByLevelAndSpeed)
{
    struct Case {
        int level;
        int speed;
        int points;
    };
    // The rows fit 100 points times the mean of level and speed: level 3 and speed 2 give 2.5, so
    // 250. That row would catch a halving in whole numbers, which gives 200.
    for (const Case& test : { Case { 1, 1, 100 }, Case { 3, 2, 250 }, Case { 10, 10, 1000 } }) {
        // The high score is static and outlives a game, so it is zeroed for the kill to set it
        // anew.
        SaveManager::highScoreTank = 0;
        TankManager* manager = StartQuiet(test.level, test.speed);
        PlaceEnemy(*manager, T::Enemy1, { 7, 15 });
        manager->BulletPlayerCollisionWithEnemy({ 7, 16 });
        EXPECT_EQ(manager->currentScore, test.points) << test.level << "/" << test.speed;
        EXPECT_EQ(SaveManager::highScoreTank, test.points);
        EXPECT_EQ(Count(Sounds(), "PlayExpolosionEnemy"), 1);
        manager->FinishGame();
        Frames(1);
    }
}

// The player is hit with 48 of 50 destroyed: the wave goes on after the screen fill with the two
// enemies still to come, in slots 1 and 2, and no explosion is left over from the hit.
TEST_F(TankConsoleTest, ALostLifeGoesOnWithTheEnemiesStillToCome)
{
    TankManager* manager = StartQuiet();
    // 50 sent and 48 destroyed leave two enemies owed, though none stands on the board. The
    // restart must work out this difference, not send a fresh four.
    manager->numberEnemiesIsSpawn = 50;
    manager->numberEnemiesIsDefeat = 48;
    // A spawn still pending is stopped by the loss.
    manager->StartRoutine(manager->SpawnEnemyWithDelay(T::Enemy3, 3.0f));
    // The player faces up at (4, 9), so (4, 10) is the tip of its barrel.
    EXPECT_TRUE(manager->BulletEnemyCollisionWithPlayer({ 4, 10 }));
    EXPECT_EQ(manager->TankPlayer(), nullptr);
    EXPECT_FALSE(manager->moveBullet);
    EXPECT_EQ(manager->ExplosionCount(), 1);
    EXPECT_EQ(Count(Sounds(), "PlayExpolosionPLayer"), 1);
    // The life is taken 1.2 s after the hit, which is frame 72; after 71 the old count must stand.
    Frames(71);
    EXPECT_EQ(manager->tankPlayerHealth, 4);
    Frames(1); // 1.2 s after the hit
    EXPECT_EQ(manager->tankPlayerHealth, 3);
    EXPECT_EQ(manager->ExplosionCount(), 0);
    // Waits for the new player without relying on how long the screen fill takes; the limit of 600
    // frames keeps a failure from hanging the test.
    for (int frame = 0; frame < 600 && manager->TankPlayer() == nullptr; ++frame)
        Frames(1);
    ASSERT_NE(manager->TankPlayer(), nullptr);
    EXPECT_EQ(StatusLabel(), "g o a l");
    EXPECT_EQ(StatusValue(), "48/50");
    // 48 destroyed plus the two sent again make 50, counted as soon as the wave resumes.
    EXPECT_EQ(manager->numberEnemiesIsSpawn, 50);
    EXPECT_TRUE(manager->moveBullet);
    // Long enough for both spawns, and for the cancelled three-second spawn to have shown itself
    // in slot 3 had it survived.
    Seconds(5.0f);
    EXPECT_NE(manager->TankEnemy(T::Enemy1), nullptr);
    EXPECT_NE(manager->TankEnemy(T::Enemy2), nullptr);
    EXPECT_EQ(manager->TankEnemy(T::Enemy3), nullptr);
    EXPECT_EQ(manager->TankEnemy(T::Enemy4), nullptr);
}

TEST_F(TankConsoleTest, TheLastLifeLostEndsTheGameOnTheFinishMenu)
{
    TankManager* manager = StartQuiet();
    manager->tankPlayerHealth = 1;
    manager->currentScore = 700;
    manager->BulletEnemyCollisionWithPlayer({ 4, 9 });
    // The end comes after the same 1.2 s as any lost life. From then on Manager() is null, so the
    // local pointer must no longer be used.
    Seconds(1.2f);
    EXPECT_EQ(GameManager::Instance().playGameStatus, PlayGameStatus::None);
    EXPECT_EQ(Manager(), nullptr);
}

// The 50th kill is made by a real bullet: the board is cleared in that bullet's step (the bullet
// with it), and the boss fight begins with both tanks already on the board.
TEST_F(TankConsoleTest, TheFiftiethKillStartsTheBossFight)
{
    TankManager* manager = StartQuiet();
    PlaceEnemy(*manager, T::Enemy1, { 4, 13 });
    // A second enemy away from the line of fire shows that clearing the board takes more than the
    // tank that was hit.
    PlaceEnemy(*manager, T::Enemy3, { 8, 18 });
    manager->numberEnemiesIsSpawn = 50;
    manager->numberEnemiesIsDefeat = 49;
    manager->StartFire();
    Frames(1);
    // Fire is released so that no second bullet can confuse the count of bullets below.
    manager->EndFire();
    // The bullet's first step takes it to (4, 11); a step every 0.035 s (3 frames) brings it
    // past the gap in the enemy's back to its centre.
    Frames(5);
    // The steps fall on frames 1, 4 and 7, in rows 11, 12 and 13. After six frames the bullet is
    // in the gap at (4, 12), one step short of the kill.
    EXPECT_FALSE(manager->isFightWithBoss);
    Frames(1);
    EXPECT_TRUE(manager->isFightWithBoss);
    EXPECT_EQ(StatusLabel(), "Enemy HP:");
    EXPECT_EQ(StatusValue(), "2");
    EXPECT_EQ(manager->enemyHP, 2);
    EXPECT_EQ(manager->numberEnemiesIsSpawn, 0);
    EXPECT_EQ(manager->numberEnemiesIsDefeat, 0);
    EXPECT_EQ(manager->TankPlayer(), nullptr);
    EXPECT_EQ(manager->TankEnemy(T::Enemy3), nullptr);
    EXPECT_EQ(Bullets(*manager), 0);
    // The boss and the horizontal tank take no slot, so the array stays empty during the fight.
    for (const Vector2 position : manager->arrayTankPos)
        EXPECT_EQ(position, TankManager::absentPosition);
    ASSERT_NE(manager->TankEnemyBoss(), nullptr);
    ASSERT_NE(manager->TankPlayerHorizontal(), nullptr);
    EXPECT_EQ(Cell(manager->TankEnemyBoss()), (Vector2 { 5, 16 }));
    EXPECT_EQ(Cell(manager->TankPlayerHorizontal()), (Vector2 { 4, 1 }));
    // The boss is seven rows tall, so centred on row 16 it reaches down to row 13, where its
    // barrel ends.
    EXPECT_EQ(manager->Lookup({ 5, 13 })->Parent(), manager->TankEnemyBoss());
    EXPECT_EQ(manager->Lookup({ 4, 2 })->Parent(), manager->TankPlayerHorizontal());
    Frames(5);
    EXPECT_EQ(Bullets(*manager), 0);
}

TEST_F(TankConsoleTest, OnlyAHitOnTheBosssLowestRowHurtsIt)
{
    TankManager* manager = StartQuiet();
    StartBossFight(*manager);
    CallRecord::Clear();
    // Beside its barrel the boss's lowest dots are in row 15: the bullet stops there, unscored.
    EXPECT_TRUE(manager->BulletPlayerCollisionWithEnemyBoss({ 4, 15 }));
    // The cell beside the barrel holds no dot, so there is nothing to hit and the bullet would fly
    // on.
    EXPECT_FALSE(manager->BulletPlayerCollisionWithEnemyBoss({ 4, 13 }));
    EXPECT_EQ(manager->enemyHP, 2);
    EXPECT_EQ(manager->currentScore, 0);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_TRUE(manager->BulletPlayerCollisionWithEnemyBoss({ 5, 13 }));
    EXPECT_EQ(manager->enemyHP, 1);
    EXPECT_EQ(manager->currentScore, 100);
    // After a hit the label has no colon, unlike the text shown when the fight starts; both are
    // matched exactly.
    EXPECT_EQ(StatusLabel(), "Enemy HP");
    EXPECT_EQ(StatusValue(), "1");
    EXPECT_EQ(Sounds(), (std::vector<std::string> { "PlayExpolosionEnemy" }));
}

// The last hit: the enemy explosion, then the player's; 1.5 s later the win raises the level and
// the next wave starts after the win picture.
TEST_F(TankConsoleTest, TheLastBossHitWinsAndRaisesTheLevel)
{
    TankManager* manager = StartQuiet();
    StartBossFight(*manager);
    manager->enemyHP = 1;
    manager->TankEnemyBoss()->SetLocalPosition({ 8, 16 });
    // The grid must follow the move, or (8, 13) would not find the barrel of a boss now centred on
    // column 8.
    manager->UpdateGrid(*manager->TankEnemyBoss());
    CallRecord::Clear();
    EXPECT_TRUE(manager->BulletPlayerCollisionWithEnemyBoss({ 8, 13 }));
    // The comparison is exact, so the order of the two sounds matters as well as their number.
    EXPECT_EQ(Sounds(), (std::vector<std::string> { "PlayExpolosionEnemy", "PlayExpolosionPLayer" }));
    EXPECT_EQ(manager->TankEnemyBoss(), nullptr);
    EXPECT_FALSE(manager->isFightWithBoss);
    EXPECT_FALSE(manager->moveBullet);
    EXPECT_EQ(manager->ExplosionCount(), 1);
    // 1.5 s are 90 frames; the level must not change one frame early.
    Frames(89);
    EXPECT_EQ(SaveManager::level, 1);
    Frames(1);
    EXPECT_EQ(SaveManager::level, 2);
    EXPECT_TRUE(manager->levelIsUp);
    EXPECT_EQ(manager->ExplosionCount(), 0);
    EXPECT_EQ(manager->TankPlayerHorizontal(), nullptr);
    EXPECT_EQ(Count(Sounds(), "GameWin"), 1);
    // The picture's time is read from the GUI so the test follows its setting; the extra 0.1 s
    // gives six frames of margin.
    Seconds(GUIManager::Instance().timeShowingGridWin + 0.1f);
    ASSERT_NE(manager->TankPlayer(), nullptr);
    EXPECT_EQ(StatusValue(), "0/50");
    EXPECT_EQ(manager->numberEnemiesIsSpawn, 4);
    // The score carries over into the next wave; at level 1 and speed 1 the winning hit was worth
    // 100.
    EXPECT_EQ(manager->currentScore, 100);
}

TEST_F(TankConsoleTest, WinsRaiseLevelAndSpeedByTurns)
{
    struct Case {
        int level;
        int speed;
        bool levelIsUp;
        int levelAfter;
        int speedAfter;
        bool levelIsUpAfter;
    };
    // With levelIsUp false the level rises, with true the speed, and the flag flips. If the one
    // due is already at 10 the other rises instead: 10/4 goes to 10/5 and 3/10 to 4/10, both
    // ending with the flag false. With both at 10 they return to 1/1.
    for (const Case& test : { Case { 1, 1, false, 2, 1, true }, Case { 2, 1, true, 2, 2, false },
             Case { 10, 4, false, 10, 5, false }, Case { 3, 10, true, 4, 10, false }, Case { 10, 10, false, 1, 1, false },
             Case { 10, 10, true, 1, 1, false } }) {
        TankManager* manager = StartQuiet(test.level, test.speed);
        // Set after the start, so that the row decides whose turn it is.
        manager->levelIsUp = test.levelIsUp;
        manager->LevelSpeedUp();
        EXPECT_EQ(SaveManager::level, test.levelAfter) << test.level << "/" << test.speed;
        EXPECT_EQ(SaveManager::speed, test.speedAfter) << test.level << "/" << test.speed;
        EXPECT_EQ(manager->levelIsUp, test.levelIsUpAfter) << test.level << "/" << test.speed;
        manager->FinishGame();
        Frames(1);
    }
    // The step times follow the new speed.
    Start(1, 10);
    EXPECT_FLOAT_EQ(SaveManager::tankEnemyRateMoveTimer, 0.13f);
}

// The horizontal tank is on the board from the start of the boss fight: a boss bullet hits it
// before it has ever moved, and the wave starts again from 0 of 50.
TEST_F(TankConsoleTest, AStandingHorizontalTankIsHitAndTheWaveStartsOver)
{
    // Level and speed differ from the defaults, so the checks at the end can show that a lost boss
    // fight changes neither.
    TankManager* manager = StartQuiet(3, 2);
    StartBossFight(*manager);
    const TankPlayerHorizontalController* horizontal = manager->TankPlayerHorizontal();
    ASSERT_NE(horizontal, nullptr);
    // The tank is centred on (4, 1), so (4, 2) is its upper middle dot.
    EXPECT_TRUE(manager->BulletEnemyCollisionWithPlayerHorizontal({ 4, 2 }));
    EXPECT_EQ(manager->TankPlayerHorizontal(), nullptr);
    EXPECT_FALSE(manager->isFightWithBoss);
    EXPECT_FALSE(manager->moveBullet);
    EXPECT_EQ(manager->ExplosionCount(), 1);
    for (int frame = 0; frame < 900 && manager->TankPlayer() == nullptr; ++frame)
        Frames(1);
    ASSERT_NE(manager->TankPlayer(), nullptr);
    EXPECT_EQ(manager->tankPlayerHealth, 3);
    // Losing to the boss costs a life and the wave's progress, whereas a life lost in the wave
    // itself keeps the count of destroyed enemies.
    EXPECT_EQ(StatusValue(), "0/50");
    EXPECT_EQ(manager->TankEnemyBoss(), nullptr);
    EXPECT_EQ(manager->ExplosionCount(), 0);
    EXPECT_EQ(SaveManager::level, 3);
    EXPECT_EQ(SaveManager::speed, 2);
}

TEST_F(TankConsoleTest, ExplosionsStayOnTheBoardAtTheirAdjustedPlaces)
{
    struct Case {
        Vector2 centre;
        Vector2 place;
    };
    TankManager* manager = StartQuiet();
    // The explosion is pushed inwards where the tank stands too near an edge: (8, 1) moves one
    // column left and one row up. (1, 18) and (5, 9) need no change.
    for (const Case& test : { Case { { 8, 1 }, { 7, 2 } }, Case { { 1, 18 }, { 1, 18 } }, Case { { 5, 9 }, { 5, 9 } } }) {
        TankPlayerController* player = manager->TankPlayer();
        player->SetLocalPosition(test.centre);
        manager->ShowDestroyTankEffect(*player);
        // Relies on a new explosion being added as the manager's last child.
        const Object* explosion = manager->Children().back().get();
        EXPECT_EQ(Cell(explosion), test.place) << test.centre.x << "," << test.centre.y;
    }
    // The boss's explosion sits one row above the centre, 17 for 16. Its column moves from 1 to 2
    // and from 6 to 7, and stays at 4.
    for (const Case& test : { Case { { 1, 16 }, { 2, 17 } }, Case { { 4, 16 }, { 4, 17 } }, Case { { 6, 16 }, { 7, 17 } } }) {
        // A plain object is enough here, as the effect is given just a position to work from; no
        // boss fight has to be started.
        Object boss;
        boss.SetLocalPosition(test.centre);
        manager->ShowDestroyTankBossEffect(boss);
        EXPECT_EQ(Cell(manager->Children().back().get()), test.place) << test.centre.x;
    }
    // Three explosions from each loop: showing one does not remove those before it, and they stay
    // until the reset.
    EXPECT_EQ(manager->ExplosionCount(), 6);
    manager->ResetGameData();
    EXPECT_EQ(manager->ExplosionCount(), 0);
}

} // namespace
} // namespace pixelora
