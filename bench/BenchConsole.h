#pragma once

// A console started as the front ends start it, on a data directory of its own that is removed
// again: what every frame-loop benchmark runs on.

#include "console/Console.h"
#include "platform/Log.h"
#include "screen/UIElement.h"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace pixelora {

class BenchConsole {
public:
    explicit BenchConsole(const std::string& name, std::uint64_t seed = 1)
        : m_directory(std::filesystem::temp_directory_path()
              / ("pixelora-bench-" + name + "-" + std::to_string(getpid())))
        , m_seed(seed)
    {
        Restart();
    }
    ~BenchConsole()
    {
        m_console.reset();
        std::filesystem::remove_all(m_directory);
    }
    BenchConsole(const BenchConsole&) = delete;
    BenchConsole& operator=(const BenchConsole&) = delete;

    // A first start again: fresh saved data, the logo from its beginning.
    void Restart()
    {
        m_console.reset();
        std::filesystem::remove_all(m_directory);
        std::filesystem::create_directories(m_directory);
        Log::SetSink(nullptr);
        ConsoleOptions options;
        options.dataDirectory = m_directory;
        options.seed = m_seed;
        m_console = std::make_unique<Console>(options);
    }

    // Presses and releases a console button, a frame each.
    void Tap(const std::string& button)
    {
        m_console->PressButton(button);
        m_console->RunFrame();
        m_console->ReleaseButton(button);
        m_console->RunFrame();
    }

    // After the last life an advertisement may come, then the finish menu: play again, as a
    // player would (one click every 15 frames while no game runs).
    void ReplayWhenOver(bool playing, std::int64_t frame)
    {
        if (!playing && frame % 30 == 0)
            m_console->Click("RePlay");
        else if (!playing && frame % 30 == 15)
            m_console->Click("closeAd");
    }

    // Whether a UI element and all its parents are shown.
    bool Shown(std::string_view name) const { return Shown(m_console->Ui().Find(name)); }
    // The same for an element found once before the frames are timed: finding it by name every
    // frame would be timed with them.
    static bool Shown(const UIElement* element) { return element != nullptr && element->IsShown(); }

    Console& operator*() { return *m_console; }
    Console* operator->() { return m_console.get(); }

private:
    std::filesystem::path m_directory;
    std::uint64_t m_seed;
    std::unique_ptr<Console> m_console;
};

} // namespace pixelora
