/*
 * Gives match three tests a started game whose rows they can set and whose steps they can wait
 * for. A test may first register its own pieces, then starts the game and passes the manager it
 * gets to the other helpers. These write shape indices into the player or enemy row, run frames
 * until the enemy moves, and read back the status, figure, objects and cells.
 */
#pragma once

#include "../support/GameConsoleTest.h"

#include "core/FunctionLibrary.h"
#include "core/World.h"
#include "data/DataReader.h"
#include "games/matchthree/MatchThreeManager.h"
#include "games/matchthree/MatchThreeSetup.h"
#include "screen/UITree.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace pixelora {

// The console with match three started directly through the registry.
struct MatchThreeConsoleTest : GameConsoleTest {
    using Shapes = std::array<int, 3>;

    static MatchThreeManager* Start(int level = 1, int speed = 1)
    {
        // The cast yields null if the manager is of another type, so a test can check the result
        // before using it.
        return dynamic_cast<MatchThreeManager*>(StartGameAt(PlayGameStatus::PlayMatchThree, level, speed));
    }
    static MatchThreeManager* Manager()
    {
        return dynamic_cast<MatchThreeManager*>(GameManager::Instance().CurrentManager());
    }

    // The game made from other pieces: each entry the rows of one shape.
    static void UsePieces(const std::vector<std::vector<std::string>>& shapes)
    {
        nlohmann::json document { { "pieces", nlohmann::json::array() },
            { "burst", { { "rows", { "#" } }, { "anchorColumn", 0 }, { "anchorRow", 0 } } } };
        for (std::size_t number = 0; number < shapes.size(); ++number)
            document["pieces"].push_back({ { "name", "Shape" + std::to_string(number) }, { "rows", shapes[number] } });
        // Filled while still mutable, then shared as const. The factory below holds its own
        // reference, so the setup outlives this call and each manager the factory makes uses the
        // same one.
        auto setup = std::make_shared<MatchThreeSetup>();
        setup->ReadPieces(DataReader("test pieces", document));
        std::shared_ptr<const MatchThreeSetup> shared = setup;
        GameManager::Instance().RegisterManagerTemplate(
            "MatchThreeManager", [shared] { return std::make_unique<MatchThreeManager>(shared); });
    }

    static void SetPlayer(MatchThreeManager& manager, Shapes shapes)
    {
        // The side's numeric value is the array index. Left, Center and Right have to be 0, 1 and
        // 2 for this to agree with the order in which PlayerShapes and Match list them.
        for (const MinoSide side : allMinoSides)
            manager.SetMinoPlayerIndex(side, shapes[static_cast<std::size_t>(side)]);
    }
    static void SetEnemy(MatchThreeManager& manager, Shapes shapes)
    {
        for (const MinoSide side : allMinoSides)
            manager.SetMinoEnemyIndex(side, shapes[static_cast<std::size_t>(side)]);
    }
    static Shapes PlayerShapes(const MatchThreeManager& manager)
    {
        return { manager.MinoPlayerIndex(MinoSide::Left), manager.MinoPlayerIndex(MinoSide::Center),
            manager.MinoPlayerIndex(MinoSide::Right) };
    }
    // The player row takes the enemy's shapes (a match), or differs on the centre (a mismatch).
    static void Match(MatchThreeManager& manager)
    {
        SetPlayer(manager, { manager.MinoEnemyIndex(MinoSide::Left), manager.MinoEnemyIndex(MinoSide::Center),
                               manager.MinoEnemyIndex(MinoSide::Right) });
    }
    static void Mismatch(MatchThreeManager& manager)
    {
        // Matching first makes the outer sides equal, so the centre alone decides the mismatch.
        Match(manager);
        const int center = manager.MinoEnemyIndex(MinoSide::Center);
        // The modulo keeps the index in range: with five shapes an enemy 1 gives 2 and an enemy 4
        // wraps to 0. With a single shape the result would still match.
        manager.SetMinoPlayerIndex(MinoSide::Center, (center + 1) % manager.PieceCount());
    }

    // Runs frames until the enemy row changes its row (or is gone); the frames it took.
    int UntilEnemyStep(const MatchThreeManager& manager, int most = 120)
    {
        const int row = manager.EnemyRow();
        for (int frame = 1; frame <= most; ++frame) {
            Frames(1);
            // The pointer comparison has to come first: once the manager is no longer the current
            // one it may be destroyed, and EnemyRow must not be called on it.
            if (Manager() != &manager || manager.EnemyRow() != row)
                return frame;
        }
        // No step within the allowed frames; a found step gives at least 1, so -1 cannot be
        // mistaken for a count.
        return -1;
    }

    std::string Status() const { return console->Ui().Get("statusGameValue").Text(); }
    std::string Figure() const { return console->Ui().Get("boyAnimator").Picture(); }

    // Live objects of the manager with a name (the bursts are "Burst").
    static std::vector<const Object*> Named(const MatchThreeManager& manager, const std::string& name)
    {
        std::vector<const Object*> found;
        for (const auto& child : manager.Children()) {
            // The pointers collected here are borrowed from the manager's children, so use them
            // before running more frames, which may remove the objects.
            if (child->IsAlive() && child->Name() == name)
                found.push_back(child.get());
        }
        return found;
    }
    // Rounded to whole cells, so tests can compare positions exactly despite float error.
    static Vector2 Cell(const Object* object) { return FunctionLibrary::Round(object->WorldPosition()); }
    static bool Contains(const std::vector<std::string>& list, const std::string& item)
    {
        return Count(list, item) > 0;
    }
};

} // namespace pixelora
