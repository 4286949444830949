#include "BallTestSupport.h"

#include "games/ball/BrickBreakerManager.h"

namespace pixelora {
namespace {

using D = BallDirection;
constexpr PlayGameStatus brickBreaker = PlayGameStatus::PlayBrickBreaker;
constexpr PlayGameStatus pingPong = PlayGameStatus::PlayPingPong;
// A brick far from every path of these tests, so the level does not end.
constexpr Vector2 farBrick { 5.0f, 14.0f };

TEST_F(BallConsoleTest, ALifeStartsWithTheBallWaitingOnTheRacketAndRidingWithIt)
{
    BallGameManager* manager = Start(brickBreaker);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(Cell(manager->Racket()), (Vector2 { 5, 0 }));
    EXPECT_EQ(Cell(manager->Ball()), (Vector2 { 5, 1 }));
    EXPECT_EQ(manager->Ball()->direction, D::Idle);
    EXPECT_FLOAT_EQ(manager->timeMoveBall, 0.285f);
    GameManager::Instance().StartMoveLeft();
    Frames(1);
    GameManager::Instance().EndMoveLeft();
    Frames(30);
    EXPECT_EQ(Cell(manager->Racket()), (Vector2 { 4, 0 }));
    EXPECT_EQ(Cell(manager->Ball()), (Vector2 { 4, 1 }));
    EXPECT_FALSE(manager->Ball()->IsMoving());
}

// A press moves at once, a held button every 0.08 s of game time (the sixth frame), and the racket
// stops at the edge until pressed again.
TEST_F(BallConsoleTest, TheRacketMovesAtOnceThenEvery80MillisecondsAndStopsAtTheEdge)
{
    BallGameManager* manager = Start(brickBreaker);
    GameManager::Instance().StartMoveRight();
    std::vector<int> moves;
    float last = Cell(manager->Racket()).x;
    for (int frame = 1; frame <= 40; ++frame) {
        Frames(1);
        const float now = Cell(manager->Racket()).x;
        if (now != last)
            moves.push_back(frame);
        last = now;
    }
    // From origin 5 (dots 4 to 7) two columns to the right edge; the third try is refused.
    EXPECT_EQ(moves, (std::vector<int> { 1, 7 }));
    EXPECT_EQ(last, 7.0f);
    EXPECT_EQ(manager->Racket()->racketPlayerStatus, RacketPlayerStatus::Idle);
    EXPECT_EQ(Count(Sounds(), "PlayMove"), 2);
}

// The arrow keys steer the racket as the buttons do; a pause freezes the racket and the ball.
TEST_F(BallConsoleTest, TheArrowKeysSteerTheRacketAndAPauseFreezesEverything)
{
    BallGameManager* manager = Start(brickBreaker);
    console->KeyEvent(Key::Left, true);
    Frames(1);
    EXPECT_EQ(Cell(manager->Racket()), (Vector2 { 4, 0 }));
    Frames(6);
    EXPECT_EQ(Cell(manager->Racket()), (Vector2 { 3, 0 }));
    console->KeyEvent(Key::Left, false);
    Frames(12);
    EXPECT_EQ(Cell(manager->Racket()), (Vector2 { 3, 0 }));
    EXPECT_EQ(manager->Racket()->racketPlayerStatus, RacketPlayerStatus::Idle);
    EXPECT_EQ(Cell(manager->Ball()), (Vector2 { 3, 1 }));

    GameManager::Instance().StartEnter(); // launch
    GameManager::Instance().EndEnter();
    Frames(1);
    GUIManager::Instance().PauseGame();
    Frames(1);
    const Vector2 ball = Cell(manager->Ball());
    console->KeyEvent(Key::Right, true);
    Frames(120);
    EXPECT_EQ(Cell(manager->Ball()), ball);
    EXPECT_EQ(Cell(manager->Racket()), (Vector2 { 3, 0 }));
    console->KeyEvent(Key::Right, false);
    GUIManager::Instance().ResumeGame();
    Frames(stepFrames + 1);
    EXPECT_NE(Cell(manager->Ball()), ball);
}

// Edge and corner bounces come without a wait: the ball is back on its cell and already one step
// on in the new direction within the same frame.
TEST_F(BallConsoleTest, EdgeAndCornerBouncesTakeNoWait)
{
    struct Case {
        PlayGameStatus game;
        Vector2 from;
        D direction;
        Vector2 cell;
        D next;
    };
    for (const Case& test : {
             Case { brickBreaker, { 9, 19 }, D::TopRight, { 8, 18 }, D::BottomLeft },
             Case { brickBreaker, { 0, 19 }, D::TopLeft, { 1, 18 }, D::BottomRight },
             Case { brickBreaker, { 9, 10 }, D::TopRight, { 8, 11 }, D::TopLeft },
             Case { brickBreaker, { 0, 10 }, D::TopLeft, { 1, 11 }, D::TopRight },
             Case { brickBreaker, { 4, 19 }, D::TopRight, { 5, 18 }, D::BottomRight },
             Case { brickBreaker, { 9, 8 }, D::BottomRight, { 8, 7 }, D::BottomLeft },
             Case { pingPong, { 9, 19 }, D::TopRight, { 8, 18 }, D::BottomLeft },
             Case { pingPong, { 0, 19 }, D::TopLeft, { 1, 18 }, D::BottomRight },
         }) {
        BallGameManager* manager = Start(test.game);
        SetDots(*manager, { farBrick });
        Send(*manager, test.from, test.direction);
        EXPECT_EQ(Cell(manager->Ball()), test.cell) << test.from.x << "," << test.from.y;
        EXPECT_EQ(manager->Ball()->direction, test.next) << test.from.x << "," << test.from.y;
        EXPECT_EQ(Count(Sounds(), "PlayRotate"), 1);
        manager->FinishGame();
        Frames(1);
    }
}

TEST_F(BallConsoleTest, ABrickAboveAndABrickBesideGoInOneHitWithTwoScoresAndOneSound)
{
    BallGameManager* manager = Start(brickBreaker, 1, 3);
    SetDots(*manager, { { 4, 11 }, { 5, 10 }, farBrick });
    Send(*manager, { 3, 9 }, D::TopRight);
    Sounds();
    Frames(stepFrames);
    const std::vector<std::string> sounds = Sounds();
    EXPECT_EQ(Count(sounds, "PlayExpolosionEnemy"), 1);
    EXPECT_EQ(manager->currentScore, 2 * 120); // 100 + 10 x (speed - 1) each
    EXPECT_EQ(SaveManager::highScoreBrickBreaker, 240);
    EXPECT_EQ(manager->Lookup({ 4, 11 }), nullptr);
    EXPECT_EQ(manager->Lookup({ 5, 10 }), nullptr);
    EXPECT_EQ(static_cast<BrickBreakerManager*>(manager)->BricksLeft(), 1);
    // Turned back bottom-left and stepped on at once.
    EXPECT_EQ(manager->Ball()->direction, D::BottomLeft);
    EXPECT_EQ(Cell(manager->Ball()), (Vector2 { 3, 9 }));
}

// One call hands the ball on to a later section only: top, then below-right, in one call.
TEST_F(BallConsoleTest, AHitHandsTheBallOnToALaterSectionInTheSameCall)
{
    BallGameManager* manager = Start(brickBreaker);
    SetDots(*manager, { { 4, 11 }, { 5, 9 }, farBrick });
    manager->Ball()->SetLocalPosition({ 4, 10 });
    manager->Ball()->direction = D::TopRight;
    manager->Ball()->CheckCollisionVsObstacle();
    EXPECT_EQ(manager->Ball()->direction, D::TopLeft);
    EXPECT_EQ(manager->currentScore, 200);
    EXPECT_EQ(static_cast<BrickBreakerManager*>(manager)->BricksLeft(), 1);
}

// The racket (origin 5) has its dots on columns 4 to 7.
TEST_F(BallConsoleTest, TheRacketTestDecidesWhereTheBallGoesOnRowOne)
{
    struct Case {
        Vector2 from;
        D direction;
        bool hit;
        Vector2 cell; // after the wait on row 1: one step on, or on row 0 after a miss
        D next;
    };
    for (const Case& test : {
             Case { { 2, 2 }, D::BottomRight, true, { 2, 2 }, D::TopLeft },  // beside the left end
             Case { { 4, 2 }, D::BottomRight, true, { 6, 2 }, D::TopRight }, // over the face
             Case { { 9, 2 }, D::BottomLeft, true, { 9, 2 }, D::TopRight },  // beside the right end
             Case { { 5, 2 }, D::BottomLeft, true, { 3, 2 }, D::TopLeft },   // over the face
             Case { { 0, 2 }, D::BottomRight, false, { 2, 0 }, D::BottomRight },
             Case { { 3, 2 }, D::BottomLeft, false, { 1, 0 }, D::BottomLeft },
             Case { { 8, 2 }, D::BottomRight, false, { 8, 0 }, D::BottomRight }, // off the wall at column 9
             Case { { 1, 2 }, D::BottomLeft, false, { 1, 0 }, D::BottomLeft },   // off the wall at column 0
         }) {
        BallGameManager* manager = Start(brickBreaker);
        SetDots(*manager, { farBrick });
        Send(*manager, test.from, test.direction);
        const Vector2 arrival = test.from + StepOf(test.direction);
        EXPECT_EQ(Cell(manager->Ball()), arrival);
        Frames(stepFrames - 1);
        EXPECT_EQ(Cell(manager->Ball()), arrival) << "waits on row 1";
        Frames(1);
        EXPECT_EQ(Cell(manager->Ball()), test.cell) << test.from.x << "," << test.from.y;
        EXPECT_EQ(manager->Ball()->direction, test.next) << test.from.x << "," << test.from.y;
        if (!test.hit) {
            Seconds(0.15f);
            EXPECT_FALSE(manager->Ball()->IsMoving());
            EXPECT_EQ(Count(Sounds(), "PlayExpolosionPLayer"), 1);
            Seconds(1.25f);
            EXPECT_EQ(manager->healthPlayer, 3);
        }
        manager->FinishGame();
        Frames(1);
    }
}

// A ball that would miss is saved by the moving racket getting under it during the wait on row 1;
// it rides along and leaves 0.175 s later in the racket's direction of motion, or at once when the
// button is released.
TEST_F(BallConsoleTest, TheMovingRacketCatchesABallThatWouldMissAndLetsItGoLater)
{
    for (const bool released : { false, true }) {
        BallGameManager* manager = Start(brickBreaker);
        SetDots(*manager, { farBrick });
        Send(*manager, { 3, 2 }, D::BottomLeft); // arrives at (2, 1): a miss, the racket being on 4 to 7
        GameManager& games = GameManager::Instance();
        games.StartMoveLeft();
        Frames(1); // the racket moves at once, to 3 to 6
        EXPECT_FALSE(manager->moveWithRacket);
        Frames(5);
        Frames(1); // 0.08 s later it is under the ball (2 to 5)
        EXPECT_TRUE(manager->moveWithRacket);
        EXPECT_FALSE(manager->Ball()->IsMoving());
        if (released) {
            games.EndMoveLeft();
            Frames(1);
            EXPECT_FALSE(manager->moveWithRacket);
            EXPECT_EQ(Cell(manager->Ball()), (Vector2 { 1, 2 }));
        } else {
            Frames(6); // the racket takes the ball along to column 1
            EXPECT_EQ(Cell(manager->Ball()), (Vector2 { 1, 1 }));
            Frames(4);
            EXPECT_TRUE(manager->moveWithRacket);
            Frames(1); // 0.175 s (11 frames) after the catch
            EXPECT_FALSE(manager->moveWithRacket);
            EXPECT_EQ(Cell(manager->Ball()), (Vector2 { 0, 2 }));
        }
        EXPECT_EQ(manager->Ball()->direction, D::TopLeft);
        Frames(stepFrames * 2);
        EXPECT_EQ(manager->healthPlayer, 4);
        EXPECT_EQ(Count(Sounds(), "PlayExpolosionPLayer"), 0);
        games.EndMoveLeft();
        manager->FinishGame();
        Frames(1);
    }
}

TEST_F(BallConsoleTest, HoldingFireLaunchesTheBallAndStepsItEveryFrameUntilReleased)
{
    BallGameManager* manager = Start(brickBreaker);
    SetDots(*manager, { farBrick });
    GameManager& games = GameManager::Instance();
    games.StartEnter();
    EXPECT_FALSE(manager->firstPlay);
    EXPECT_EQ(Cell(manager->Ball()), (Vector2 { 6, 2 })); // launched towards the top right
    EXPECT_FLOAT_EQ(manager->timeMoveBall, 0.01f);
    Frames(3);
    EXPECT_EQ(Cell(manager->Ball()), (Vector2 { 9, 5 }));
    games.EndEnter();
    EXPECT_FLOAT_EQ(manager->timeMoveBall, 0.285f);
    Frames(1); // the step begun at the fast pace ends; the next waits the full time
    const Vector2 cell = Cell(manager->Ball());
    Frames(stepFrames - 1);
    EXPECT_EQ(Cell(manager->Ball()), cell);
    Frames(1);
    EXPECT_NE(Cell(manager->Ball()), cell);
}

// The last brick ends the level at once: win picture, level + 1 (or 10 back to 1 with speed + 1,
// nothing more at speed 10), and the next level 3.5 s later with the lives left.
TEST_F(BallConsoleTest, TheLastBrickRaisesTheLevelOrWrapsItToASpeedRise)
{
    struct Case {
        int level;
        int speed;
        int nextLevel;
        int nextSpeed;
        bool jingle;
    };
    for (const Case& test : { Case { 1, 1, 2, 1, true }, Case { 10, 4, 1, 5, true }, Case { 10, 10, 1, 10, false } }) {
        BallGameManager* manager = Start(brickBreaker, test.level, test.speed);
        manager->healthPlayer = 3;
        SetDots(*manager, { { 4, 11 } });
        Send(*manager, { 3, 9 }, D::TopRight);
        for (int frame = 0; frame < stepFrames && manager->Ball() != nullptr; ++frame)
            Frames(1); // one step at the speed's pace
        EXPECT_EQ(manager->Ball(), nullptr) << "removed with the level";
        EXPECT_EQ(manager->Racket(), nullptr);
        EXPECT_EQ(SaveManager::level, test.nextLevel);
        EXPECT_EQ(SaveManager::speed, test.nextSpeed);
        const std::vector<std::string> sounds = Sounds();
        EXPECT_EQ(Count(sounds, "GameWin"), test.jingle ? 1 : 0) << test.level << "/" << test.speed;
        Seconds(3.4f);
        EXPECT_EQ(manager->Ball(), nullptr) << test.level << "/" << test.speed;
        Seconds(0.2f);
        ASSERT_NE(manager->Ball(), nullptr);
        EXPECT_EQ(Cell(manager->Ball()), (Vector2 { 5, 1 }));
        EXPECT_EQ(manager->healthPlayer, 3);
        EXPECT_EQ(static_cast<BrickBreakerManager*>(manager)->BricksLeft(),
            static_cast<int>(manager->Obstacle()->ChildCount()));
        EXPECT_FLOAT_EQ(manager->timeMoveBall, SaveManager::timeMoveBall);
        manager->FinishGame();
        Frames(1);
    }
}

// The last brick removed by the collision after an edge bounce: the ball is gone with the level,
// and nothing of its step goes on with it or with the new ball of the next level.
TEST_F(BallConsoleTest, TheLastBrickHitAfterABounceEndsTheBallsStepForGood)
{
    BallGameManager* manager = Start(brickBreaker);
    SetDots(*manager, { { 8, 11 } });
    Send(*manager, { 9, 10 }, D::TopRight); // bounces off the right edge, then hits (8, 11) top-left
    EXPECT_EQ(manager->Ball(), nullptr);
    EXPECT_EQ(SaveManager::level, 2);
    EXPECT_EQ(manager->currentScore, 100);
    Seconds(3.6f);
    ASSERT_NE(manager->Ball(), nullptr);
    Seconds(2.0f);
    EXPECT_EQ(Cell(manager->Ball()), (Vector2 { 5, 1 }));
    EXPECT_TRUE(manager->firstPlay);
    EXPECT_FALSE(manager->Ball()->IsMoving());
}

// A brick on row 2 turns the ball that the racket played back downwards while it is still on
// row 1: it takes the racket test there instead of stepping onto row 0 and stopping.
TEST_F(BallConsoleTest, ABallTurnedDownOnRowOneTakesTheRacketTestWhereItStands)
{
    BallGameManager* manager = Start(brickBreaker);
    SetDots(*manager, { { 5, 2 }, farBrick });
    Send(*manager, { 4, 2 }, D::BottomRight); // arrives at (5, 1) over the racket
    Frames(stepFrames);
    // Hit top-right, the brick above removed and the ball turned bottom-right: still on row 1.
    EXPECT_EQ(manager->currentScore, 100);
    EXPECT_EQ(Cell(manager->Ball()), (Vector2 { 5, 1 }));
    EXPECT_TRUE(manager->Ball()->IsMoving());
    Frames(stepFrames);
    EXPECT_EQ(Cell(manager->Ball()), (Vector2 { 6, 2 }));
    EXPECT_EQ(manager->Ball()->direction, D::TopRight);
    EXPECT_EQ(manager->healthPlayer, 4);
}

// A later section can hand the ball to an earlier direction that faces another brick: the
// collision runs a fourth time rather than the ball stepping onto the brick.
TEST_F(BallConsoleTest, ABallStillFacingABrickAfterTheCallsIsNotSteppedOntoIt)
{
    BallGameManager* manager = Start(brickBreaker);
    // Around (4, 10), reached going top-right: after three calls the ball goes top-left with the
    // brick (3, 11) still in its way.
    SetDots(*manager, { { 3, 10 }, { 3, 11 }, { 4, 9 }, { 4, 11 }, { 5, 9 }, { 5, 11 }, farBrick });
    Send(*manager, { 3, 9 }, D::TopRight);
    Frames(stepFrames);
    EXPECT_EQ(manager->currentScore, 600);
    EXPECT_EQ(static_cast<BrickBreakerManager*>(manager)->BricksLeft(), 1);
    EXPECT_EQ(Cell(manager->Ball()), (Vector2 { 5, 9 }));
    EXPECT_EQ(manager->Ball()->direction, D::BottomRight);
}

TEST_F(BallConsoleTest, ALostBallKeepsTheBricksThatWereLeftForTheNextLife)
{
    BallGameManager* manager = Start(brickBreaker);
    SetDots(*manager, { { 4, 11 }, { 5, 10 }, { 1, 15 }, { 8, 16 } });
    Send(*manager, { 3, 9 }, D::TopRight);
    Frames(stepFrames); // two of them gone
    manager->Ball()->StopMoving();
    Send(*manager, { 3, 2 }, D::BottomLeft);
    Seconds(0.5f);
    EXPECT_EQ(Count(Sounds(), "PlayExpolosionPLayer"), 1);
    Seconds(1.3f);
    EXPECT_EQ(manager->healthPlayer, 3);
    EXPECT_EQ(manager->Ball(), nullptr);
    Seconds(5.0f); // the rise-and-sink, then the next life
    ASSERT_NE(manager->Ball(), nullptr);
    EXPECT_EQ(Cell(manager->Ball()), (Vector2 { 5, 1 }));
    EXPECT_TRUE(manager->firstPlay);
    EXPECT_TRUE(manager->Obstacle()->ActiveInHierarchy());
    std::vector<Vector2> lit;
    for (const auto& dot : manager->Obstacle()->Children()) {
        if (dot->IsAlive())
            lit.push_back(Cell(dot.get()));
    }
    EXPECT_EQ(lit, (std::vector<Vector2> { { 1, 15 }, { 8, 16 } }));
    EXPECT_NE(manager->Lookup({ 1, 15 }), nullptr);
    EXPECT_EQ(manager->Lookup({ 4, 11 }), nullptr);
}

TEST_F(BallConsoleTest, TheFourthMissEndsTheGameAndKeepsTheHighScore)
{
    BallGameManager* manager = Start(brickBreaker);
    manager->healthPlayer = 1;
    manager->currentScore = 1200;
    SetDots(*manager, { farBrick });
    SaveManager::highScoreBrickBreaker = 1200;
    Send(*manager, { 3, 2 }, D::BottomLeft);
    Seconds(1.8f);
    EXPECT_EQ(GameManager::Instance().playGameStatus, PlayGameStatus::None);
    EXPECT_EQ(GameManager::Instance().CurrentManager(), nullptr);
    EXPECT_EQ(GUIManager::Instance().currentScore->Text(), "0");
    EXPECT_EQ(SaveManager::highScoreBrickBreaker, 1200);
}

} // namespace
} // namespace pixelora
