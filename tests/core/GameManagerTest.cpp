/*
 * Checks how GameManager turns button events into operations of the running game, and how games
 * are started and finished. The fixture registers recording managers for four classes, all writing
 * to one list of calls, so a test can press buttons and read back what arrived and in which order.
 * Vibrations are read from the platform's call record instead. The routing table is tested twice:
 * row by row against expected names, and against the real managers of the catalog, which must
 * offer each operation routed to them.
 */
#include "../support/NoOperations.h"
#include "audio/EasyVibro.h"
#include "core/GameManager.h"
#include "core/World.h"
#include "data/SetupData.h"
#include "games/GameCatalog.h"
#include "platform/CallRecord.h"
#include "platform/HeadlessVibrator.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "save/SaveManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>
#include <string>
#include <vector>

namespace pixelora {
namespace {

// Records the operations the routing table calls on it.
class RecordingManager : public GameManagerBase {
public:
    // The list belongs to the fixture and is shared by all recorders, so it keeps its entries
    // after a manager is destroyed and another is started.
    explicit RecordingManager(std::vector<std::string>* calls)
        : GameManagerBase("RecordingManager")
        , m_calls(calls)
    {
    }
    void StartGame() override { m_calls->push_back("StartGame"); }
    void FinishGame(float) override { }
    void GameOver() override { m_calls->push_back("GameOver"); }
    void RelivePlayer() override { m_calls->push_back("RelivePlayer"); }
    const OperationTable& Operations() const override { return noOperations; }
    // Accepts any operation and notes its name, so the same class can stand in for each of the
    // registered managers. The table returned by Operations plays no part in this.
    bool CallOperation(GameOperation operation) override
    {
        m_calls->emplace_back(ToString(operation));
        return true;
    }
    std::string_view ClassName() const override { return "RecordingManager"; }

private:
    std::vector<std::string>* m_calls;
};

// An event without a route gives an empty string, which is how the expected rows below write it.
// No running game is needed, as the routing is looked up by game and event alone.
std::string RoutedName(PlayGameStatus game, ButtonEvent event)
{
    const auto operation = GameManager::RoutedOperation(game, event);
    return operation ? std::string(ToString(*operation)) : std::string();
}

struct GameManagerTest : ::testing::Test {
    HeadlessVibrator vibrator;
    // Tests run in parallel processes: each gets its own directory.
    std::filesystem::path directory { std::filesystem::temp_directory_path()
        / ("pixelora-gamemanager-test-" + std::to_string(getpid())) };
    std::unique_ptr<World> world;
    GameManager* games { nullptr };
    std::vector<std::string> calls;

