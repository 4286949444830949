#pragma once

#include "../support/GameConsoleTest.h"
#include "core/FunctionLibrary.h"
#include "core/GameManager.h"
#include "core/World.h"
#include "games/shooting/ShootingGun.h"
#include "games/shooting/ShootingManagerBase.h"
#include "games/shooting/ShootingPlayersManager.h"
#include "games/shooting/SupplementShootingManager.h"
#include "save/SaveManager.h"
#include "screen/GUIManager.h"

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

namespace pixelora {

// The whole console with a shooting game started directly through the registry.
struct ShootingConsoleTest : GameConsoleTest {
    // The descent's first step comes in this frame after the start at speed 1 (1.85 s for
    // shooting players, 3.5 s for supplement shooting).
    static constexpr int firstDescentFrameShootingPlayers { 111 };
    static constexpr int firstDescentFrameSupplementShooting { 210 };

    template<typename Manager>
    Manager* Start(int level = 1, int speed = 1)
    {
        return dynamic_cast<Manager*>(StartGameAt(GameOf<Manager>(), level, speed));
    }
    template<typename Manager>
    static PlayGameStatus GameOf()
    {
        if constexpr (std::is_same_v<Manager, ShootingPlayersManager>)
            return PlayGameStatus::PlayShootingPlayers;
        else
            return PlayGameStatus::PlaySupplementShooting;
    }

    static Vector2 Cell(const Object* object) { return FunctionLibrary::Round(object->WorldPosition()); }

    // Which columns of a row hold dots, as text ("#.#...").
    static std::string Row(const ShootingManagerBase& manager, int y)
    {
        std::string row;
        for (int x = 0; x < ShootingManagerBase::gridWidth; ++x)
            row += manager.Lookup({ static_cast<float>(x), static_cast<float>(y) }) != nullptr ? '#' : '.';
        return row;
    }
    // Dots of the mass at the lit columns of a row given as text.
    static void Fill(ShootingManagerBase& manager, int y, const std::string& row)
    {
        for (int x = 0; x < static_cast<int>(row.size()); ++x) {
            if (row[static_cast<std::size_t>(x)] == '#')
                manager.AddDot({ static_cast<float>(x), static_cast<float>(y) });
        }
    }
    static void PutGunAt(ShootingManagerBase& manager, int column)
    {
        manager.Player()->SetLocalPosition({ static_cast<float>(column), 0.0f });
    }

    static std::string StatusLabel() { return GUIManager::Instance().statusGameLabel->Text(); }
    static std::string StatusValue() { return GUIManager::Instance().statusGameValue->Text(); }
};

} // namespace pixelora
