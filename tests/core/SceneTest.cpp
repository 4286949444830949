/*
 * Tests the core pieces a game is built from: rounding, the board grid, the object tree,
 * singletons, the wait for a shown sheet and seeded random numbers. The scene tests make a World
 * on the stack and work through plain pointers to objects owned by it or by a parent object. A
 * destroyed object counts as gone at once but is freed when RunFrame ends, so the order of
 * Destroy, checks and RunFrame matters. Board tests move a group and read the cells back after
 * UpdateGrid.
 */
#include "core/Board.h"
#include "core/Dot.h"
#include "core/FunctionLibrary.h"
#include "core/Random.h"
#include "core/Singleton.h"
#include "core/World.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <vector>

namespace pixelora {
namespace {

TEST(FunctionLibraryTest, RoundGoesHalfToEven)
{
    struct Case {
        float value;
        float rounded;
    };
    // Ties go to the even neighbour: 4.5 to 4 but 5.5 to 6. EXPECT_EQ holds 0 and -0 equal, so the
    // sign of a rounded -0.5 is left to the bit comparison in the next test.
    for (const Case& test : { Case { 0.5f, 0.0f }, Case { 1.5f, 2.0f }, Case { -2.5f, -2.0f }, Case { 4.5f, 4.0f },
             Case { 5.5f, 6.0f }, Case { -0.5f, 0.0f }, Case { 19.5f, 20.0f }, Case { 2.4999f, 2.0f },
             Case { -0.2f, 0.0f } })
        EXPECT_EQ(FunctionLibrary::Round(test.value), test.rounded) << test.value;
    EXPECT_EQ(FunctionLibrary::Round(Vector2 { 4.5f, 5.5f }), (Vector2 { 4.0f, 6.0f }));
}

TEST(FunctionLibraryTest, RoundGivesWhatTheLibraryGivesToTheBit)
{
    // Values where shortcuts fail: 0.49999997f plus 0.5f already rounds up to 1, 8388608 is 2^23,
    // from which a float has no fraction bits left, and 1e-40f is subnormal. 16777217 has no float
    // of its own and becomes 16777216.
    std::vector<float> values { 0.0f, -0.0f, 0.49999997f, -0.49999997f, 8388607.5f, -8388607.5f, 8388608.0f,
        -8388608.0f, 8388609.0f, 16777217.0f, 1e-40f, -1e-40f, std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::max() };
    // Every quarter from -2000 to 2000, and a spread of others over the whole range.
    for (int quarters = -8000; quarters <= 8000; ++quarters)
        values.push_back(static_cast<float>(quarters) / 4.0f);
    // The fixed seed repeats the same draws on every run. Taking 32 random bits as a float spreads
    // the values over signs and exponents; NaN patterns are left out because isnan checks that
    // case at the end.
    std::mt19937 random(5);
    for (int draw = 0; draw < 100000; ++draw) {
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (!std::isnan(value))
            values.push_back(value);
    }
    // Comparing bits tells -0 from 0. std::nearbyint follows the current rounding mode, so the
    // test relies on the default, half to even.
    for (const float value : values)
        ASSERT_EQ(std::bit_cast<std::uint32_t>(FunctionLibrary::Round(value)), std::bit_cast<std::uint32_t>(std::nearbyint(value)))
            << value;
    EXPECT_TRUE(std::isnan(FunctionLibrary::Round(std::numeric_limits<float>::quiet_NaN())));
}

TEST(BoardTest, LookupFindsNothingOffTheBoard)
{
    World world;
    Board<> board(10, 20);
    Dot* dot = world.Create<Dot>();
    board.Set(9, 0, dot);
    board.Set(0, 19, dot);
    EXPECT_EQ(board.Lookup(FunctionLibrary::Round({ -0.5f, 19.5f })), nullptr); // (0, 20) is off the board
    EXPECT_EQ(board.Lookup({ -0.2f, 0.0f }, Board<>::Rounding::None), nullptr);
    EXPECT_EQ(board.Lookup({ 9.7f, 0.0f }, Board<>::Rounding::None), dot);
    EXPECT_EQ(board.Lookup({ 9.7f, 0.0f }), nullptr); // rounds to column 10
    EXPECT_EQ(board.Lookup({ 0.4f, 18.6f }), dot);
}

TEST(BoardTest, UpdateGridMovesAGroupsDotsAndForgetsDestroyedOnes)
{
    World world;
    Board<> board(11, 20);
    Object* group = world.Create<Object>("piece");
    for (const Vector2 offset : { Vector2 { 0, 0 }, Vector2 { 1, 0 }, Vector2 { 0, 1 } }) {
        auto dot = std::make_unique<Dot>();
        dot->SetLocalPosition(offset);
        group->AddChild(std::move(dot));
    }
    group->SetLocalPosition({ 4, 18 });
    // Cells come from the group's position plus the child's offset, here (4, 18), (5, 18) and (4,
    // 19).
    board.UpdateGrid(*group);
    EXPECT_NE(board.Get(5, 18), nullptr);
    EXPECT_NE(board.Get(4, 19), nullptr);

    group->SetLocalPosition({ 4, 19 }); // one dot is now above the board
    // The dots now want (4, 19), (5, 19) and (4, 20). The last is beyond row 19 and is left out,
    // and the cell (4, 18) of the previous update must be emptied.
    board.UpdateGrid(*group);
    EXPECT_EQ(board.Get(4, 18), nullptr);
    EXPECT_NE(board.Get(5, 19), nullptr);

    group->SetLocalRotation(90.0f); // (1, 0) turns to (0, 1), (0, 1) to (-1, 0)
    group->SetLocalPosition({ 4, 10 });
    board.UpdateGrid(*group);
    EXPECT_NE(board.Get(4, 10), nullptr);
    EXPECT_NE(board.Get(4, 11), nullptr);
    EXPECT_NE(board.Get(3, 10), nullptr);
    EXPECT_EQ(board.Get(5, 10), nullptr);

    world.Destroy(group->Child(0));
    // No UpdateGrid has run since the destroy, yet the cell must already read as empty.
    EXPECT_EQ(board.Get(4, 10), nullptr);
}

TEST(BoardTest, UpdateGridClearsOnlyTheGroupsOwnCellsWhateverItsSize)
{
    // A small group and one of more objects than the quick member lookup holds, each with its
    // dots partly in a nested group, beside another group's dots.
    for (const int dots : { 4, 60 }) {
        SCOPED_TRACE(dots);
        World world;
        Board<> board(11, 20);
        Object* other = world.Create<Object>("other");
        auto otherDot = std::make_unique<Dot>();
        otherDot->SetLocalPosition({ 10, 19 });
        board.Set(10, 19, other->AddChild(std::move(otherDot)));
        Object* group = world.Create<Object>("group");
        Object* nested = group->AddChild(std::make_unique<Object>("nested"));
        // Rows of ten: 60 dots fill columns 0 to 9 of rows 0 to 5, so column 10 stays free for the
        // other group's dot. Odd indexes go to the nested object, dot 1 at (1, 0) among them.
        for (int index = 0; index < dots; ++index) {
            auto dot = std::make_unique<Dot>();
            dot->SetLocalPosition({ static_cast<float>(index % 10), static_cast<float>(index / 10) });
            (index % 2 == 0 ? group : nested)->AddChild(std::move(dot));
        }
        board.UpdateGrid(*group);
        group->SetLocalPosition({ 0, 10 });
        board.UpdateGrid(*group);
        int taken = 0;
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 11; ++x)
                taken += board.Get(x, y) != nullptr ? 1 : 0;
        }
        // Stale cells would show in the count: with 60 dots, the old rows left filled would give
        // 121 instead of 61. The one extra is the other group's dot.
        EXPECT_EQ(taken, dots + 1);
        EXPECT_EQ(board.Get(0, 0), nullptr);
        EXPECT_EQ(board.Get(1, 10)->Parent(), nested);
        EXPECT_EQ(board.Get(10, 19)->Parent(), other);
    }
}

