#pragma once

#include "core/Keyboard.h"
#include "core/Vector2.h"
#include "core/World.h"
#include "data/SetupData.h"
#include "screen/UITree.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pixelora {

struct ConsoleOptions {
    // The application's private data directory (where playerInfo.dat lives).
    std::filesystem::path dataDirectory;
    // The set-up data; empty: SetupData::DefaultDirectory().
    std::filesystem::path setupDirectory;
    std::uint64_t seed { 1 };
    // A configuration file and KEY=VALUE settings, applied after the set-up data's config.json.
    std::string configFile;
    std::vector<std::pair<std::string, std::string>> settings;
    // Parsing the set-up data on more threads than the console's own.
    SetupData::Helpers setupHelpers;
};

// The whole console, as both front ends start it: set-up data, saved data, the long-lived
// managers, the UI tree and the frame loop. Throws DataError when the set-up data is bad.
class Console {
public:
    explicit Console(const ConsoleOptions& options);
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    void RunFrame();
    // The frames from the end of this one until the first that may change anything (1: the
    // next), at most `limit` (see World::FramesUntilWork): a front end may sleep until then.
    std::uint64_t FramesUntilWork(std::uint64_t limit) const;
    // The game quit itself (the exit menu) and has saved; the front end ends.
    bool HasQuit() const { return m_quit; }

    World& GetWorld() { return *m_world; }
    UITree& Ui() { return m_ui; }
    const SetupData& Data() const { return m_data; }
    // Once the front end has read what it takes from the set-up data too: the console itself
    // reads it only while it is built.
    void ReleaseSetupData() { m_data.Release(); }

    // The operating system's events (the screen controller saves on each).
    void AppPause();
    void AppResume();
    void AppQuit();

    // Input for the next frame. Console buttons act like a pointer held at their centre.
    void PressButton(const std::string& name);
    void ReleaseButton(const std::string& name);
    void Click(const std::string& name);
    void KeyEvent(Key key, bool down);
    void PointerDown(int pointer, float x, float y);
    void PointerMove(int pointer, float x, float y);
    void PointerUp(int pointer);

    // The cells of every shown, live dot (rounded world positions), in no particular order.
    std::vector<Vector2> LitCells();
    // The same into `cells`, whose storage is reused from frame to frame.
    void LitCells(std::vector<Vector2>& cells);
    // The same, kept: collected again only when an object changed since the last call (see
    // Object::ChangesOfAll), so a frame that moved nothing walks nothing.
    const std::vector<Vector2>& CurrentLitCells();

    // `key=value` lines: frame, time, timeScale, the three statuses, then the running manager's own.
    std::vector<std::string> DumpState();

private:
    void ApplyConfiguration(const ConsoleOptions& options);
    void CreateManagers();
    static int PointerOf(const std::string& buttonName);

    SetupData m_data;
    UITree m_ui;
    std::unique_ptr<World> m_world;
    bool m_quit { false };
    std::vector<Vector2> m_litCells;
    std::uint64_t m_litCellsChanges { 0 };
    bool m_litCellsKept { false };
};

} // namespace pixelora
