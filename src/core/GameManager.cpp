#include "core/GameManager.h"

#include "audio/EasyVibro.h"
#include "core/World.h"
#include "platform/Log.h"
#include "save/SaveManager.h"

#include <array>

namespace pixelora {

namespace {

using RouteRow = std::array<std::string_view, buttonEventCount>;

struct ManagerRoutes {
    std::string_view managerClass;
    RouteRow operations;
};

// Right, left, up, down, rotate/fire: press then release for each.
constexpr std::array<ManagerRoutes, 14> routingTable { {
    { "TetrisManager", { "StartMoveRight", "EndMoveHorizontal", "StartMoveLeft", "EndMoveHorizontal", "", "",
                           "StartMoveDown", "EndMoveDown", "Rotate", "" } },
    { "TankManager", { "StartMoveRight", "EndMove", "StartMoveLeft", "EndMove", "StartMoveUp", "EndMove",
                         "StartMoveDown", "EndMove", "StartFire", "EndFire" } },
    { "RacingManager", { "StartMoveRight", "EndMove", "StartMoveLeft", "EndMove", "StartMoveEnemiesFast",
                           "EndMoveEnemiesFast", "", "", "StartMoveEnemiesFast", "EndMoveEnemiesFast" } },
    { "SnakeManager", { "StartMoveRight", "EndMoveRight", "StartMoveLeft", "EndMoveLeft", "StartMoveUp", "EndMoveUp",
                          "StartMoveDown", "EndMoveDown", "StartMoveFast", "EndMoveFast" } },
    { "SupplementShootingManager",
        { "StartMoveRight", "EndMove", "StartMoveLeft", "EndMove", "", "", "", "", "StartFire", "EndFire" } },
    { "ShootingPlayersManager",
        { "StartMoveRight", "EndMove", "StartMoveLeft", "EndMove", "", "", "", "", "StartFire", "EndFire" } },
    { "BrickBreakerManager", { "StartMoveRight", "EndMove", "StartMoveLeft", "EndMove", "", "", "", "",
                                 "StartMoveBallFast", "EndMoveBallFast" } },
    { "FrogManager",
        { "StartMoveRight", "", "StartMoveLeft", "", "StartMoveUp", "", "StartMoveDown", "", "StartMoveUp", "" } },
    { "MatchThreeManager", { "ChangeRightMinoPlayer", "", "ChangeLeftMinoPlayer", "", "ChangeCenterMinoPlayer", "",
                               "ChangeCenterMinoPlayer", "", "MoveMinosPlayerUp", "" } },
    { "TetrisFiveManager", { "StartMoveRight", "EndMoveHorizontal", "StartMoveLeft", "EndMoveHorizontal", "", "",
                               "StartMoveDown", "EndMoveDown", "Rotate", "" } },
    { "RacingTwoManager", { "StartMoveRight", "EndMove", "StartMoveLeft", "EndMove", "StartMoveEnemiesFast",
                              "EndMoveEnemiesFast", "", "", "StartMoveEnemiesFast", "EndMoveEnemiesFast" } },
    { "PingPongManager", { "StartMoveRight", "EndMove", "StartMoveLeft", "EndMove", "", "", "", "",
                             "StartMoveBallFast", "EndMoveBallFast" } },
    { "RacingThreeManager", { "StartMoveRight", "EndMove", "StartMoveLeft", "EndMove", "StartMoveEnemiesFast",
                                "EndMoveEnemiesFast", "", "", "StartMoveEnemiesFast", "EndMoveEnemiesFast" } },
    { "SnakeTwoManager", { "StartMoveRight", "EndMoveRight", "StartMoveLeft", "EndMoveLeft", "StartMoveUp",
                             "EndMoveUp", "StartMoveDown", "EndMoveDown", "StartMoveFast", "EndMoveFast" } },
} };

} // namespace

GameManager::GameManager()
    : Object("GameManager")
{
    EnableUpdate();
}

void GameManager::Start() { playGameStatus = PlayGameStatus::None; }

void GameManager::RegisterManagerTemplate(std::string managerClass, ManagerTemplate managerTemplate)
{
    m_templates[std::move(managerClass)] = std::move(managerTemplate);
}

bool GameManager::IsStartable(PlayGameStatus game) const
{
    return m_templates.contains(ManagerClassOf(game));
}

void GameManager::StartGameNumber(PlayGameStatus game)
{
    const auto found = m_templates.find(ManagerClassOf(game));
    if (found == m_templates.end()) {
        Log::Write(std::string(ToString(game)) + ": this game is not available yet");
        return;
    }
    playGameStatus = game;
    GameManagerBase* manager = World::Current().Add(found->second());
    currentGameManagerObj = manager->Handle<GameManagerBase>();
    manager->StartGame();
}

void GameManager::FinishGame()
{
    playGameStatus = PlayGameStatus::None;
    World::Current().Destroy(currentGameManagerObj.Get());
    currentGameManagerObj.Reset();
    // A finished game's high score reaches the file at once, so a crash or a closed terminal
    // cannot lose it.
    SaveManager::SaveFile();
}

void GameManager::GameOver()
{
    if (IsBrickPuzzleGame(playGameStatus)) {
        if (GameManagerBase* manager = CurrentManager())
            manager->GameOver();
    }
}

void GameManager::RelivePlayer()
{
    if (IsBrickPuzzleGame(playGameStatus)) {
        if (GameManagerBase* manager = CurrentManager())
            manager->RelivePlayer();
    }
}

void GameManager::OptimizeMemory() { StartRoutine(OptimizeMemoryProcess()); }

Routine GameManager::OptimizeMemoryProcess()
{
    co_await EndOfFrame();
    // Destroyed objects are freed at the end of every frame; nothing else is held for reuse.
}

std::string_view GameManager::RoutedOperation(PlayGameStatus game, ButtonEvent event)
{
    const std::string_view managerClass = ManagerClassOf(game);
    for (const auto& routes : routingTable) {
        if (routes.managerClass == managerClass)
            return routes.operations[static_cast<std::size_t>(event)];
    }
    return {};
}

void GameManager::Raise(ButtonEvent event)
{
    // A stopped game clock silences every button: no call, no vibration.
    if (World::Current().Clock().IsStopped())
        return;
    const std::string_view operation = RoutedOperation(playGameStatus, event);
    if (!operation.empty()) {
        if (GameManagerBase* manager = CurrentManager())
            manager->CallOperation(operation);
    }
    if (IsPressEvent(event))
        EasyVibro::Instance().Vibrate();
}

} // namespace pixelora