TEST(ObjectTest, TheWalkWithWorldPositionsGivesEachObjectItsOwn)
{
    World world;
    Object* root = world.Create<Object>("root");
    root->SetLocalPosition({ 3.0f, 7.5f });
    root->SetLocalRotation(90.0f);
    std::vector<Object*> all { root };
    // parent is an index into all, where 0 is the root and entry n of this table, counted from 0,
    // becomes n + 1. A parent must therefore come before its children.
    const struct {
        std::size_t parent;
        Vector2 position;
        float rotation;
    } children[] { { 0, { 1.0f, 0.0f }, -90.0f }, { 0, { 0.5f, 2.0f }, 30.0f }, { 1, { 2.0f, 1.0f }, 180.0f },
        { 2, { 1.0f, 1.0f }, 0.0f }, { 2, { -1.0f, 0.25f }, 60.0f }, { 5, { 1.0f, 0.0f }, 0.0f }, { 3, { 0.0f, -3.0f }, 0.0f } };
    for (const auto& child : children) {
        auto dot = std::make_unique<Dot>();
        dot->SetLocalPosition(child.position);
        dot->SetLocalRotation(child.rotation);
        all.push_back(all[child.parent]->AddChild(std::move(dot)));
    }
    // From a group inside the tree, as a board updates one piece.
    for (Object* start : { root, all[2] }) {
        std::vector<Object*> visited;
        // The position handed over by the walk must equal what WorldPosition gives by itself.
        // Starting at all[2] still needs the root's move and 90 degree turn, although the root is
        // not visited.
        start->ForEachInTreeWithWorldPosition([&](Object& object, Vector2 position) {
            visited.push_back(&object);
            EXPECT_EQ(position, object.WorldPosition()) << visited.size();
        });
        std::vector<Object*> expected;
        start->ForEachInTree([&](Object& object) { expected.push_back(&object); });
        EXPECT_EQ(visited, expected);
    }
}

