#include "FrogTestSupport.h"

#include "core/Keyboard.h"
#include "games/frog/FrogLevelLayout.h"
#include "screen/GUIManager.h"

#include <map>
#include <set>

namespace pixelora {
namespace {

using S = FrogMoveStatus;

TEST_F(FrogConsoleTest, StartPutsTheFrogOnTheNearBankWithTheGoalAndTheLanesOfTheLevel)
{
    FrogManager* manager = Start();
    ASSERT_NE(manager->Frog(), nullptr);
    EXPECT_EQ(Cell(manager->Frog()), (Vector2 { 4, 0 }));
    EXPECT_EQ(console->Ui().Get("statusGameLabel").Text(), "g o a l");
    EXPECT_EQ(console->Ui().Get("statusGameValue").Text(), "0/10");
    EXPECT_EQ(manager->healthPlayer, 4);
    EXPECT_EQ(manager->Crocodiles().size(), 4u);
    EXPECT_NE(manager->RiverSide(), nullptr);
}

// Down on row 0, left at column 0 and right at column 9 leave the frog where it is, silently.
TEST_F(FrogConsoleTest, AHopOffTheFieldIsUndoneSilently)
{
    struct Case {
        Vector2 cell;
        void (FrogManager::*press)();
    };
    FrogManager* manager = Start();
    for (const Case& test : { Case { { 4, 0 }, &FrogManager::StartMoveDown }, Case { { 0, 0 }, &FrogManager::StartMoveLeft },
             Case { { 9, 0 }, &FrogManager::StartMoveRight } }) {
        manager->Frog()->SetLocalPosition(test.cell);
        Sounds();
        (manager->*test.press)();
        Frames(1);
        EXPECT_EQ(Cell(manager->Frog()), test.cell);
        EXPECT_EQ(manager->Frog()->frogMoveStatus, S::Idle);
        EXPECT_FALSE(Contains(Sounds(), "PlayMove")) << test.cell.x << "," << test.cell.y;
    }
}

// A held button or a held arrow key moves the frog one step, and no more.
TEST_F(FrogConsoleTest, AHeldButtonOrKeyHopsOnce)
{
    FrogManager* manager = Start();
    console->PressButton("right");
    Frames(60);
    EXPECT_EQ(Cell(manager->Frog()), (Vector2 { 5, 0 }));
    const std::vector<std::string> sounds = Sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "PlayMove"), 1);
    console->ReleaseButton("right");
    console->KeyEvent(Key::Left, true);
    Frames(60);
    EXPECT_EQ(Cell(manager->Frog()), (Vector2 { 4, 0 }));
    console->KeyEvent(Key::Left, false);
    Frames(1);
}

// Fire is a second up button; down comes back two rows.
TEST_F(FrogConsoleTest, FireHopsUpLikeUp)
{
    FrogManager* manager = Start();
    ClearLanes(*manager);
    Tap("fire");
    EXPECT_EQ(Cell(manager->Frog()), (Vector2 { 4, 2 }));
    Tap("up");
    EXPECT_EQ(Cell(manager->Frog()), (Vector2 { 4, 4 }));
    Tap("down");
    EXPECT_EQ(Cell(manager->Frog()), (Vector2 { 4, 2 }));
    EXPECT_EQ(Count(Sounds(), "PlayMove"), 3);
}

// While paused the frog takes no command or key and no crocodile drifts.
TEST_F(FrogConsoleTest, APausedFieldStandsStill)
{
    FrogManager* manager = Start();
    Frames(1);
    const Crocodile* lane = LaneOnRow(*manager, 2);
    const Vector2 dot = Cell(lane->Child(0));
    GUIManager::Instance().PauseGame();
    GameManager::Instance().StartMoveUp(); // the routing ignores it while paused
    console->KeyEvent(Key::Right, true);
    Frames(120);
    console->KeyEvent(Key::Right, false);
    EXPECT_EQ(Cell(manager->Frog()), (Vector2 { 4, 0 }));
    EXPECT_EQ(Cell(lane->Child(0)), dot);
    GUIManager::Instance().ResumeGame();
    Frames(60);
    EXPECT_NE(Cell(lane->Child(0)), dot);
    EXPECT_EQ(Cell(manager->Frog()), (Vector2 { 4, 0 }));
}