    // Save data and the platform are global state, so each test sets them afresh before the world
    // is built. Vibration is switched on explicitly because several tests count it.
    void SetUp() override
    {
        std::filesystem::create_directories(directory);
        SaveManager::ResetToDefaults();
        SaveManager::dataDirectory = directory.string();
        SaveManager::vibration = 1;
        Platform::Current().vibrator = &vibrator;
        world = std::make_unique<World>();
        games = world->Create<GameManager>();
        world->Create<EasyVibro>();
        // Only these four classes can be started. The tank's manager is left out, and the test for
        // a game without its manager relies on that.
        for (const char* managerClass : { "TetrisManager", "SnakeManager", "MatchThreeManager", "FrogManager" })
            games->RegisterManagerTemplate(managerClass, [this] { return std::make_unique<RecordingManager>(&calls); });
        // Drops whatever the setup itself recorded or logged, so the tests can compare whole lists
        // and exact counts.
        CallRecord::Clear();
        Log::Clear();
    }
    void TearDown() override
    {
        // The world is destroyed while the vibrator and the save directory are still there, and
        // only then are those taken away.
        world.reset();
        Platform::Current().vibrator = nullptr;
        std::filesystem::remove_all(directory);
    }
    // Keeps only the operation text of each recorded call, in the order the calls were made.
    std::vector<std::string> Vibrations()
    {
        std::vector<std::string> operations;
        for (const auto& entry : CallRecord::Take())
            operations.push_back(entry.operation);
        return operations;
    }
};

TEST_F(GameManagerTest, RoutingTableMatchesEveryGame)
{
    using E = ButtonEvent;
    // The events come in pairs of press and release, for right, left, up, down and enter. For the
    // first brick puzzle, index 3 is the release of left and expects EndMoveHorizontal, and index
    // 8 is the press of enter and expects Rotate.
    struct Row {
        PlayGameStatus game;
        std::vector<std::string_view> operations; // the ten events in ButtonEvent order
    };
    const std::vector<Row> rows {
        { PlayGameStatus::PlayTetris, { "StartMoveRight", "EndMoveHorizontal", "StartMoveLeft", "EndMoveHorizontal", "", "",
                                          "StartMoveDown", "EndMoveDown", "Rotate", "" } },
        { PlayGameStatus::PlayTank, { "StartMoveRight", "EndMove", "StartMoveLeft", "EndMove", "StartMoveUp", "EndMove",
                                        "StartMoveDown", "EndMove", "StartFire", "EndFire" } },
        { PlayGameStatus::PlayRacing, { "StartMoveRight", "EndMove", "StartMoveLeft", "EndMove", "StartMoveEnemiesFast",
                                          "EndMoveEnemiesFast", "", "", "StartMoveEnemiesFast", "EndMoveEnemiesFast" } },
        { PlayGameStatus::PlaySnake, { "StartMoveRight", "EndMoveRight", "StartMoveLeft", "EndMoveLeft", "StartMoveUp",
                                         "EndMoveUp", "StartMoveDown", "EndMoveDown", "StartMoveFast", "EndMoveFast" } },
        { PlayGameStatus::PlaySupplementShooting,
            { "StartMoveRight", "EndMove", "StartMoveLeft", "EndMove", "", "", "", "", "StartFire", "EndFire" } },
        { PlayGameStatus::PlayShootingPlayers,
            { "StartMoveRight", "EndMove", "StartMoveLeft", "EndMove", "", "", "", "", "StartFire", "EndFire" } },
        { PlayGameStatus::PlayBrickBreaker, { "StartMoveRight", "EndMove", "StartMoveLeft", "EndMove", "", "", "", "",
                                                "StartMoveBallFast", "EndMoveBallFast" } },
        { PlayGameStatus::PlayFrog,
            { "StartMoveRight", "", "StartMoveLeft", "", "StartMoveUp", "", "StartMoveDown", "", "StartMoveUp", "" } },
        { PlayGameStatus::PlayMatchThree, { "ChangeRightMinoPlayer", "", "ChangeLeftMinoPlayer", "",
                                              "ChangeCenterMinoPlayer", "", "ChangeCenterMinoPlayer", "",
                                              "MoveMinosPlayerUp", "" } },
        { PlayGameStatus::PlayTetrisFive, { "StartMoveRight", "EndMoveHorizontal", "StartMoveLeft", "EndMoveHorizontal",
                                              "", "", "StartMoveDown", "EndMoveDown", "Rotate", "" } },
        { PlayGameStatus::PlayPingPong, { "StartMoveRight", "EndMove", "StartMoveLeft", "EndMove", "", "", "", "",
                                            "StartMoveBallFast", "EndMoveBallFast" } },
        { PlayGameStatus::PlaySnakeTwo, { "StartMoveRight", "EndMoveRight", "StartMoveLeft", "EndMoveLeft", "StartMoveUp",
                                            "EndMoveUp", "StartMoveDown", "EndMoveDown", "StartMoveFast", "EndMoveFast" } },
    };
    for (const Row& row : rows) {
        // The index is cast straight to the event, so the columns must follow the order of the
        // enumeration. Each row also needs all buttonEventCount entries, because the access does
        // not check bounds.
        for (std::size_t event = 0; event < buttonEventCount; ++event)
            EXPECT_EQ(RoutedName(row.game, static_cast<E>(event)), row.operations[event])
                << ToString(row.game) << " " << ToString(static_cast<E>(event));
    }
    // The variants share their manager's row.
    for (PlayGameStatus variant : { PlayGameStatus::PlayTetrisTwo, PlayGameStatus::PlayTetrisThree,
             PlayGameStatus::PlayTetrisFour, PlayGameStatus::PlayTetrisSix, PlayGameStatus::PlayTetrisSeven })
        EXPECT_EQ(RoutedName(variant, E::EndMoveLeft), "EndMoveHorizontal");
    for (PlayGameStatus racer : { PlayGameStatus::PlayRacingTwo, PlayGameStatus::PlayRacingThree })
        EXPECT_EQ(RoutedName(racer, E::StartEnter), "StartMoveEnemiesFast");
}

// Starting the game puts StartGame at the head of the list. After it the enter press arrives under
// the name the snake game gives it, StartMoveFast, not under the name of the button.
TEST_F(GameManagerTest, PressesReachTheRunningManagerAndVibrate)
{
    games->PlaySnake();
    EXPECT_EQ(games->playGameStatus, PlayGameStatus::PlaySnake);
    games->StartMoveUp();
    games->EndMoveUp();
    games->StartEnter();
    EXPECT_EQ(calls, (std::vector<std::string> { "StartGame", "StartMoveUp", "EndMoveUp", "StartMoveFast" }));
    // One entry for the press of up and one for enter. Starting the game adds none.
    EXPECT_EQ(Vibrations(), (std::vector<std::string> { "Vibrate 25", "Vibrate 25" })); // releases never vibrate
}

TEST_F(GameManagerTest, PressWhilePausedDoesNothingAtAll)
{
    games->PlayTetris();
    calls.clear();
    // A time scale of zero is what counts as paused here. The game is still the current one, so it
    // is the stopped clock that holds back the presses, the release and the vibrations.
    world->Clock().SetTimeScale(0.0f);
    games->StartMoveRight();
    games->EndMoveRight();
    games->StartEnter();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(Vibrations().empty());
}

// The vibration answers the button and not the game, so both presses are felt although there is no
// manager to receive them.
TEST_F(GameManagerTest, PressWithNoGameVibratesAndCallsNothing)
{
    games->StartMoveLeft();
    games->StartEnter();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Vibrations().size(), 2u);
}

TEST_F(GameManagerTest, ReleasesThatTheGameIgnoresCallNothing)
{
    // This game's row has empty entries for both releases used here, so nothing may reach the
    // manager even though it is running.
    games->PlayMatchThree();
    calls.clear();
    games->EndMoveRight();
    games->EndEnter();
    EXPECT_TRUE(calls.empty());
}

// A failed start must leave the state as it was, with no current game and no manager, and write
// exactly one log line that names the game.
TEST_F(GameManagerTest, AGameWithoutItsManagerIsNotStartable)
{
    games->PlayTank();
    EXPECT_EQ(games->playGameStatus, PlayGameStatus::None);
    EXPECT_EQ(games->CurrentManager(), nullptr);
    const auto lines = Log::TakeLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("PlayTank"), std::string::npos);
}