TEST(ObjectTest, DestroyIsImmediateForTheGameAndFreesAtTheEndOfTheFrame)
{
    World world;
    Object* parent = world.Create<Object>("group");
    Object* child = parent->AddChild(std::make_unique<Dot>());
    // The handle is to the child while the parent gets destroyed, so this checks that the subtree
    // dies with it.
    const auto childHandle = child->Handle();
    world.Destroy(parent);
    EXPECT_FALSE(childHandle.IsAlive());
    EXPECT_EQ(world.FindFirst<Dot>(), nullptr);
    EXPECT_EQ(world.Roots().size(), 1u); // memory still there until the frame ends
    world.RunFrame();
    EXPECT_TRUE(world.Roots().empty());
}

TEST(ObjectTest, InstantiateCopiesATemplateDeeply)
{
    World world;
    Object piece("TetrisMino_I");
    for (int x = 0; x < 4; ++x) {
        auto dot = std::make_unique<Dot>();
        dot->SetLocalPosition({ static_cast<float>(x), 0 });
        piece.AddChild(std::move(dot));
    }
    Object* copy = world.Instantiate(piece, { 3, 19 });
    ASSERT_EQ(copy->ChildCount(), 4u);
    EXPECT_EQ(copy->Name(), "TetrisMino_I");
    EXPECT_EQ(copy->Child(3)->WorldPosition(), (Vector2 { 6, 19 }));
    EXPECT_TRUE(copy->Child(0)->IsDot());
    // Changing the copy must leave the template as it was, or later pieces made from it would
    // start with a hidden dot.
    copy->Child(0)->SetActive(false);
    EXPECT_TRUE(piece.Child(0)->ActiveSelf());
}

