/*
 * Builds the console from its options and drives it frame by frame. The constructor loads data and
 * configuration, makes the data and UI tree current, then creates the managers in a World and
 * binds their operations to the UI. Button, key and pointer input is queued on the World instead
 * of being applied at once, while the pause, resume and quit events go straight to GUIManager.
 * Much of the state is shared through Platform, Config, SaveManager, SetupData and UITree, so two
 * consoles alive at once would overwrite each other's.
 */
#include "console/Console.h"

#include "audio/AudioManager.h"
#include "audio/EasyVibro.h"
#include "core/FunctionLibrary.h"
#include "core/GameManager.h"
#include "core/Random.h"
#include "data/Config.h"
#include "games/GameCatalog.h"
#include "platform/CallRecord.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "save/SaveManager.h"
#include "screen/GUIManager.h"
#include "screen/IntroductionMenu.h"
#include "screen/SettingsMenu.h"
#include "services/AdvertisingManager.h"
#include "services/NativeShare.h"
#include "services/ServicesManager.h"
#include "services/VersionManager.h"

#include <cstdio>
#include <functional>

namespace pixelora {

namespace {

// An inactive or destroyed object hides everything below it, so its subtree is not visited.
void CollectLitCells(const Object& object, std::vector<Vector2>& cells)
{
    if (!object.ActiveSelf() || !object.IsAlive())
        return;
    // Dots that round to the same cell each add an entry, so the list can hold duplicates.
    if (object.IsDot())
        cells.push_back(FunctionLibrary::Round(object.WorldPosition()));
    for (const auto& child : object.Children())
        CollectLitCells(*child, cells);
}

} // namespace

// The order matters: configuration is filled before the default gift is read from it, the data and
// UI tree are current before the managers are created, and bindings are checked only after the
// managers have made them.
Console::Console(const ConsoleOptions& options)
{
    Log::Clear();
    CallRecord::Clear();
    Platform::Current().quitRequested = false;
    Random::Seed(options.seed);
    m_data.LoadDirectory(options.setupDirectory.empty() ? SetupData::DefaultDirectory() : options.setupDirectory,
        options.setupHelpers);
    SetupData::SetCurrent(&m_data);
    ApplyConfiguration(options);

    SaveManager::SetDefaultGift(Config::Get("proVersionStoreLink", SaveManager::builtInGift));
    SaveManager::ResetToDefaults();
    SaveManager::dataDirectory = options.dataDirectory.string();

    m_ui.Load(m_data);
    UITree::SetCurrent(&m_ui);
    m_world = std::make_unique<World>();
    CreateManagers();
    m_ui.CheckBindings();
}

Console::~Console()
{
    // The world goes first, while the data and UI tree its objects may use still exist.
    m_world.reset();
    // Clears the current tree only if it is this console's own.
    if (&UITree::Current() == &m_ui)
        UITree::SetCurrent(nullptr);
    SetupData::SetCurrent(nullptr);
}

// Sources are applied in turn: config.json, then the configuration file, then the single settings.
// For a key given in both config.json and the settings, the value from the settings is set last.
// Clearing first keeps values of an earlier console out.
void Console::ApplyConfiguration(const ConsoleOptions& options)
{
    Config::Clear();
    if (m_data.Has("config.json")) {
        for (const auto& [key, value] : m_data.Document("config.json").items()) {
            // A number must be written in quotes, as "5"; a bare 5 throws and ends the
            // construction.
            if (!value.is_string())
                throw DataError("config.json: " + key + ": must be a text");
            Config::Set(key, value.get<std::string>());
        }
    }
    if (!options.configFile.empty())
        Config::LoadFile(options.configFile);
    for (const auto& [key, value] : options.settings)
        Config::Set(key, value);
}

void Console::CreateManagers()
{
    // The screen controller comes first: it loads the saved values everything else reads.
    auto* gui = m_world->Create<GUIManager>();
    m_world->Create<IntroductionMenu>()->Load(m_data);
    SettingsMenu::CreateScreenSettings(*m_world, m_ui, m_data);
    gui->OnCreate();
    gui->BindOperations(m_ui);

    auto* games = m_world->Create<GameManager>();
    // These operations hold a plain pointer to the game manager, so none may run once the world is
    // gone.
    m_ui.Bind("StartMoveRight", [games] { games->StartMoveRight(); });
    m_ui.Bind("EndMoveRight", [games] { games->EndMoveRight(); });
    m_ui.Bind("StartMoveLeft", [games] { games->StartMoveLeft(); });
    m_ui.Bind("EndMoveLeft", [games] { games->EndMoveLeft(); });
    m_ui.Bind("StartMoveUp", [games] { games->StartMoveUp(); });
    m_ui.Bind("EndMoveUp", [games] { games->EndMoveUp(); });
    m_ui.Bind("StartMoveDown", [games] { games->StartMoveDown(); });
    m_ui.Bind("EndMoveDown", [games] { games->EndMoveDown(); });
    m_ui.Bind("StartEnter", [games] { games->StartEnter(); });
    m_ui.Bind("EndEnter", [games] { games->EndEnter(); });

    m_world->Create<AudioManager>();
    m_world->Create<EasyVibro>();
    m_world->Create<AdvertisingManager>();
    m_world->Create<ServicesManager>()->BindOperations(m_ui);
    m_world->Create<VersionManager>()->BindOperations(m_ui);
    m_world->Create<NativeShare>()->BindOperations(m_ui);
    RegisterAllGames(*games, m_data);
}

void Console::RunFrame()
{
    m_world->RunFrame();
    // The exit menu asked to quit: the quit event saves, as when the system closes the game.
    if (Platform::Current().quitRequested && !m_quit) {
        // quitRequested stays set, so m_quit is what keeps later frames from running the quit
        // event again.
        m_quit = true;
        AppQuit();
    }
}

// A pending quit counts as work even if the world is idle, because the next RunFrame has to handle
// it. Skipping frames here would delay the save.
std::uint64_t Console::FramesUntilWork(std::uint64_t limit) const
{
    if (Platform::Current().quitRequested && !m_quit)
        return 1;
    return m_world->FramesUntilWork(limit);
}

void Console::AppPause() { GUIManager::Instance().OnApplicationPause(true); }
void Console::AppResume() { GUIManager::Instance().OnApplicationPause(false); }
void Console::AppQuit() { GUIManager::Instance().OnApplicationQuit(); }

// The name's hash maps to 1000 through 100999, so press and release find the same pointer without
// a table, and it never equals the 0 used by Click. A release must therefore use the same name as
// its press.
int Console::PointerOf(const std::string& buttonName)
{
    // Each scripted button has its own pointer, so several can be held at once.
    return 1000 + static_cast<int>(std::hash<std::string> {}(buttonName) % 100000);
}

// The centre is worked out now, not when the queued input runs, and only the point is passed on.
// If the layout changes in between, the press still lands on the old place.
void Console::PressButton(const std::string& name)
{
    const UIElement& element = m_ui.ButtonOrElement(name);
    const float x = element.Rect().CenterX();
    const float y = element.Rect().CenterY();
    const int pointer = PointerOf(name);
    m_world->QueueInput([this, pointer, x, y] { m_ui.PointerDown(pointer, x, y); });
}

// Needs no position or element, since the pointer number alone tells the UI which press ends.
void Console::ReleaseButton(const std::string& name)
{
    const int pointer = PointerOf(name);
    m_world->QueueInput([this, pointer] { m_ui.PointerUp(pointer); });
}

void Console::Click(const std::string& name)
{
    const UIElement& element = m_ui.ButtonOrElement(name);
    const float x = element.Rect().CenterX();
    const float y = element.Rect().CenterY();
    // Down and up share one queued step, so no other queued input can come between them.
    m_world->QueueInput([this, x, y] {
        m_ui.PointerDown(0, x, y);
        m_ui.PointerUp(0);
    });
}

void Console::KeyEvent(Key key, bool down)
{
    m_world->QueueInput([this, key, down] { m_world->Input().SetKey(key, down); });
}

// Pointer 0 is shared with Click, and 1000 through 100999 with the scripted buttons.
void Console::PointerDown(int pointer, float x, float y)
{
    m_world->QueueInput([this, pointer, x, y] { m_ui.PointerDown(pointer, x, y); });
}

void Console::PointerMove(int pointer, float x, float y)
{
    m_world->QueueInput([this, pointer, x, y] { m_ui.PointerMove(pointer, x, y); });
}

void Console::PointerUp(int pointer)
{
    m_world->QueueInput([this, pointer] { m_ui.PointerUp(pointer); });
}

std::vector<Vector2> Console::LitCells()
{
    std::vector<Vector2> cells;
    LitCells(cells);
    return cells;
}

void Console::LitCells(std::vector<Vector2>& cells)
{
    cells.clear();
    for (const auto& root : m_world->Roots())
        CollectLitCells(*root, cells);
}

// Keeps the last list and collects again only when the change count shared by all objects has
// moved. The separate flag forces the first collection, when the stored count means nothing yet.
// The returned reference is to the kept list, so a later call may change its contents.
const std::vector<Vector2>& Console::CurrentLitCells()
{
    if (!m_litCellsKept || m_litCellsChanges != Object::ChangesOfAll()) {
        LitCells(m_litCells);
        m_litCellsChanges = Object::ChangesOfAll();
        m_litCellsKept = true;
    }
    return m_litCells;
}

// Gives one key=value text per line. Time has four decimals, so 1.5 shows as 1.5000, while the
// scale is shortened, so 1.0 shows as 1.
std::vector<std::string> Console::DumpState()
{
    const GameClock& clock = m_world->Clock();
    const GUIManager& gui = GUIManager::Instance();
    const GameManager& games = GameManager::Instance();
    char time[64];
    std::snprintf(time, sizeof time, "%.4f", clock.Time());
    char scale[32];
    std::snprintf(scale, sizeof scale, "%g", static_cast<double>(clock.TimeScale()));
    std::vector<std::string> lines {
        "frame=" + std::to_string(clock.FrameCount()),
        std::string("time=") + time,
        std::string("timeScale=") + scale,
        "menuStatus=" + std::string(ToString(gui.menuStatus)),
        "selectGameStatus=" + std::string(ToString(gui.selectGameStatus)),
        "playGameStatus=" + std::string(ToString(games.playGameStatus)),
    };
    // With no current game manager these lines are left out. Otherwise each key gets the manager's
    // class name and a dot in front.
    if (const GameManagerBase* manager = games.CurrentManager()) {
        for (const auto& [key, value] : manager->DumpState())
            lines.push_back(std::string(manager->ClassName()) + "." + key + "=" + value);
    }
    return lines;
}

} // namespace pixelora