TEST_F(FrogConsoleTest, HoppingIntoACrocodileDotKillsAtOnceAndCostsALifeAfterTheWait)
{
    FrogManager* manager = Start();
    ClearLanes(*manager);
    PlaceDots(*manager, *LaneOnRow(*manager, 2), { 4 });
    Sounds();
    manager->StartMoveUp();
    Frames(1);
    EXPECT_EQ(manager->Frog(), nullptr);
    const std::vector<std::string> sounds = Sounds();
    EXPECT_TRUE(Contains(sounds, "PlayExpolosionPLayer"));
    EXPECT_FALSE(Contains(sounds, "PlayMove"));
    EXPECT_EQ(manager->healthPlayer, 4);
    Seconds(1.2f);
    EXPECT_EQ(manager->healthPlayer, 3);
}

// The loss effect stands on the frog's row, its column limited to 1 to 7.
TEST_F(FrogConsoleTest, TheLossEffectStandsAtTheClampedColumn)
{
    for (const auto& [frogColumn, effectColumn] : { std::pair { 0, 1 }, std::pair { 5, 5 }, std::pair { 9, 7 } }) {
        FrogManager* manager = Start();
        ClearLanes(*manager);
        PlaceDots(*manager, *LaneOnRow(*manager, 4), { frogColumn });
        manager->Frog()->SetLocalPosition({ static_cast<float>(frogColumn), 2.0f });
        manager->StartMoveUp();
        Frames(1);
        const Object* effect = nullptr;
        for (const auto& child : manager->Children()) {
            if (child->IsAlive() && child->Name() == "FrogLossEffect")
                effect = child.get();
        }
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(Cell(effect), (Vector2 { static_cast<float>(effectColumn), 4 }));
        manager->FinishGame();
        Frames(1);
    }
}

// Lane 0 drifts left: a dot one column right of a waiting frog kills it at the step that brings
// the dot onto the frog's cell, and the rest of the field stops.
TEST_F(FrogConsoleTest, ACrocodileDotSlidingOntoTheFrogKillsItAtThatStep)
{
    FrogManager* manager = Start();
    ClearLanes(*manager);
    Crocodile* lane = LaneOnRow(*manager, 2);
    manager->Frog()->SetLocalPosition({ 4, 2 });
    manager->moveCrocodile = true;
    PlaceDots(*manager, *lane, { 6 });
    lane->offsetTimeMove = 0.0f; // as a new group has it
    lane->Move({ -1, 0 }); // the first step at once: column 5
    EXPECT_NE(manager->Frog(), nullptr);
    int frames = 0;
    while (manager->Frog() != nullptr && frames < 120) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(manager->Frog(), nullptr);
    EXPECT_EQ(Cell(lane->Child(0)), (Vector2 { 4, 2 }));
    EXPECT_GE(frames, 41); // the first wait: 0.7 s, no offset yet
    EXPECT_LE(frames, 43);
    EXPECT_FALSE(manager->moveCrocodile);
}

// A dot leaving column 9 rightwards stands on column 0 after the same step (and leftwards the
// other way), on the field and in the grid.
TEST_F(FrogConsoleTest, ADotLeavingAnEdgeComesInAtTheOtherInTheSameStep)
{
    FrogManager* manager = Start();
    ClearLanes(*manager);
    manager->moveCrocodile = true;
    Crocodile* right = LaneOnRow(*manager, 4);
    Crocodile* left = LaneOnRow(*manager, 2);
    PlaceDots(*manager, *right, { 8 });
    PlaceDots(*manager, *left, { 1 });
    right->offsetTimeMove = 0.0f; // as new groups have it
    left->offsetTimeMove = 0.0f;
    right->Move({ 1, 0 });
    left->Move({ -1, 0 });
    EXPECT_EQ(Cell(right->Child(0)), (Vector2 { 9, 4 }));
    EXPECT_EQ(Cell(left->Child(0)), (Vector2 { 0, 2 }));
    Seconds(0.75f);
    EXPECT_EQ(Cell(right->Child(0)), (Vector2 { 0, 4 }));
    EXPECT_EQ(Cell(left->Child(0)), (Vector2 { 9, 2 }));
    EXPECT_EQ(manager->Lookup({ 0, 4 }), right->Child(0));
    EXPECT_EQ(manager->Lookup({ 9, 4 }), nullptr);
    EXPECT_EQ(manager->Lookup({ 9, 2 }), left->Child(0));
    EXPECT_EQ(manager->Lookup({ 0, 2 }), nullptr);
}

