#pragma once

#include "../support/GameConsoleTest.h"

#include "core/FunctionLibrary.h"
#include "core/GameManager.h"
#include "core/World.h"
#include "games/frog/Crocodile.h"
#include "games/frog/FrogManager.h"
#include "games/frog/FrogPlayer.h"

#include <string>
#include <vector>

namespace pixelora {

// The console with frog across river started directly through the registry.
struct FrogConsoleTest : GameConsoleTest {
    static FrogManager* Start(int level = 1, int speed = 1)
    {
        return dynamic_cast<FrogManager*>(StartGameAt(PlayGameStatus::PlayFrog, level, speed));
    }
    static FrogManager* Manager() { return dynamic_cast<FrogManager*>(GameManager::Instance().CurrentManager()); }

    static Vector2 Cell(const Object* object) { return FunctionLibrary::Round(object->WorldPosition()); }

    static Crocodile* LaneOnRow(const FrogManager& manager, int row)
    {
        for (const ObjectHandle<Crocodile>& handle : manager.Crocodiles()) {
            Crocodile* crocodile = handle.Get();
            if (crocodile != nullptr && static_cast<int>(Cell(crocodile).y) == row)
                return crocodile;
        }
        return nullptr;
    }

    // Stops every crocodile (each ends its drift at its next step, within a second; the frog on
    // row 0 is safe meanwhile) and takes all their dots off the field: empty lanes.
    void ClearLanes(FrogManager& manager)
    {
        manager.moveCrocodile = false;
        Frames(60);
        for (const ObjectHandle<Crocodile>& handle : manager.Crocodiles())
            PlaceDots(manager, *handle.Get(), {});
    }

    // Puts a crocodile's dots on the given columns of its lane; the dots left over go off the field.
    static void PlaceDots(FrogManager& manager, Crocodile& crocodile, const std::vector<int>& columns)
    {
        for (std::size_t index = 0; index < crocodile.ChildCount(); ++index) {
            const float column = index < columns.size() ? static_cast<float>(columns[index]) : -100.0f;
            crocodile.Child(index)->SetLocalPosition({ column, 0.0f });
        }
        manager.UpdateGrid(crocodile);
    }

    // The frog in play hops up until it reaches the far bank (lanes cleared).
    void CrossAtColumn(FrogManager& manager, int column)
    {
        FrogPlayer* frog = manager.Frog();
        ASSERT_NE(frog, nullptr);
        frog->SetLocalPosition({ static_cast<float>(column), 0.0f });
        const int hops = manager.FarBankRow() / 2;
        for (int hop = 0; hop < hops; ++hop) {
            manager.StartMoveUp();
            Frames(1);
        }
    }

    static bool Contains(const std::vector<std::string>& list, const std::string& item)
    {
        return Count(list, item) > 0;
    }
};

} // namespace pixelora
