#pragma once

#include "core/ButtonEvent.h"
#include "core/GameManagerBase.h"
#include "core/Object.h"
#include "core/PlayGameStatus.h"
#include "core/Singleton.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pixelora {

// The console's game registry: which game runs, the creation and removal of its manager, and
// the routing of button presses to it.
class GameManager : public Object, public Singleton<GameManager> {
public:
    // Makes a complete manager from its template (with the manager's set-up values).
    using ManagerTemplate = std::function<std::unique_ptr<GameManagerBase>()>;

    GameManager();

    void Start() override;

    // Game families register their manager template by class name; a game whose manager is not
    // registered cannot be started.
    void RegisterManagerTemplate(std::string managerClass, ManagerTemplate managerTemplate);
    bool IsStartable(PlayGameStatus game) const;
    // A fresh manager for a game from its template, not yet in the world (nullptr when the game
    // is not startable).
    std::unique_ptr<GameManagerBase> CreateManager(PlayGameStatus game) const;

    void PlayTetris() { StartGameNumber(PlayGameStatus::PlayTetris); }
    void PlayTank() { StartGameNumber(PlayGameStatus::PlayTank); }
    void PlayRacing() { StartGameNumber(PlayGameStatus::PlayRacing); }
    void PlaySnake() { StartGameNumber(PlayGameStatus::PlaySnake); }
    void PlaySupplementShooting() { StartGameNumber(PlayGameStatus::PlaySupplementShooting); }
    void PlayShootingPlayers() { StartGameNumber(PlayGameStatus::PlayShootingPlayers); }
    void PlayBrickBreaker() { StartGameNumber(PlayGameStatus::PlayBrickBreaker); }
    void PlayFrog() { StartGameNumber(PlayGameStatus::PlayFrog); }
    void PlayMatchThree() { StartGameNumber(PlayGameStatus::PlayMatchThree); }
    void PlayTetrisTwo() { StartGameNumber(PlayGameStatus::PlayTetrisTwo); }
    void PlayTetrisThree() { StartGameNumber(PlayGameStatus::PlayTetrisThree); }
    void PlayTetrisFour() { StartGameNumber(PlayGameStatus::PlayTetrisFour); }
    void PlayTetrisFive() { StartGameNumber(PlayGameStatus::PlayTetrisFive); }
    void PlayTetrisSix() { StartGameNumber(PlayGameStatus::PlayTetrisSix); }
    void PlayRacingTwo() { StartGameNumber(PlayGameStatus::PlayRacingTwo); }
    void PlayPingPong() { StartGameNumber(PlayGameStatus::PlayPingPong); }
    void PlayRacingThree() { StartGameNumber(PlayGameStatus::PlayRacingThree); }
    void PlaySnakeTwo() { StartGameNumber(PlayGameStatus::PlaySnakeTwo); }
    void PlayTetrisSeven() { StartGameNumber(PlayGameStatus::PlayTetrisSeven); }
    // The start operation of a game number (the 19 above call it).
    void StartGameNumber(PlayGameStatus game);

    void FinishGame();
    void GameOver();
    void RelivePlayer();
    void OptimizeMemory();

    void StartMoveRight() { Raise(ButtonEvent::StartMoveRight); }
    void EndMoveRight() { Raise(ButtonEvent::EndMoveRight); }
    void StartMoveLeft() { Raise(ButtonEvent::StartMoveLeft); }
    void EndMoveLeft() { Raise(ButtonEvent::EndMoveLeft); }
    void StartMoveUp() { Raise(ButtonEvent::StartMoveUp); }
    void EndMoveUp() { Raise(ButtonEvent::EndMoveUp); }
    void StartMoveDown() { Raise(ButtonEvent::StartMoveDown); }
    void EndMoveDown() { Raise(ButtonEvent::EndMoveDown); }
    void StartEnter() { Raise(ButtonEvent::StartEnter); }
    void EndEnter() { Raise(ButtonEvent::EndEnter); }
    void Raise(ButtonEvent event);

    // The routing table: the manager operation an event calls in a game (none for a dash).
    static std::optional<GameOperation> RoutedOperation(PlayGameStatus game, ButtonEvent event);
    // The routed operations of a game that its manager does not offer (empty when all are there).
    static std::vector<GameOperation> MissingOperations(PlayGameStatus game, const GameManagerBase& manager);

    // The running game's manager, or nullptr.
    GameManagerBase* CurrentManager() const { return currentGameManagerObj.Get(); }

    PlayGameStatus playGameStatus { PlayGameStatus::None };
    ObjectHandle<GameManagerBase> currentGameManagerObj;

private:
    Routine OptimizeMemoryProcess();

    std::map<std::string, ManagerTemplate, std::less<>> m_templates;
};

} // namespace pixelora