TEST_F(FrogConsoleTest, ACrossingScoresByLevelAndSpeedAndStaysOnTheBank)
{
    struct Case {
        int level;
        int speed;
        int score;
    };
    for (const Case& test : { Case { 1, 1, 50 }, Case { 3, 2, 125 }, Case { 10, 10, 500 } }) {
        SaveManager::highScoreFrog = 0;
        FrogManager* manager = Start(test.level, test.speed);
        ClearLanes(*manager);
        Sounds();
        CrossAtColumn(*manager, 4);
        EXPECT_EQ(manager->currentScore, test.score) << test.level << "/" << test.speed;
        EXPECT_EQ(SaveManager::highScoreFrog, test.score);
        EXPECT_EQ(manager->acrossNumber, 1);
        EXPECT_EQ(console->Ui().Get("statusGameValue").Text(), "1/10");
        EXPECT_TRUE(Contains(Sounds(), "PlayLineClear"));
        ASSERT_EQ(manager->ArrivedFrogs().size(), 1u);
        const FrogPlayer* arrived = manager->ArrivedFrogs()[0].Get();
        const int bank = FrogLevelLayout::OfLevel(test.level).farBankRow;
        EXPECT_EQ(Cell(arrived), (Vector2 { 4, static_cast<float>(bank) }));
        EXPECT_TRUE(arrived->Child(0)->ActiveSelf()); // shown steadily
        EXPECT_NE(manager->Lookup({ 4, static_cast<float>(bank) }), nullptr);
        // A new frog starts; the one on the bank takes no more input.
        ASSERT_NE(manager->Frog(), nullptr);
        EXPECT_EQ(Cell(manager->Frog()), (Vector2 { 4, 0 }));
        console->KeyEvent(Key::Down, true);
        Frames(2);
        EXPECT_EQ(Cell(arrived), (Vector2 { 4, static_cast<float>(bank) }));
        console->KeyEvent(Key::Down, false);
        manager->FinishGame();
        Frames(1);
    }
}

TEST_F(FrogConsoleTest, HoppingOntoAFrogOnTheFarBankKills)
{
    FrogManager* manager = Start();
    ClearLanes(*manager);
    CrossAtColumn(*manager, 4);
    CrossAtColumn(*manager, 4);
    EXPECT_EQ(manager->Frog(), nullptr);
    EXPECT_EQ(manager->acrossNumber, 1);
    EXPECT_EQ(manager->currentScore, 50);
    EXPECT_EQ(manager->ArrivedFrogs().size(), 1u);
}

// The tenth crossing clears the bank, shows the win picture and starts the next level at 0/10;
// level 10 goes back to 1 with the speed raised, up to 10.
TEST_F(FrogConsoleTest, TheTenthCrossingRaisesTheLevelOrTheSpeed)
{
    struct Case {
        int level;
        int speed;
        int nextLevel;
        int nextSpeed;
        bool jingle;
    };
    for (const Case& test : { Case { 1, 1, 2, 1, true }, Case { 10, 3, 1, 4, true }, Case { 10, 10, 1, 10, false } }) {
        FrogManager* manager = Start(test.level, test.speed);
        ClearLanes(*manager);
        for (int column = 0; column < FrogManager::goal; ++column)
            CrossAtColumn(*manager, column);
        EXPECT_EQ(SaveManager::level, test.nextLevel);
        EXPECT_EQ(SaveManager::speed, test.nextSpeed);
        EXPECT_EQ(manager->acrossNumber, 0);
        EXPECT_EQ(console->Ui().Get("statusGameValue").Text(), "0/10");
        EXPECT_TRUE(manager->ArrivedFrogs().empty());
        EXPECT_EQ(manager->Frog(), nullptr);
        EXPECT_TRUE(manager->Crocodiles().empty());
        EXPECT_FALSE(console->LitCells().empty()); // the win picture on an emptied field
        EXPECT_EQ(Contains(Sounds(), "GameWin"), test.jingle) << test.level << "/" << test.speed;
        Seconds(GUIManager::Instance().timeShowingGridWin + 0.05f);
        ASSERT_NE(manager->Frog(), nullptr);
        EXPECT_EQ(Cell(manager->Frog()), (Vector2 { 4, 0 }));
        EXPECT_EQ(manager->FarBankRow(), FrogLevelLayout::OfLevel(test.nextLevel).farBankRow);
        EXPECT_EQ(static_cast<int>(manager->Crocodiles().size()), FrogLevelLayout::OfLevel(test.nextLevel).lanes);
        EXPECT_EQ(manager->currentScore, 10 * (25 * (test.level + test.speed)));
        manager->FinishGame();
        Frames(1);
    }
}

