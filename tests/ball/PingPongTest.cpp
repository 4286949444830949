#include "BallTestSupport.h"

#include "games/ball/PaddleEnemy.h"
#include "games/ball/PingPongManager.h"

namespace pixelora {
namespace {

using D = BallDirection;
constexpr PlayGameStatus pingPong = PlayGameStatus::PlayPingPong;

struct PingPongTest : BallConsoleTest {
    PingPongManager* StartPingPong(int level = 1, int speed = 1)
    {
        auto* manager = static_cast<PingPongManager*>(Start(pingPong, level, speed));
        SetDots(*manager, {});
        return manager;
    }
    // The enemy paddle stands still at the left end of its row.
    static void ParkEnemy(PingPongManager& manager)
    {
        PaddleEnemy* enemy = manager.Enemy();
        enemy->Deactivate();
        enemy->SetLocalPosition({ 0.0f, enemy->LocalPosition().y });
        manager.UpdatePaddleEnemyInGrid();
    }
};

// Row 20 in every column 0 to 9 is a kick; beyond a top corner the ball bounces back instead.
TEST_F(PingPongTest, ABallLeavingAtTheTopInAnyColumnIsAKickButATopCornerBouncesIt)
{
    for (int column = 0; column < 10; ++column) {
        for (const D direction : { D::TopRight, D::TopLeft }) {
            PingPongManager* manager = StartPingPong();
            ParkEnemy(*manager);
            Send(*manager, { static_cast<float>(column), 19.0f }, direction);
            const float reached = static_cast<float>(column) + StepOf(direction).x;
            const bool corner = reached < 0.0f || reached > 9.0f;
            EXPECT_EQ(manager->Ball()->IsMoving(), corner) << column;
            if (!corner) {
                EXPECT_EQ(Cell(manager->Ball()), (Vector2 { reached, 20.0f })) << "just above the top row";
            }
            manager->FinishGame();
            Frames(1);
        }
    }
}

// A kick scores after one step's time; the paddle goes back to the middle and a new ball waits on it.
TEST_F(PingPongTest, AKickScoresAndPutsANewBallOnThePaddleInTheMiddle)
{
    PingPongManager* manager = StartPingPong(3, 1);
    ParkEnemy(*manager);
    GameManager::Instance().StartMoveLeft();
    Frames(1);
    GameManager::Instance().EndMoveLeft();
    Frames(1);
    EXPECT_EQ(Cell(manager->Racket()), (Vector2 { 4, 0 }));
    Send(*manager, { 6, 19 }, D::TopRight);
    Sounds();
    Frames(stepFrames - 1);
    EXPECT_EQ(manager->currentKick, 0);
    Frames(1);
    EXPECT_EQ(Count(Sounds(), "PlayLineClear"), 1);
    EXPECT_EQ(manager->currentScore, 120); // 10 x (level + speed) + 100 - 20
    EXPECT_EQ(SaveManager::highScorePingPong, 120);
    EXPECT_EQ(manager->currentKick, 1);
    EXPECT_EQ(StatusValue(), "1/10");
    EXPECT_EQ(Cell(manager->Racket()), (Vector2 { 5, 0 }));
    EXPECT_EQ(Cell(manager->Ball()), (Vector2 { 5, 1 }));
    EXPECT_TRUE(manager->firstPlay);
    EXPECT_EQ(manager->Ball()->direction, D::Idle);
    Frames(60);
    EXPECT_EQ(Cell(manager->Ball()), (Vector2 { 5, 1 })) << "waits for the fire button";
}

TEST_F(PingPongTest, TheTenthKickCompletesTheLevel)
{
    PingPongManager* manager = StartPingPong();
    ParkEnemy(*manager);
    manager->currentKick = 9;
    Send(*manager, { 4, 19 }, D::TopLeft);
    Frames(stepFrames);
    EXPECT_EQ(manager->currentKick, 0);
    EXPECT_EQ(SaveManager::level, 2);
    EXPECT_EQ(manager->Ball(), nullptr);
    EXPECT_EQ(manager->Obstacle(), nullptr);
    EXPECT_EQ(Count(Sounds(), "GameWin"), 1);
    Seconds(3.6f);
    ASSERT_NE(manager->Ball(), nullptr);
    EXPECT_EQ(StatusValue(), "0/10");
    EXPECT_EQ(manager->healthPlayer, 4);
    ASSERT_NE(manager->Enemy(), nullptr);
    EXPECT_EQ(manager->Enemy()->maxPosX, 6); // level 2's layout
}

TEST_F(PingPongTest, ALostLifeKeepsTheKicksTheLayoutAndTheSweep)
{
    PingPongManager* manager = StartPingPong();
    SetDots(*manager, { { 2, 10 }, { 7, 10 } });
    manager->currentKick = 7;
    Send(*manager, { 3, 2 }, D::BottomLeft); // a miss at (2, 1)
    Seconds(2.0f);
    EXPECT_EQ(manager->healthPlayer, 3);
    Seconds(4.0f); // the rise-and-sink, then the next life
    ASSERT_NE(manager->Ball(), nullptr);
    EXPECT_EQ(manager->currentKick, 7);
    EXPECT_EQ(StatusValue(), "7/10");
    EXPECT_NE(manager->Lookup({ 2, 10 }), nullptr);
    EXPECT_NE(manager->Lookup({ 7, 10 }), nullptr);
    const float column = manager->Enemy()->LocalPosition().x;
    Seconds(0.45f);
    EXPECT_NE(manager->Enemy()->LocalPosition().x, column) << "the enemy paddle sweeps again";
}

TEST_F(PingPongTest, ObstaclesAndTheEnemyPaddleOnlyTurnTheBallWithAClick)
{
    PingPongManager* manager = StartPingPong();
    ParkEnemy(*manager); // its dots on (0, 19) and (1, 19)
    SetDots(*manager, { { 5, 11 } });
    Send(*manager, { 3, 9 }, D::TopRight); // at (4, 10) the obstacle is above-right
    Sounds();
    Frames(stepFrames);
    EXPECT_EQ(manager->Ball()->direction, D::BottomLeft);
    EXPECT_EQ(Count(Sounds(), "PlayMove"), 1);
    EXPECT_EQ(manager->currentScore, 0);
    EXPECT_NE(manager->Lookup({ 5, 11 }), nullptr);
    manager->Ball()->StopMoving();
    Send(*manager, { 3, 17 }, D::TopLeft); // at (2, 18) the paddle's dot is above-left
    Frames(stepFrames);
    EXPECT_EQ(manager->Ball()->direction, D::BottomRight);
    EXPECT_EQ(manager->currentScore, 0);
    EXPECT_NE(manager->Lookup({ 1, 19 }), nullptr);
}

// Between a side edge and an obstacle the ball would bounce to and fro within one frame for ever:
// it goes back the way it came and waits a step.
TEST_F(PingPongTest, ABallWedgedBetweenAnEdgeAndAnObstacleGoesBackTheWayItCame)
{
    struct Case {
        Vector2 obstacle;
        Vector2 from;
        D direction;
        D back;
    };
    for (const Case& test : { Case { { 8, 10 }, { 8, 9 }, D::TopRight, D::BottomLeft },
             Case { { 1, 10 }, { 1, 9 }, D::TopLeft, D::BottomRight } }) {
        PingPongManager* manager = StartPingPong();
        ParkEnemy(*manager);
        SetDots(*manager, { test.obstacle });
        Send(*manager, test.from, test.direction);
        const Vector2 edgeCell = test.from + StepOf(test.direction);
        Frames(stepFrames); // at the edge: the bounce, the obstacle beside it, and back
        EXPECT_EQ(Cell(manager->Ball()), edgeCell);
        EXPECT_EQ(manager->Ball()->direction, test.back);
        Frames(stepFrames);
        EXPECT_EQ(Cell(manager->Ball()), test.from);
        manager->FinishGame();
        Frames(1);
    }
}

// The paddle turns at its limits, also from beyond them, stands still when they are equal, and
// never leaves the board or the grid's row.
TEST_F(PingPongTest, TheEnemyPaddleStaysOnTheBoardWhateverItsLimits)
{
    struct Case {
        int minPosX;
        int maxPosX;
        int start;
        std::vector<int> columns; // after each of the first steps
    };
    for (const Case& test : {
             Case { 2, 4, 2, { 3, 4, 3, 2, 3 } },
             Case { 2, 4, 7, { 6, 5, 4, 3, 2 } }, // beyond the right limit: back inside
             Case { 5, 8, 1, { 2, 3, 4, 5, 6 } }, // beyond the left limit
             Case { 3, 3, 3, { 3, 3, 3, 3, 3 } }, // equal limits: still
         }) {
        PingPongManager* manager = StartPingPong();
        PaddleEnemy* enemy = manager->Enemy();
        enemy->minPosX = test.minPosX;
        enemy->maxPosX = test.maxPosX;
        enemy->SetLocalPosition({ static_cast<float>(test.start), enemy->LocalPosition().y });
        manager->UpdatePaddleEnemyInGrid();
        enemy->Activate();
        const int row = static_cast<int>(enemy->LocalPosition().y);
        std::vector<int> columns;
        for (std::size_t step = 0; step < test.columns.size(); ++step) {
            Seconds(0.4f);
            columns.push_back(static_cast<int>(enemy->LocalPosition().x));
            int stored = 0;
            for (int x = 0; x < 10; ++x)
                stored += manager->Lookup({ static_cast<float>(x), static_cast<float>(row) }) != nullptr ? 1 : 0;
            EXPECT_EQ(stored, static_cast<int>(enemy->ChildCount()));
            for (const auto& dot : enemy->Children()) {
                const Vector2 cell = Cell(dot.get());
                EXPECT_TRUE(cell.x >= 0 && cell.x <= 9) << cell.x;
                EXPECT_EQ(manager->Lookup(cell), dot.get());
            }
        }
        EXPECT_EQ(columns, test.columns) << test.minPosX << "-" << test.maxPosX << " from " << test.start;
        manager->FinishGame();
        Frames(1);
    }
}

} // namespace
} // namespace pixelora
