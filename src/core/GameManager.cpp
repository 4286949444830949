/*
 * Starts and ends the console's games and turns button events into calls on the running game's
 * manager. StartGameNumber builds a manager from the template registered under the game's class
 * name, hands it to the world and keeps only a handle, through which Raise, GameOver and
 * RelivePlayer later reach it. Raise finds the operation in a constant table keyed by the same
 * class name, so templates and table rows must agree on it. A template must be registered before
 * its game can start, and FinishGame belongs before the next start, which overwrites the handle
 * without destroying the manager behind it.
 */
#include "core/GameManager.h"

#include "audio/EasyVibro.h"
#include "core/World.h"
#include "platform/Log.h"
#include "save/SaveManager.h"

#include <algorithm>
#include <array>
#include <optional>

namespace pixelora {

namespace {

using Op = GameOperation;
constexpr std::optional<GameOperation> none {};
using RouteRow = std::array<std::optional<GameOperation>, buttonEventCount>;

// A row belongs to a manager class, not to a game, so games that share a class share its buttons.
// managerClass must equal the text ManagerClassOf gives, or RoutedOperation finds no row and the
// game's buttons reach no operation.
struct ManagerRoutes {
    std::string_view managerClass;
    // Slots follow ButtonEvent's order. A row written with fewer than ten entries still compiles:
    // the slots left over are empty, the same as none.
    RouteRow operations;
};

// Right, left, up, down, rotate/fire: press then release for each.
constexpr std::array<ManagerRoutes, 14> routingTable { {
    { "TetrisManager", { Op::StartMoveRight, Op::EndMoveHorizontal, Op::StartMoveLeft, Op::EndMoveHorizontal, none,
                           none, Op::StartMoveDown, Op::EndMoveDown, Op::Rotate, none } },
    { "TankManager", { Op::StartMoveRight, Op::EndMove, Op::StartMoveLeft, Op::EndMove, Op::StartMoveUp, Op::EndMove,
                         Op::StartMoveDown, Op::EndMove, Op::StartFire, Op::EndFire } },
    { "RacingManager", { Op::StartMoveRight, Op::EndMove, Op::StartMoveLeft, Op::EndMove, Op::StartMoveEnemiesFast,
                           Op::EndMoveEnemiesFast, none, none, Op::StartMoveEnemiesFast, Op::EndMoveEnemiesFast } },
    { "SnakeManager", { Op::StartMoveRight, Op::EndMoveRight, Op::StartMoveLeft, Op::EndMoveLeft, Op::StartMoveUp,
                          Op::EndMoveUp, Op::StartMoveDown, Op::EndMoveDown, Op::StartMoveFast, Op::EndMoveFast } },
    { "SupplementShootingManager",
        { Op::StartMoveRight, Op::EndMove, Op::StartMoveLeft, Op::EndMove, none, none, none, none, Op::StartFire,
            Op::EndFire } },
    { "ShootingPlayersManager",
        { Op::StartMoveRight, Op::EndMove, Op::StartMoveLeft, Op::EndMove, none, none, none, none, Op::StartFire,
            Op::EndFire } },
    { "BrickBreakerManager", { Op::StartMoveRight, Op::EndMove, Op::StartMoveLeft, Op::EndMove, none, none, none,
                                 none, Op::StartMoveBallFast, Op::EndMoveBallFast } },
    { "FrogManager", { Op::StartMoveRight, none, Op::StartMoveLeft, none, Op::StartMoveUp, none, Op::StartMoveDown,
                         none, Op::StartMoveUp, none } },
    { "MatchThreeManager", { Op::ChangeRightMinoPlayer, none, Op::ChangeLeftMinoPlayer, none,
                               Op::ChangeCenterMinoPlayer, none, Op::ChangeCenterMinoPlayer, none,
                               Op::MoveMinosPlayerUp, none } },
    { "TetrisFiveManager", { Op::StartMoveRight, Op::EndMoveHorizontal, Op::StartMoveLeft, Op::EndMoveHorizontal,
                               none, none, Op::StartMoveDown, Op::EndMoveDown, Op::Rotate, none } },
    { "RacingTwoManager", { Op::StartMoveRight, Op::EndMove, Op::StartMoveLeft, Op::EndMove,
                              Op::StartMoveEnemiesFast, Op::EndMoveEnemiesFast, none, none, Op::StartMoveEnemiesFast,
                              Op::EndMoveEnemiesFast } },
    { "PingPongManager", { Op::StartMoveRight, Op::EndMove, Op::StartMoveLeft, Op::EndMove, none, none, none, none,
                             Op::StartMoveBallFast, Op::EndMoveBallFast } },
    { "RacingThreeManager", { Op::StartMoveRight, Op::EndMove, Op::StartMoveLeft, Op::EndMove,
                                Op::StartMoveEnemiesFast, Op::EndMoveEnemiesFast, none, none,
                                Op::StartMoveEnemiesFast, Op::EndMoveEnemiesFast } },
    { "SnakeTwoManager", { Op::StartMoveRight, Op::EndMoveRight, Op::StartMoveLeft, Op::EndMoveLeft,
                             Op::StartMoveUp, Op::EndMoveUp, Op::StartMoveDown, Op::EndMoveDown, Op::StartMoveFast,
                             Op::EndMoveFast } },
} };

} // namespace

GameManager::GameManager()
    : Object("GameManager")
{
    EnableUpdate();
}

void GameManager::Start()
{
    // Only the first frame's work: no per-frame handler after it.
    DisableUpdate();
    playGameStatus = PlayGameStatus::None;
}

void GameManager::RegisterManagerTemplate(std::string managerClass, ManagerTemplate managerTemplate)
{
    // Registering a class again replaces its earlier template. The template must hold a callable,
    // because IsStartable tests only for the name and calling an empty std::function throws
    // std::bad_function_call.
    m_templates[std::move(managerClass)] = std::move(managerTemplate);
}

bool GameManager::IsStartable(PlayGameStatus game) const
{
    return m_templates.contains(ManagerClassOf(game));
}

std::unique_ptr<GameManagerBase> GameManager::CreateManager(PlayGameStatus game) const
{
    const auto found = m_templates.find(ManagerClassOf(game));
    if (found == m_templates.end())
        return nullptr;
    return found->second();
}

void GameManager::StartGameNumber(PlayGameStatus game)
{
    std::unique_ptr<GameManagerBase> created = CreateManager(game);
    // Leaving before the status and the handle change keeps a game already running as it was.
    if (created == nullptr) {
        Log::Write(std::string(ToString(game)) + ": this game is not available yet");
        return;
    }
    playGameStatus = game;
    GameManagerBase* manager = World::Current().Add(std::move(created));
    currentGameManagerObj = manager->Handle<GameManagerBase>();
    // A routed button the manager cannot take would do nothing, silently: say so at the start.
    for (const GameOperation missing : MissingOperations(game, *manager))
        Log::Write(std::string(manager->ClassName()) + " lacks routed operation " + std::string(ToString(missing)));
    // Play begins last, once the status and the handle are set, so a button event or GameOver call
    // arising from it already finds this manager.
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
    // Only a brick puzzle's manager is told; in another game, or with no manager running, the call
    // does nothing.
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

std::optional<GameOperation> GameManager::RoutedOperation(PlayGameStatus game, ButtonEvent event)
{
    // The event's value picks the slot: StartEnter is 8, so the TetrisManager row gives Rotate,
    // while EndEnter, 9, gives nothing. A class with no row gives nothing either.
    const std::string_view managerClass = ManagerClassOf(game);
    for (const auto& routes : routingTable) {
        if (routes.managerClass == managerClass)
            return routes.operations[static_cast<std::size_t>(event)];
    }
    return none;
}

std::vector<GameOperation> GameManager::MissingOperations(PlayGameStatus game, const GameManagerBase& manager)
{
    std::vector<GameOperation> missing;
    for (std::size_t event = 0; event < buttonEventCount; ++event) {
        const auto operation = RoutedOperation(game, static_cast<ButtonEvent>(event));
        // One operation can fill several slots: EndMoveHorizontal is in slots 1 and 3 of the
        // TetrisManager row. The search keeps it from being listed, and so logged, twice.
        if (operation && !manager.HasOperation(*operation)
            && std::find(missing.begin(), missing.end(), *operation) == missing.end())
            missing.push_back(*operation);
    }
    return missing;
}

void GameManager::Raise(ButtonEvent event)
{
    // A stopped game clock silences every button: no call, no vibration.
    if (World::Current().Clock().IsStopped())
        return;
    if (const auto operation = RoutedOperation(playGameStatus, event)) {
        GameManagerBase* manager = CurrentManager();
        // The operation itself runs inside this condition; the message is written only when a live
        // manager answers false.
        if (manager != nullptr && !manager->CallOperation(*operation))
            Log::Write(std::string(manager->ClassName()) + " has no operation " + std::string(ToString(*operation))
                + " for " + std::string(ToString(event)));
    }
    // This stands outside the routing test, so a press vibrates even when its slot is empty or no
    // game runs. Presses have even values and releases odd ones: StartMoveLeft is 2 and vibrates,
    // EndMoveLeft is 3 and does not.
    if (IsPressEvent(event))
        EasyVibro::Instance().Vibrate();
}

} // namespace pixelora