// After a death the frogs across stay on the bank (and deadly), the count is kept, and the next
// life gets new, moving crocodiles.
TEST_F(FrogConsoleTest, ALostLifeKeepsTheFrogsAcrossAndLaysNewLanes)
{
    FrogManager* manager = Start();
    ClearLanes(*manager);
    CrossAtColumn(*manager, 2);
    CrossAtColumn(*manager, 6);
    const std::vector<ObjectHandle<Crocodile>> oldLanes = manager->Crocodiles();
    PlaceDots(*manager, *LaneOnRow(*manager, 2), { 4 });
    manager->StartMoveUp();
    Frames(1);
    ASSERT_EQ(manager->Frog(), nullptr);
    Seconds(1.2f);
    EXPECT_EQ(manager->healthPlayer, 3);
    for (int frame = 0; frame < 600 && manager->Frog() == nullptr; ++frame)
        Frames(1);
    ASSERT_NE(manager->Frog(), nullptr);
    EXPECT_EQ(manager->acrossNumber, 2);
    EXPECT_EQ(console->Ui().Get("statusGameValue").Text(), "2/10");
    ASSERT_EQ(manager->ArrivedFrogs().size(), 2u);
    EXPECT_NE(manager->Lookup({ 2, 10 }), nullptr);
    EXPECT_NE(manager->Lookup({ 6, 10 }), nullptr);
    EXPECT_TRUE(manager->moveCrocodile);
    ASSERT_EQ(manager->Crocodiles().size(), 4u);
    for (const auto& handle : oldLanes)
        EXPECT_FALSE(handle.IsAlive());
    for (const auto& handle : manager->Crocodiles())
        EXPECT_TRUE(handle.IsAlive());
    EXPECT_EQ(manager->currentScore, 100);
}

TEST_F(FrogConsoleTest, TheFourthDeathEndsTheGameAtTheFinishMenu)
{
    FrogManager* manager = Start();
    for (int life = 4; life >= 1; --life) {
        manager = Manager();
        ASSERT_NE(manager, nullptr);
        for (int frame = 0; frame < 600 && manager->Frog() == nullptr; ++frame)
            Frames(1);
        ClearLanes(*manager);
        PlaceDots(*manager, *LaneOnRow(*manager, 2), { 4 });
        manager->StartMoveUp();
        Frames(1);
        Seconds(1.25f);
    }
    EXPECT_EQ(Manager(), nullptr);
    EXPECT_EQ(GameManager::Instance().playGameStatus, PlayGameStatus::None);
}

// Even lanes drift left and odd lanes right, at level 1: row 2 left, row 4 right.
TEST_F(FrogConsoleTest, NeighbouringLanesDriftInOppositeDirections)
{
    FrogManager* manager = Start();
    for (int row = 2; row <= 8; row += 2) {
        const Crocodile* lane = LaneOnRow(*manager, row);
        ASSERT_NE(lane, nullptr) << row;
        EXPECT_EQ(lane->Direction().x, row % 4 == 2 ? -1.0f : 1.0f) << row;
    }
    Crocodile* first = LaneOnRow(*manager, 2);
    Crocodile* second = LaneOnRow(*manager, 4);
    const float firstColumn = first->Child(0)->LocalPosition().x;
    const float secondColumn = second->Child(0)->LocalPosition().x;
    Seconds(1.0f); // one more step each, whatever their offsets
    EXPECT_EQ(first->Child(0)->LocalPosition().x, firstColumn == 0 ? 9 : firstColumn - 1);
    EXPECT_EQ(second->Child(0)->LocalPosition().x, secondColumn == 9 ? 0 : secondColumn + 1);
}

// The crocodiles of a lane: runs of lit cells, counted round the edge.
int CrocodilesOnRow(const FrogManager& manager, int row)
{
    int runs = 0;
    for (int column = 0; column < FrogManager::gridWidth; ++column) {
        const bool lit = manager.Lookup({ static_cast<float>(column), static_cast<float>(row) }) != nullptr;
        const bool before = manager.Lookup({ static_cast<float>((column + 9) % 10), static_cast<float>(row) }) != nullptr;
        runs += lit && !before ? 1 : 0;
    }
    return runs;
}

