/*
 * Builds the shared surroundings for the settings tests: a small casing layout, the game's skin
 * data pointed at that casing, idle game managers and a ready world. SettingsWorld ties these
 * together by resetting the saved values, giving Platform a vibrator, loading the tree and running
 * one frame before a test begins. Because SaveManager, Platform, CallRecord and Log are shared by
 * the whole process, and the directory name is the same for each instance, only one SettingsWorld
 * may exist at a time.
 */
#pragma once

#include "../support/NoOperations.h"
#include "audio/EasyVibro.h"
#include "core/GameManager.h"
#include "core/World.h"
#include "data/DataReader.h"
#include "data/SetupData.h"
#include "platform/CallRecord.h"
#include "platform/HeadlessVibrator.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "save/SaveManager.h"
#include "screen/CasingSkin.h"
#include "screen/UITree.h"

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace pixelora::settingstest {

// A casing reduced to one element of each kind the skins and the narrow-screen layout touch.
// "level" is both a button and a text, as on the real casing.
inline const char* const smallCasingLayout = R"({
 "reference": { "width": 1440, "height": 2560 },
 "board": { "originX": 230, "originY": 1130, "cell": 45 },
 "elements": [
  { "name": "casingLeftImage", "kind": "image", "rect": [0, 0, 200, 2560], "picture": "Casing_Left_Blue" },
  { "name": "casingCenterImage", "kind": "image", "rect": [200, 0, 1040, 2560], "picture": "Casing_Center_Blue" },
  { "name": "casingRightImage", "kind": "image", "rect": [1240, 0, 200, 2560], "picture": "Casing_Right_Blue" },
  { "name": "casingLeftLabelImage", "kind": "image", "rect": [230, 85, 200, 60] },
  { "name": "casingRightLabelImage", "kind": "image", "rect": [1010, 85, 200, 60] },
  { "name": "titleGame", "kind": "label", "rect": [220, 70, 1000, 90], "text": "PIXELORA" },
  { "name": "level", "kind": "label", "rect": [770, 840, 220, 70], "text": "1" },
  { "name": "navigationImage", "kind": "image", "rect": [100, 1790, 600, 600] },
  { "name": "up", "kind": "button", "rect": [305, 1805, 190, 190] },
  { "name": "fire", "kind": "button", "rect": [860, 1880, 400, 400],
    "children": [ { "name": "fireCaption", "kind": "label", "rect": [860, 2290, 400, 60], "text": "ROTATE" } ] },
  { "name": "start", "kind": "button", "rect": [170, 1260, 130, 130] },
  { "name": "startCaption", "kind": "label", "rect": [110, 1395, 250, 90], "text": "START" },
  { "name": "level", "kind": "button", "rect": [170, 1520, 130, 130] },
  { "name": "settingMenu", "kind": "panel", "rect": [120, 200, 1200, 2040], "shown": false, "blocks": true,
    "children": [
     { "name": "ChangeVibrationState", "kind": "button", "rect": [170, 850, 520, 260],
       "children": [
        { "name": "vibrationImage", "kind": "image", "rect": [190, 880, 200, 200], "alpha": 0.47058824 },
        { "name": "vibrateStatus", "kind": "label", "rect": [390, 880, 290, 200], "text": "Vibration\nOFF" } ] },
     { "name": "ChangeRotateBrickState", "kind": "button", "rect": [750, 850, 520, 260],
       "children": [
        { "name": "rotateBrickImage", "kind": "image", "rect": [770, 880, 200, 200] },
        { "name": "rotateBrickText", "kind": "label", "rect": [970, 880, 290, 200], "text": "" } ] },
     { "name": "warningChangeRotateBrickAlert", "kind": "label", "rect": [170, 1130, 1100, 110], "shown": false } ] }
 ]
})";

// Stands in for every game's manager; the settings only ask which game runs.
class IdleManager : public GameManagerBase {
public:
    // The base class is initialised first and gets the name while it is still intact; only then is
    // it moved into the member.
    explicit IdleManager(std::string className)
        : GameManagerBase(className)
        , m_className(std::move(className))
    {
    }
    void StartGame() override { }
    // Passes the end on to the registry and ignores the argument, so a finished idle game does not
    // stay registered as running.
    void FinishGame(float) override { GameManager::Instance().FinishGame(); }
    const OperationTable& Operations() const override { return noOperations; }
    bool CallOperation(GameOperation) override { return true; }
    // The view points into m_className and is valid only while this manager lives.
    std::string_view ClassName() const override { return m_className; }

private:
    std::string m_className;
};

