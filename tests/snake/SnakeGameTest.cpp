#include "SnakeTestSupport.h"

#include "games/snake/SnakeManager.h"
#include "games/snake/SnakeTwoManager.h"
#include "screen/GUIManager.h"

#include <algorithm>
#include <set>
#include <utility>

namespace pixelora {
namespace {

using S = SnakePlayerStatus;
constexpr PlayGameStatus snake = PlayGameStatus::PlaySnake;
constexpr PlayGameStatus snakeTwo = PlayGameStatus::PlaySnakeTwo;

TEST_F(SnakeConsoleTest, OneFoodScoresByLevelAndSpeed)
{
    struct Case {
        PlayGameStatus game;
        int level;
        int speed;
        int score;
    };
    for (const Case& test : { Case { snake, 1, 1, 100 }, Case { snake, 5, 3, 160 }, Case { snakeTwo, 1, 1, 100 },
             Case { snakeTwo, 5, 3, 160 } }) {
        SaveManager::highScoreSnake = 0;
        SaveManager::highScoreSnakeTwo = 0;
        SnakeManagerBase* manager = Start(test.game, test.level, test.speed);
        const Vector2 head = Cell(manager->SnakePlayer());
        Arrange(*manager, { head, head - Vector2 { 1, 0 }, head - Vector2 { 2, 0 } }, S::MoveRight, head + Vector2 { 1, 0 });
        Frames(1); // the first step comes on the head's first frame
        EXPECT_EQ(manager->currentScore, test.score) << test.level << "/" << test.speed;
        EXPECT_EQ(manager->ateFoodNumber, 1);
        EXPECT_EQ(manager->Parts().size(), 3u);
        EXPECT_EQ(test.game == snake ? SaveManager::highScoreSnake : SaveManager::highScoreSnakeTwo, test.score);
        // The new food is somewhere else, and the snake grew at its old tail.
        ASSERT_NE(manager->Food(), nullptr);
        EXPECT_NE(Cell(manager->Food()), (head + Vector2 { 1, 0 }));
        EXPECT_EQ(Cell(manager->Parts().back().Get()), (head - Vector2 { 2, 0 }));
        manager->FinishGame(0.0f);
        Frames(1);
    }
}

TEST_F(SnakeConsoleTest, TheFirstStepComesOnTheFirstFrameThenAbout113SecondsApartAtSpeed1)
{
    SnakeManagerBase* manager = Start(snake);
    Arrange(*manager, { { 4, 0 }, { 3, 0 }, { 2, 0 } }, S::MoveRight, { 0, 19 });
    std::vector<int> stepFrames;
    Vector2 last = Cell(manager->SnakePlayer());
    for (int frame = 1; frame <= 140; ++frame) {
        Frames(1);
        const Vector2 now = Cell(manager->SnakePlayer());
        if (now != last)
            stepFrames.push_back(frame);
        last = now;
    }
    // 1 s until the step is due, then 0.13 s counted in frames before it comes.
    EXPECT_EQ(stepFrames, (std::vector<int> { 1, 69, 137 }));
    EXPECT_EQ(last, (Vector2 { 7, 0 }));
}

// After some frames, one second later reads a hair less than 1 s apart in game time (frame 185
// and frame 245 here); the step must still be due on that frame, not one frame later.
TEST_F(SnakeConsoleTest, TheStepIsDueOnTheFrameItsIntervalHasPassed)
{
    Frames(124); // 184 frames in all: the first step comes on frame 185
    SnakeManagerBase* manager = Start(snake);
    Arrange(*manager, { { 4, 0 }, { 3, 0 }, { 2, 0 } }, S::MoveRight, { 0, 19 });
    std::vector<int> stepFrames;
    Vector2 last = Cell(manager->SnakePlayer());
    for (int frame = 185; frame <= 260; ++frame) {
        Frames(1);
        const Vector2 now = Cell(manager->SnakePlayer());
        if (now != last)
            stepFrames.push_back(frame);
        last = now;
    }
    EXPECT_EQ(stepFrames, (std::vector<int> { 185, 253 }));
}

// Holding fire steps every 0.13 s counted in whole frames: 8 frames reach 0.13 s, the 9th steps.
TEST_F(SnakeConsoleTest, HoldingFireStepsFastUntilReleased)
{
    SnakeManagerBase* manager = Start(snakeTwo);
    Arrange(*manager, { { 4, 1 }, { 3, 1 }, { 2, 1 } }, S::MoveRight, { 5, 10 });
    GameManager& games = GameManager::Instance();
    std::vector<int> stepFrames;
    Vector2 last = Cell(manager->SnakePlayer());
    for (int frame = 1; frame <= 200; ++frame) {
        if (frame == 10)
            games.StartEnter();
        if (frame == 50)
            games.EndEnter();
        Frames(1);
        const Vector2 now = Cell(manager->SnakePlayer());
        if (now != last)
            stepFrames.push_back(frame);
        last = now;
    }
    // Step 1 on the first frame; fire from frame 10: fast steps every 9 frames, the first once the
    // counter has passed 0.13 s. The release at frame 50 returns to the pace: the step is due 60
    // frames after the last one and comes at once then (a release sets the immediate step); the
    // next one 0.13 s after it is due.
    EXPECT_EQ(stepFrames, (std::vector<int> { 1, 18, 27, 36, 45, 105, 173 }));
    EXPECT_EQ(manager->SnakePlayer()->currentSnakePlayerStatus, S::MoveRight);
}

TEST_F(SnakeConsoleTest, ACommandAgainstTheDirectionOfTravelIsIgnored)
{
    SnakeManagerBase* manager = Start(snake);
    Frames(1);
    GameManager::Instance().StartMoveLeft();
    Frames(30);
    EXPECT_EQ(manager->SnakePlayer()->currentSnakePlayerStatus, S::MoveRight);
    EXPECT_EQ(Cell(manager->SnakePlayer()), (Vector2 { 5, 0 }));
    Frames(40);
    EXPECT_EQ(Cell(manager->SnakePlayer()), (Vector2 { 6, 0 })); // on at its own pace
    GameManager::Instance().EndMoveLeft();
    Frames(1);
    // After a release the next command steps at once.
    GameManager::Instance().StartMoveUp();
    Frames(1);
    EXPECT_EQ(Cell(manager->SnakePlayer()), (Vector2 { 6, 1 }));
    EXPECT_EQ(manager->SnakePlayer()->currentSnakePlayerStatus, S::MoveUp);
}

TEST_F(SnakeConsoleTest, MovingIntoTheCellTheTailLeavesDestroysTheSnake)
{
    SnakeManagerBase* manager = Start(snake);
    // A closed square: the head steps left onto the tail's cell.
    Arrange(*manager, { { 5, 4 }, { 5, 5 }, { 4, 5 }, { 4, 4 } }, S::MoveLeft, { 0, 19 });
    manager->RePositionSnake(S::MoveLeft);
    EXPECT_EQ(manager->SnakePlayer(), nullptr);
    EXPECT_TRUE(Contains(Sounds(), "PlayExpolosionPLayer"));
    Seconds(1.2f);
    EXPECT_EQ(manager->snakePlayerHealth, 3);
}

TEST_F(SnakeConsoleTest, LeavingTheBoardDestroysTheSnakeButSnakeTwoWraps)
{
    struct Case {
        PlayGameStatus game;
        std::vector<Vector2> snake;
        S direction;
        bool destroyed;
        Vector2 head;
    };
    for (const Case& test : {
             Case { snake, { { 1, 19 }, { 1, 18 }, { 1, 17 } }, S::MoveUp, true, {} },
             Case { snake, { { 9, 5 }, { 8, 5 }, { 7, 5 } }, S::MoveRight, true, {} },
             Case { snake, { { 0, 5 }, { 0, 6 }, { 0, 7 } }, S::MoveDown, false, { 0, 4 } },
             Case { snakeTwo, { { 1, 19 }, { 1, 18 }, { 1, 17 } }, S::MoveUp, false, { 1, 0 } },
             Case { snakeTwo, { { 1, 0 }, { 1, 1 }, { 1, 2 } }, S::MoveDown, false, { 1, 19 } },
             Case { snakeTwo, { { 9, 1 }, { 8, 1 }, { 7, 1 } }, S::MoveRight, false, { 0, 1 } },
             Case { snakeTwo, { { 0, 9 }, { 1, 9 }, { 2, 9 } }, S::MoveLeft, false, { 9, 9 } },
         }) {
        SnakeManagerBase* manager = Start(test.game);
        Arrange(*manager, test.snake, test.direction, { 5, 12 });
        manager->RePositionSnake(test.direction);
        if (test.destroyed) {
            EXPECT_EQ(manager->SnakePlayer(), nullptr) << manager->ClassName();
        } else {
            ASSERT_NE(manager->SnakePlayer(), nullptr) << manager->ClassName();
            EXPECT_EQ(Cell(manager->SnakePlayer()), test.head) << manager->ClassName();
            // The body follows the head's cells and the board knows the wrapped head.
            EXPECT_EQ(Cell(manager->Parts()[0].Get()), test.snake[0]);
            EXPECT_EQ(manager->Lookup(test.head), manager->SnakePlayer());
        }
        manager->FinishGame(0.0f);
        Frames(1);
    }
}

TEST_F(SnakeConsoleTest, SnakeTwoWrappingOntoAnObstacleIsDestroyed)
{
    SnakeManagerBase* manager = Start(snakeTwo);
    // One more obstacle dot where the head comes back in.
    Object* obstacle = manager->Obstacle();
    ASSERT_NE(obstacle, nullptr);
    auto dot = std::make_unique<Dot>();
    dot->SetLocalPosition({ 1, 19 });
    World::Current().Add(std::move(dot), obstacle);
    manager->UpdateGrid(*obstacle);
    Arrange(*manager, { { 1, 0 }, { 1, 1 }, { 1, 2 } }, S::MoveDown, { 5, 12 });
    manager->RePositionSnake(S::MoveDown);
    EXPECT_EQ(manager->SnakePlayer(), nullptr);
}

TEST_F(SnakeConsoleTest, ALostLifeRestartsTheLevelWithNoFoodsAndTheScoreKept)
{
    SnakeManagerBase* manager = Start(snake, 3, 1);
    Arrange(*manager, { { 6, 3 }, { 5, 3 }, { 4, 3 } }, S::MoveRight, { 7, 3 });
    manager->RePositionSnake(S::MoveRight);
    Arrange(*manager, { { 7, 3 }, { 6, 3 }, { 5, 3 }, { 4, 3 } }, S::MoveRight, { 8, 3 });
    manager->RePositionSnake(S::MoveRight);
    ASSERT_EQ(manager->ateFoodNumber, 2);
    const int score = manager->currentScore;
    EXPECT_EQ(score, 2 * 120);
    Arrange(*manager, { { 9, 3 }, { 8, 3 }, { 7, 3 }, { 6, 3 }, { 5, 3 } }, S::MoveRight, { 0, 19 });
    manager->RePositionSnake(S::MoveRight); // into the wall
    EXPECT_EQ(manager->SnakePlayer(), nullptr);
    EXPECT_EQ(manager->Parts().size(), 4u); // the body stays until the screen fills
    Seconds(1.2f);
    EXPECT_EQ(manager->snakePlayerHealth, 3);
    EXPECT_EQ(manager->Parts().size(), 0u); // cleared behind the rising fill sheet
    // The rise and sink: 40 steps of at least one frame each.
    Frames(42);
    ASSERT_NE(manager->SnakePlayer(), nullptr);
    EXPECT_EQ(manager->snakePlayerHealth, 3);
    EXPECT_EQ(manager->ateFoodNumber, 0);
    EXPECT_EQ(manager->currentScore, score);
    EXPECT_EQ(manager->Parts().size(), 2u);
    EXPECT_NE(manager->Obstacle(), nullptr);
    EXPECT_EQ(SaveManager::level, 3);
}

TEST_F(SnakeConsoleTest, TheLastLifeFinishesTheGame)
{
    SnakeManagerBase* manager = Start(snake);
    const auto alive = manager->Handle();
    manager->snakePlayerHealth = 1;
    manager->currentScore = 700;
    Arrange(*manager, { { 9, 3 }, { 8, 3 }, { 7, 3 } }, S::MoveRight, { 0, 19 });
    manager->RePositionSnake(S::MoveRight);
    Seconds(1.1f);
    EXPECT_TRUE(alive.IsAlive()); // the effect shows for 1.2 s first
    Seconds(0.1f);
    EXPECT_EQ(GameManager::Instance().playGameStatus, PlayGameStatus::None);
    EXPECT_FALSE(alive.IsAlive());
}

TEST_F(SnakeConsoleTest, TheTwentySecondFoodRaisesLevelOrSpeed)
{
    struct Case {
        int level;
        int speed;
        int nextLevel;
        int nextSpeed;
        bool winSound;
        std::string levelCaption;
        std::string speedCaption;
    };
    for (const Case& test : { Case { 4, 2, 5, 2, true, "Level up", "Speed" }, Case { 10, 3, 1, 4, true, "Level", "Speed up" },
             Case { 10, 10, 1, 10, false, "Level", "Speed" } }) {
        SnakeManagerBase* manager = Start(snake, test.level, test.speed);
        const int scoreBefore = manager->currentScore;
        manager->ateFoodNumber = 21;
        const Vector2 head = Cell(manager->SnakePlayer());
        const S direction = manager->SnakePlayer()->currentSnakePlayerStatus;
        const Vector2 ahead = head + (direction == S::MoveRight ? Vector2 { 1, 0 } : Vector2 { 0, -1 });
        manager->Food()->SetLocalPosition(ahead);
        manager->UpdateGrid(*manager->Food());
        manager->RePositionSnake(direction);
        EXPECT_EQ(SaveManager::level, test.nextLevel);
        EXPECT_EQ(SaveManager::speed, test.nextSpeed);
        EXPECT_EQ(Contains(Sounds(), "GameWin"), test.winSound) << test.level << "/" << test.speed;
        EXPECT_EQ(console->Ui().Get("levelLabel").Text(), test.levelCaption);
        EXPECT_EQ(console->Ui().Get("speedLabel").Text(), test.speedCaption);
        EXPECT_EQ(manager->ateFoodNumber, 0);
        EXPECT_EQ(manager->currentScore, scoreBefore + (test.level + test.speed) * 10 + 80);
        EXPECT_EQ(manager->SnakePlayer(), nullptr);
        EXPECT_EQ(manager->Food(), nullptr);
        EXPECT_EQ(manager->Obstacle(), nullptr);
        EXPECT_NEAR(SaveManager::snakeRateMoveTimer, 1.0f - (test.nextSpeed - 1) * 0.089f, 1e-5f);
        Seconds(GUIManager::Instance().timeShowingGridWin + 0.05f);
        ASSERT_NE(manager->SnakePlayer(), nullptr);
        EXPECT_EQ(manager->Obstacle() != nullptr, test.nextLevel > 1);
        manager->FinishGame(0.0f);
        Frames(1);
    }
}

// A direction held as the 22nd food is eaten is let go during the win picture, when no head
// hears it; on the next level, letting go of fire must still return the snake to its pace.
TEST_F(SnakeConsoleTest, AButtonReleasedDuringTheWinPictureLeavesNoFastMoveBehind)
{
    SnakeManagerBase* manager = Start(snake);
    GameManager& games = GameManager::Instance();
    manager->ateFoodNumber = 21;
    manager->Food()->SetLocalPosition({ 5, 0 });
    manager->UpdateGrid(*manager->Food());
    games.StartMoveRight();
    Frames(1); // the head steps right at once onto the 22nd food
    ASSERT_EQ(manager->SnakePlayer(), nullptr);
    ASSERT_EQ(SaveManager::level, 2);
    games.EndMoveRight();
    Seconds(GUIManager::Instance().timeShowingGridWin + 0.05f);
    ASSERT_NE(manager->SnakePlayer(), nullptr);

    Frames(2);
    games.StartEnter();
    Frames(10);
    games.EndEnter();
    Frames(1);
    EXPECT_EQ(manager->SnakePlayer()->snakePlayerStatus, S::Idle);
    const Vector2 released = Cell(manager->SnakePlayer());
    Frames(40); // fast, this would be four more steps; at the pace the next is not yet due
    ASSERT_NE(manager->SnakePlayer(), nullptr);
    EXPECT_EQ(Cell(manager->SnakePlayer()), released);
}

TEST_F(SnakeConsoleTest, FoodIsNeverPlacedOnTheSnakeOrAnObstacle)
{
    for (const PlayGameStatus game : { snake, snakeTwo }) {
        SnakeManagerBase* manager = Start(game, 10, 1);
        Object* obstacle = manager->Obstacle();
        ASSERT_NE(obstacle, nullptr);
        std::set<std::pair<int, int>> taken;
        const auto take = [&](const Object& object) {
            const Vector2 cell = Cell(&object);
            taken.emplace(static_cast<int>(cell.x), static_cast<int>(cell.y));
        };
        for (const auto& dot : obstacle->Children())
            take(*dot);
        take(*manager->SnakePlayer());
        for (const ObjectHandle<Object>& part : manager->Parts())
            take(*part.Get());
        for (int spawn = 0; spawn < 400; ++spawn) {
            World::Current().Destroy(manager->Food());
            manager->SpawnFood();
            const Vector2 cell = Cell(manager->Food());
            EXPECT_FALSE(taken.contains({ static_cast<int>(cell.x), static_cast<int>(cell.y) }))
                << manager->ClassName() << " " << cell.x << "," << cell.y;
        }
        manager->FinishGame(0.0f);
        Frames(1);
    }
}

TEST_F(SnakeConsoleTest, ButtonsWithoutAHeadDoNothingAndExitFinishesAtOnce)
{
    SnakeManagerBase* manager = Start(snake);
    const auto alive = manager->Handle();
    manager->ResetAllObj();
    GameManager& games = GameManager::Instance();
    games.StartMoveUp();
    games.EndMoveUp();
    games.StartEnter();
    games.EndEnter();
    Frames(2);
    manager->SpawnSnakePlayer();
    manager->FinishGame(0.0f);
    EXPECT_EQ(games.playGameStatus, PlayGameStatus::None);
    EXPECT_FALSE(alive.IsAlive());
}

TEST_F(SnakeConsoleTest, APausedSnakeTakesNoStep)
{
    SnakeManagerBase* manager = Start(snakeTwo);
    Frames(1);
    GameManager::Instance().StartEnter(); // fire held: a step at most every 9 frames
    Frames(8);
    const Vector2 before = Cell(manager->SnakePlayer());
    World::Current().Clock().SetTimeScale(0.0f);
    Frames(120);
    EXPECT_EQ(Cell(manager->SnakePlayer()), before);
    World::Current().Clock().SetTimeScale(1.0f);
    Frames(1);
    EXPECT_NE(Cell(manager->SnakePlayer()), before);
}

TEST_F(SnakeConsoleTest, StartPositionsFollowTheLevel)
{
    struct Case {
        PlayGameStatus game;
        int level;
        std::vector<Vector2> cells;
        S direction;
    };
    for (const Case& test : {
             Case { snake, 1, { { 4, 0 }, { 3, 0 }, { 2, 0 } }, S::MoveRight },
             Case { snake, 9, { { 0, 9 }, { 0, 10 }, { 0, 11 } }, S::MoveDown },
             Case { snakeTwo, 1, { { 4, 1 }, { 3, 1 }, { 2, 1 } }, S::MoveRight },
             Case { snakeTwo, 3, { { 4, 2 }, { 3, 2 }, { 2, 2 } }, S::MoveRight },
             Case { snakeTwo, 7, { { 4, 4 }, { 3, 4 }, { 2, 4 } }, S::MoveRight },
             Case { snakeTwo, 10, { { 4, 3 }, { 3, 3 }, { 2, 3 } }, S::MoveRight },
         }) {
        SnakeManagerBase* manager = Start(test.game, test.level);
        std::vector<Vector2> cells { Cell(manager->SnakePlayer()) };
        for (const ObjectHandle<Object>& part : manager->Parts())
            cells.push_back(Cell(part.Get()));
        EXPECT_EQ(cells, test.cells) << manager->ClassName() << " level " << test.level;
        EXPECT_EQ(manager->SnakePlayer()->currentSnakePlayerStatus, test.direction);
        EXPECT_EQ(manager->Obstacle() != nullptr, test.game == snakeTwo || test.level > 1);
        manager->FinishGame(0.0f);
        Frames(1);
    }
}

} // namespace
} // namespace pixelora
