// pixelora-soak: plays one game for a long run of seeded random input (direction and fire
// presses, pauses, the exit button, the continue offer, replays from the finish menu) and checks
// in every frame that the console is never left covered and paused, and never shows the finish
// menu over the selection screen. Run it under the sanitizer build to find faults no scenario
// thought of. Exit status 0: no fault; 1: a fault (the line says which frame and seed); 2: usage;
// 3: the game is not available.

#include "console/Console.h"
#include "core/GameManager.h"
#include "core/PlayGameStatus.h"
#include "core/Random.h"
#include "screen/GUIManager.h"
#include "screen/UIElement.h"

#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <string_view>

namespace {

using namespace pixelora;

// The defaults apply to flags left out. Game 0 lies outside the range ParseOptions accepts, which
// makes --game the one flag that must be given.
struct Options {
    int game { 0 };
    std::uint64_t frames { 1000000 };
    std::uint64_t seed { 1 };
};

// Takes decimal digits only, so signs, spaces and empty text are refused. "42" builds up as 4,
// then 4 * 10 + 2. On a refused character, value keeps the digits read so far, so callers must use
// it only after true.
bool ParseNumber(std::string_view text, std::uint64_t& value)
{
    // Twelve digits stay far below the 64-bit limit, so the multiplication below cannot overflow.
    if (text.empty() || text.size() > 12)
        return false;
    value = 0;
    for (const char digit : text) {
        if (digit < '0' || digit > '9')
            return false;
        value = value * 10 + static_cast<std::uint64_t>(digit - '0');
    }
    return true;
}

bool ParseOptions(int argc, char** argv, Options& options)
{
    // Reads flag and value in pairs; a repeated flag overwrites the earlier value. A last argument
    // without a partner is not visited here.
    for (int index = 1; index + 1 < argc; index += 2) {
        const std::string_view flag = argv[index];
        std::uint64_t value = 0;
        if (!ParseNumber(argv[index + 1], value))
            return false;
        if (flag == "--game")
            options.game = static_cast<int>(value);
        else if (flag == "--frames")
            options.frames = value;
        else if (flag == "--seed")
            options.seed = value;
        else
            return false;
    }
    // The program name makes argc odd when each flag has its value. With "--game 3 --frames" argc
    // is 4, so the run is refused.
    return argc % 2 == 1 && options.game >= 1 && options.game <= gameCount;
}

// A name the UI does not have counts as not shown. Renaming an element therefore silently switches
// off the branches and checks here that ask for it.
bool Shown(Console& console, std::string_view name)
{
    const UIElement* element = console.Ui().Find(name);
    return element != nullptr && element->IsShown();
}

ConsoleOptions ConsoleOf(const std::filesystem::path& directory, std::uint64_t seed)
{
    ConsoleOptions options;
    options.dataDirectory = directory;
    options.seed = seed;
    return options;
}

class Soak {
public:
    Soak(const Options& options, const std::filesystem::path& directory)
        : m_options(options)
        , m_console(ConsoleOf(directory, options.seed))
        , m_input(options.seed * 7919 + 17)
    {
    }

    // Returns the first fault found, or an empty text.
    std::string Run()
    {
        // Must come before the loop, because Act never presses "next" and so cannot choose the
        // game itself.
        GoToGame();
        for (std::uint64_t frame = 0; frame < m_options.frames; ++frame) {
            Act();
            m_console.RunFrame();
            // The check follows each frame, so a fault ends the run at once. The number reported
            // is the world clock's frame count, not this loop's counter.
            if (std::string fault = Check(); !fault.empty())
                return "frame " + std::to_string(m_console.GetWorld().Clock().FrameCount()) + ": " + fault;
        }
        return {};
    }

    std::uint64_t GamesStarted() const { return m_started; }

private:
    static constexpr std::array<std::string_view, 5> playButtons { "right", "left", "up", "down", "fire" };

    // Each call draws from m_input, so adding, removing or reordering calls changes all later
    // input for the same seed.
    bool Chance(double probability) { return std::bernoulli_distribution(probability)(m_input); }

    void GoToGame()
    {
        m_console.RunFrame();
        Tap("start");
        // Counting starts at 1, the game that needs no step: game 3 takes two taps, game 1 none.
        for (int step = 1; step < m_options.game; ++step)
            Tap("next");
    }

    // Runs its own frames, one with the button down and one with it up, and neither goes through
    // Check. Within the checked loop PressOnce is used instead.
    void Tap(const std::string& button)
    {
        m_console.PressButton(button);
        m_console.RunFrame();
        m_console.ReleaseButton(button);
        m_console.RunFrame();
    }