// The front end draws nothing while the count stands still, so every change a dot can show moves
// it, and setting what an object already has does not.
TEST(ObjectTest, ChangesOfAllMoveWithWhatADotShowsAndOnlyThen)
{
    World world;
    Object* group = world.Create<Object>("group");
    Object* dot = group->AddChild(std::make_unique<Dot>());
    Object* other = world.Create<Object>("other");
    group->SetLocalPosition({ 2, 3 });
    struct Case {
        const char* what;
        std::function<void()> change;
        bool moves;
    };
    // The cases run in order and build on one another: the second move to (2, 4) changes nothing
    // only because of the one before. The destroy comes late because earlier cases still use dot,
    // and the frame after it also shows that freeing the dot does not count as a change.
    const std::vector<Case> cases {
        { "move", [&] { group->SetLocalPosition({ 2, 4 }); }, true },
        { "move to where it is", [&] { group->SetLocalPosition({ 2, 4 }); }, false },
        { "translate", [&] { dot->Translate({ 1, 0 }); }, true },
        { "translate by nothing", [&] { dot->Translate({ 0, 0 }); }, false },
        { "set the world position", [&] { dot->SetWorldPosition({ 7, 7 }); }, true },
        { "set the world position it has", [&] { dot->SetWorldPosition({ 7, 7 }); }, false },
        { "rotate", [&] { group->Rotate(90.0f); }, true },
        { "set the rotation it has", [&] { group->SetLocalRotation(90.0f); }, false },
        { "hide", [&] { group->SetActive(false); }, true },
        { "hide again", [&] { group->SetActive(false); }, false },
        { "show", [&] { group->SetActive(true); }, true },
        { "new parent", [&] { dot->SetParent(other); }, true },
        { "same parent", [&] { dot->SetParent(other); }, false },
        { "create", [&] { world.Create<Dot>(); }, true },
        { "add a child", [&] { other->AddChild(std::make_unique<Dot>()); }, true },
        { "instantiate", [&] { world.Instantiate(Dot(), { 1, 1 }, group); }, true },
        { "destroy", [&] { world.Destroy(dot); }, true },
        { "a frame with nothing to do", [&] { world.RunFrame(); }, false },
    };
    for (const Case& test : cases) {
        const std::uint64_t before = Object::ChangesOfAll();
        test.change();
        EXPECT_EQ(Object::ChangesOfAll() != before, test.moves) << test.what;
    }
}

class SampleManager : public Object, public Singleton<SampleManager> {
public:
    SampleManager()
        : Object("SampleManager")
    {
    }
    int value { 7 };
};

TEST(SingletonTest, AccessorFindsRegistersOrCreatesADefaultInstance)
{
    World world;
    // With no instance in the world the accessor makes one, and the name shows that it did; the
    // next call must return the same object.
    SampleManager& created = SampleManager::Instance();
    EXPECT_EQ(created.Name(), "(singleton) SampleManager");
    EXPECT_EQ(created.value, 7);
    EXPECT_EQ(&SampleManager::Instance(), &created);

    // After the destroy the accessor must let go of the old instance and find the one made by
    // Create, although no frame has run to free the first.
    world.Destroy(&created);
    auto* fromTemplate = world.Create<SampleManager>();
    fromTemplate->value = 3;
    EXPECT_EQ(&SampleManager::Instance(), fromTemplate);
    EXPECT_EQ(SampleManager::Instance().value, 3);
}

TEST(FunctionLibraryTest, CallAfterShowGridEndWaitsForTheSheetToHide)
{
    World world;
    Object* owner = world.Create<Object>("manager");
    int calls = 0;
    owner->StartRoutine(FunctionLibrary::CallAfterShowGridEnd([&calls] { ++calls; }));
    EXPECT_EQ(calls, 1); // no sheet shown: at once

    Object* sheet = world.Create<Object>("gridMino");
    // The wait looks at this handle: while the sheet it names is active, the callback is held
    // back.
    world.fillSheet = sheet->Handle();
    owner->StartRoutine(FunctionLibrary::CallAfterShowGridEnd([&calls] { ++calls; }));
    world.RunFrame();
    world.RunFrame();
    EXPECT_EQ(calls, 1);
    sheet->SetActive(false);
    world.RunFrame();
    EXPECT_EQ(calls, 2);
}

TEST(RandomTest, SeededDrawsRepeatAndKeepTheirBounds)
{
    Random::Seed(42);
    std::vector<int> first;
    for (int draw = 0; draw < 200; ++draw)
        first.push_back(Random::Range(0, 7));
    Random::Seed(42);
    for (int draw = 0; draw < 200; ++draw)
        EXPECT_EQ(Random::Range(0, 7), first[static_cast<std::size_t>(draw)]);
    // The whole-number upper bound is left out: Range(0, 7) gives 0 to 6. The seed fixes the
    // sequence, so finding both ends in 200 draws does not hang on luck.
    EXPECT_EQ(*std::min_element(first.begin(), first.end()), 0);
    EXPECT_EQ(*std::max_element(first.begin(), first.end()), 6);
    for (int draw = 0; draw < 1000; ++draw) {
        const float value = Random::Range(-1.0f, 1.0f);
        EXPECT_GE(value, -1.0f);
        EXPECT_LE(value, 1.0f);
    }
    // An empty range gives its lower bound back.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

} // namespace
} // namespace pixelora
