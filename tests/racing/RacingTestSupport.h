/*
 * Gives the racing tests a fixture that starts a game in the whole console and reads back the
 * car's column and the status display. The static helpers look up the singletons on each call, so
 * they show the state of that moment.
 */
#pragma once

#include "../support/GameConsoleTest.h"

#include "core/FunctionLibrary.h"
#include "core/World.h"
#include "games/racing/RacingManagerBase.h"
#include "screen/GUIManager.h"

#include <string>

namespace pixelora {

// The whole console with a racing game started directly through the registry.
struct RacingConsoleTest : GameConsoleTest {
    template<typename Manager>
    Manager* Start(PlayGameStatus game, int level = 1, int speed = 1)
    {
        // The result is null when the started game is not a Manager.
        return dynamic_cast<Manager*>(StartGameAt(game, level, speed));
    }
    static RacingManagerBase* Current() { return dynamic_cast<RacingManagerBase*>(GameManager::Instance().CurrentManager()); }

    static Vector2 Cell(const Object* object) { return FunctionLibrary::Round(object->LocalPosition()); }
    static int CarColumn(const RacingManagerBase& manager) { return static_cast<int>(Cell(manager.RacerPlayer()).x); }
    static std::string StatusValue() { return GUIManager::Instance().statusGameValue->Text(); }
    static std::string StatusLabel() { return GUIManager::Instance().statusGameLabel->Text(); }
};

} // namespace pixelora