    void Act()
    {
        GUIManager& gui = GUIManager::Instance();
        const bool playing = GameManager::Instance().playGameStatus != PlayGameStatus::None;
        // Release what was tapped last frame.
        if (!m_tapped.empty()) {
            m_console.ReleaseButton(m_tapped);
            m_tapped.clear();
        }
        // Whatever covers the game is handled before the selection screen and play, and each
        // branch returns, so a frame gets input for one situation only. A chance of 0.02 leaves an
        // ad up for about 50 frames on average.
        if (Shown(m_console, "interstitialAd") || Shown(m_console, "rewardedAd")) {
            if (Chance(0.02))
                m_console.Click("closeAd");
            return;
        }
        if (Shown(m_console, "rewardVideoPanel")) {
            if (Chance(0.01))
                m_console.Click(Chance(0.5) ? "WatchRewardVideo" : "CancelRewardVideo");
            return;
        }
        if (Shown(m_console, "finishMenu")) {
            if (Chance(0.02))
                m_console.Click(Chance(0.8) ? "RePlay" : "BackSelectGameMenu");
            return;
        }
        if (gui.menuStatus == MenuStatus::SelectingGame) {
            if (Chance(0.05)) {
                // Counts presses of start on the selection screen; replays from the finish menu
                // are not included.
                ++m_started;
                PressOnce("start");
            }
            return;
        }
        if (!playing)
            return;
        for (std::size_t index = 0; index < playButtons.size(); ++index) {
            // Each button flips on its own, so several can be down together. A press lasts 1 /
            // 0.05 = 20 frames on average, and the gap between presses about 33.
            if (!Chance(m_held[index] ? 0.05 : 0.03))
                continue;
            const std::string button(playButtons[index]);
            if (m_held[index])
                m_console.ReleaseButton(button);
            else
                m_console.PressButton(button);
            m_held[index] = !m_held[index];
        }
        if (Chance(0.003))
            PressOnce("start");
        else if (Chance(0.0002))
            PressOnce("exit");
    }

    // Leaves the frame to Run, and the next Act releases the button before anything else. There is
    // one slot, so Act may call this at most once per frame.
    void PressOnce(const std::string& button)
    {
        m_console.PressButton(button);
        m_tapped = button;
    }

    std::string Check()
    {
        GUIManager& gui = GUIManager::Instance();
        const bool playing = GameManager::Instance().playGameStatus != PlayGameStatus::None;
        const bool paused = m_console.GetWorld().Clock().IsStopped();
        // A side menu may rightly cover and pause a running game, so these four are exempt.
        const bool sideMenu = Shown(m_console, "settingMenu") || Shown(m_console, "exitMenu")
            || Shown(m_console, "notificationMenu") || Shown(m_console, "feedbackMenu");
        if (playing && paused && Shown(m_console, "shieldPanel") && !sideMenu) {
            // One such frame is tolerated and the second in a row is the fault. Any frame without
            // the state resets the count, so frames 10 and 12 with a clear 11 pass.
            if (++m_coveredAndPaused >= 2)
                return "the console is covered and paused";
        } else {
            m_coveredAndPaused = 0;
        }
        if (gui.menuStatus == MenuStatus::SelectingGame && Shown(m_console, "finishMenu"))
            return "the finish menu is up over the selection screen";
        return {};
    }

    Options m_options;
    Console m_console;
    std::mt19937_64 m_input;
    // Runs parallel to playButtons and must have the same length, since Act indexes both.
    std::array<bool, 5> m_held {};
    std::string m_tapped;
    int m_coveredAndPaused { 0 };
    std::uint64_t m_started { 0 };
};

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::cerr << "usage: pixelora-soak --game N (1 to 19) [--frames F] [--seed S]\n";
        return 2;
    }
    // The process id gives each run its own saved data, so several seeds can run side by side.
    const std::filesystem::path directory
        = std::filesystem::temp_directory_path() / ("pixelora-soak-" + std::to_string(getpid()));
    std::filesystem::create_directories(directory);
    int status = 0;
    {
        Soak soak(options, directory);
        if (!GameManager::Instance().IsStartable(static_cast<PlayGameStatus>(options.game))) {
            std::cout << "game " << options.game << " is not available yet: skipped\n";
            std::filesystem::remove_all(directory);
            return 3;
        }
        const std::string fault = soak.Run();
        if (!fault.empty()) {
            std::cout << "game " << options.game << " seed " << options.seed << ": " << fault << "\n";
            status = 1;
        } else {
            std::cout << "game " << options.game << " seed " << options.seed << ": " << options.frames
                      << " frames, " << soak.GamesStarted() << " starts, no fault\n";
        }
    }
    // The block has ended, so the console is already destroyed when its directory goes.
    std::filesystem::remove_all(directory);
    return status;
}