// Both operations are called on a running frog game and must stop at GameManager, so its list
// holds the start alone. The brick puzzle then receives GameOver through the same call.
TEST_F(GameManagerTest, ContinueOperationsReachOnlyTheBrickPuzzle)
{
    games->PlayFrog();
    games->GameOver();
    games->RelivePlayer();
    EXPECT_EQ(calls, std::vector<std::string> { "StartGame" });
    games->FinishGame();
    // A variant is used on purpose: it runs on the manager class registered for the first brick
    // puzzle and must be treated like it.
    games->PlayTetrisSeven();
    games->GameOver();
    EXPECT_EQ(calls.back(), "GameOver");
}

TEST_F(GameManagerTest, FinishDestroysTheManagerAndSavesTheHighScore)
{
    games->PlayTetris();
    // A copy of the handle, taken before the finish, so the test can still ask whether the manager
    // lives once the game is over. No frame runs in between: it must be dead at once.
    const auto manager = games->currentGameManagerObj;
    SaveManager::highScoreTetris = 4321;
    games->FinishGame();
    EXPECT_EQ(games->playGameStatus, PlayGameStatus::None);
    EXPECT_FALSE(manager.IsAlive());
    // The value in memory is wiped before loading, so 4321 can only come back from the file that
    // FinishGame wrote.
    SaveManager::highScoreTetris = 0;
    SaveManager::LoadFile();
    EXPECT_EQ(SaveManager::highScoreTetris, 4321);
}

// Every routed operation of every game reaches an operation its registered manager offers.
TEST(GameRoutingTest, EveryRoutedEventOfEveryGameHasItsManagersOperation)
{
    // The locals are destroyed in reverse order, so the registry goes before the setup data it was
    // filled from, and the world goes last.
    World world;
    SetupData data;
    data.LoadDirectory(SetupData::DefaultDirectory());
    GameManager registry;
    RegisterAllGames(registry, data);
    int checked = 0;
    for (int number = 1; number <= gameCount; ++number) {
        const auto game = static_cast<PlayGameStatus>(number);
        const std::unique_ptr<GameManagerBase> manager = registry.CreateManager(game);
        // A game whose manager cannot be made is passed over here. The count at the end keeps the
        // test from passing when too many are.
        if (manager == nullptr)
            continue;
        ++checked;
        // Catches a manager registered under another class's name, which would otherwise be
        // measured against the wrong game's routes.
        EXPECT_EQ(manager->ClassName(), ManagerClassOf(game));
        // ADD_FAILURE does not end the test, so a single run lists each missing operation of each
        // game.
        for (const GameOperation missing : GameManager::MissingOperations(game, *manager))
            ADD_FAILURE() << ToString(game) << ": " << manager->ClassName() << " lacks " << ToString(missing);
    }
    // Counts games and not classes, so variants that share a manager class are counted one by one.
    EXPECT_GE(checked, 9);
}

} // namespace
} // namespace pixelora