inline void RegisterIdleManagers(GameManager& games)
{
    // Counting starts at 1 because 0 means no game.
    for (int game = 1; game <= gameCount; ++game) {
        const auto managerClass = std::string(ManagerClassOf(static_cast<PlayGameStatus>(game)));
        // The name is captured by value because the factory is called later, when a game starts
        // and the loop variable is long gone.
        games.RegisterManagerTemplate(managerClass, [managerClass] { return std::make_unique<IdleManager>(managerClass); });
    }
}

inline const SetupData& GameData()
{
    // Loaded on the first call and then kept for the rest of the process, so tests share one read
    // of the data files. Callers get a const reference and must copy before changing anything.
    static const SetupData data = [] {
        SetupData loaded;
        loaded.LoadDirectory(SetupData::DefaultDirectory());
        return loaded;
    }();
    return data;
}

// The game's eleven skins, dressing the small casing's elements.
inline nlohmann::json SkinsForSmallCasing()
{
    // This copy is what lets tests damage the returned JSON without spoiling the shared data.
    nlohmann::json skins = GameData().Document(CasingSkin::skinsFile);
    auto& targets = skins["targets"];
    // These lists have to name elements of the small casing, since Apply throws for a target the
    // tree does not have. Target lists not replaced here stay as the game's file has them.
    targets["listNormalButtonControl"] = { "up", "fire" };
    targets["listPressedButtonControl"] = { "up", "fire" };
    targets["listNormalButtonSetting"] = { "start", "level" };
    targets["listTextButton"] = { "startCaption" };
    return skins;
}

inline void LoadSmallCasing(UITree& tree)
{
    // Rectangles are x, y, width, height in layout units, and those of children are absolute, not
    // relative to the parent. The layout is a raw string, so its \n reaches the parser as a JSON
    // escape and becomes a line break there.
    const nlohmann::json layout = nlohmann::json::parse(smallCasingLayout);
    tree.LoadLayout(DataReader("small casing", layout));
}

// A data directory of this test process's own.
inline std::filesystem::path TestDataDirectory(const std::string& purpose)
{
    // The process id keeps test programs running side by side apart, and the purpose separates
    // users within one process. Only the path is made; creating the directory is up to the caller.
    return std::filesystem::temp_directory_path() / ("pixelora-settings-" + purpose + "-" + std::to_string(getpid()));
}

// A world with the managers the settings talk to, saved values at their defaults.
struct SettingsWorld {
    std::filesystem::path directory { TestDataDirectory("world") };
    // Platform holds the address of this member. The unique_ptr and the declared destructor leave
    // the struct neither copyable nor movable, so that address stays right.
    HeadlessVibrator vibrator;
    UITree tree;
    std::unique_ptr<World> world;
    // Borrowed from world and not to be used after world is reset.
    GameManager* games { nullptr };

    SettingsWorld()
    {
        SaveManager::ResetToDefaults();
        std::filesystem::create_directories(directory);
        SaveManager::dataDirectory = directory.string();
        Platform::Current().vibrator = &vibrator;
        LoadSmallCasing(tree);
        world = std::make_unique<World>();
        games = world->Create<GameManager>();
        world->Create<EasyVibro>();
        // The first frame, in which the game registry sets game number 0.
        world->RunFrame();
        // Set-up leaves its own traces in both records; clearing them last means a test sees only
        // what it caused itself.
        CallRecord::Clear();
        Log::Clear();
    }
    ~SettingsWorld()
    {
        // The world goes first, while the vibrator and the directory its objects may still use are
        // in place.
        world.reset();
        Platform::Current().vibrator = nullptr;
        std::error_code ignored;
        // The error_code overload is used because an exception leaving a destructor would end the
        // test program.
        std::filesystem::remove_all(directory, ignored);
    }
    void RunFrames(int frames)
    {
        for (int frame = 0; frame < frames; ++frame)
            world->RunFrame();
    }
    // Takes the entries out of the record, so a second call returns only what happened since the
    // first.
    std::vector<std::string> Calls()
    {
        std::vector<std::string> operations;
        for (const auto& entry : CallRecord::Take())
            operations.push_back(entry.operation);
        return operations;
    }
};

} // namespace pixelora::settingstest