TEST_F(FrogConsoleTest, EachLevelLaysItsLaneMix)
{
    for (int level = 1; level <= 10; ++level) {
        const FrogLevelLayout layout = FrogLevelLayout::OfLevel(level);
        FrogManager* manager = Start(level);
        std::map<int, int> lanesByCrocodiles;
        for (int lane = 0; lane < layout.lanes; ++lane)
            lanesByCrocodiles[CrocodilesOnRow(*manager, FrogLevelLayout::LaneRow(lane))] += 1;
        EXPECT_EQ(lanesByCrocodiles[1], layout.oneCrocodile) << level;
        EXPECT_EQ(lanesByCrocodiles[2], layout.twoCrocodile) << level;
        EXPECT_EQ(lanesByCrocodiles[3], layout.threeCrocodile) << level;
        EXPECT_EQ(static_cast<int>(manager->Crocodiles().size()), layout.lanes);
        EXPECT_EQ(manager->FarBankRow(), level % 2 == 0 ? level + 8 : level + 9);
        for (int row = layout.farBankRow; row < FrogManager::gridHeight; ++row)
            EXPECT_EQ(CrocodilesOnRow(*manager, row), 0) << level << " row " << row;
        manager->FinishGame();
        Frames(1);
    }
}

// Asked for more lanes of a kind than there are templates, the lanes left over stay empty.
TEST_F(FrogConsoleTest, ALayoutNeverDrawsFromAnEmptySetOfTemplates)
{
    FrogManager* manager = Start();
    ClearLanes(*manager);
    const std::size_t before = manager->Crocodiles().size();
    manager->SpawnCrocodiles(9, 0, 0, 9);
    const std::size_t added = manager->Crocodiles().size() - before;
    EXPECT_GE(added, 3u);
    EXPECT_LT(added, 9u);
}

// A death's frame: a button and an arrow key together move nothing more once the frog has died,
// and an arrived frog does not leave the bank.
TEST_F(FrogConsoleTest, NoHopFollowsADeathOrACrossingInTheSameFrame)
{
    FrogManager* manager = Start();
    ClearLanes(*manager);
    PlaceDots(*manager, *LaneOnRow(*manager, 2), { 5 });
    manager->Frog()->SetLocalPosition({ 4, 2 });
    Sounds();
    console->KeyEvent(Key::Right, true); // right comes first: into the crocodile
    manager->StartMoveUp();
    Frames(1);
    console->KeyEvent(Key::Right, false);
    EXPECT_EQ(manager->Frog(), nullptr);
    std::vector<std::string> sounds = Sounds();
    EXPECT_TRUE(Contains(sounds, "PlayExpolosionPLayer"));
    EXPECT_FALSE(Contains(sounds, "PlayMove"));
    EXPECT_FALSE(Contains(sounds, "PlayLineClear"));
    EXPECT_EQ(manager->acrossNumber, 0);

    manager->FinishGame();
    Frames(1);
    manager = Start();
    ClearLanes(*manager);
    manager->Frog()->SetLocalPosition({ 4, 8 });
    console->KeyEvent(Key::Down, true); // down comes after up: the frog has crossed by then
    manager->StartMoveUp();
    Frames(1);
    console->KeyEvent(Key::Down, false);
    ASSERT_EQ(manager->ArrivedFrogs().size(), 1u);
    EXPECT_EQ(Cell(manager->ArrivedFrogs()[0].Get()), (Vector2 { 4, 10 }));
    EXPECT_EQ(Cell(manager->Frog()), (Vector2 { 4, 0 }));
}

TEST_F(FrogConsoleTest, ButtonsWithoutAFrogDoNothingAndFinishingEndsTheGameAtOnce)
{
    FrogManager* manager = Start();
    const auto alive = manager->Handle();
    ClearLanes(*manager);
    PlaceDots(*manager, *LaneOnRow(*manager, 2), { 4 });
    manager->StartMoveUp();
    Frames(1);
    ASSERT_EQ(manager->Frog(), nullptr);
    manager->StartMoveRight();
    manager->StartMoveLeft();
    manager->StartMoveDown();
    Frames(1);
    EXPECT_EQ(manager->Frog(), nullptr);
    manager->FinishGame();
    EXPECT_EQ(GameManager::Instance().playGameStatus, PlayGameStatus::None);
    EXPECT_FALSE(alive.IsAlive());
    EXPECT_EQ(console->Ui().Get("statusGameValue").Text(), "");
}

} // namespace
} // namespace pixelora
