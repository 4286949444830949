/*
 * Plays each startable game with a random but repeatable player and checks the console's forecast
 * of idle frames against what the frames really do. Before a frame the console is asked how long
 * until there is work. If the next frame is foreseen as idle, a snapshot is taken on both sides of
 * it and the two must be equal, with no platform call recorded in between. Frames with work are
 * simply run, to carry the game on to the next quiet stretch.
 */
#include "console/Console.h"
#include "core/GameManager.h"
#include "core/PlayGameStatus.h"
#include "platform/CallRecord.h"
#include "screen/GUIManager.h"
#include "screen/UIElement.h"
#include "screen/UITree.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace pixelora {
namespace {

// What a frame can change that anyone sees: dots, UI elements, sounds and vibrations asked for,
// and the console's state apart from the clock.
struct Seen {
    std::uint64_t objectChanges;
    std::uint64_t uiChanges;
    std::vector<std::string> state;

    bool operator==(const Seen&) const = default;
};

Seen SeenOf(Console& console)
{
    Seen seen { Object::ChangesOfAll(), UITree::Changes(), {} };
    // Searching with rfind from position 0 is a starts-with test. The frame and time lines move on
    // even in an idle frame and would make each comparison fail.
    for (std::string& line : console.DumpState()) {
        if (line.rfind("frame=", 0) != 0 && line.rfind("time=", 0) != 0)
            seen.state.push_back(std::move(line));
    }
    return seen;
}

bool Shown(Console& console, const char* name)
{
    const UIElement* element = console.Ui().Find(name);
    return element != nullptr && element->IsShown();
}

// A player who acts now and then: taps in play, pauses, answers the finish menu and the
// continue offer, goes back to the selection screen and starts again. Long quiet stretches
// in menus, pauses and the selection screen are where frames are foreseen to change nothing.
class SparsePlayer {
public:
    SparsePlayer(Console& console, std::uint64_t seed)
        : m_console(console)
        , m_random(seed)
    {
    }

    // One call does at most one thing. A tap is spread over two calls, press and then release, so
    // the button is held during the frame run between them. Ads, the reward offer and the finish
    // menu are looked for before the game state, so while one is shown the player answers it
    // instead of tapping in the game.
    void Act()
    {
        if (!m_tapped.empty()) {
            m_console.ReleaseButton(m_tapped);
            m_tapped.clear();
            return;
        }
        const bool playing = GameManager::Instance().playGameStatus != PlayGameStatus::None;
        if (Shown(m_console, "interstitialAd") || Shown(m_console, "rewardedAd")) {
            if (Chance(0.01))
                m_console.Click("closeAd");
        } else if (Shown(m_console, "rewardVideoPanel")) {
            if (Chance(0.01))
                m_console.Click(Chance(0.5) ? "WatchRewardVideo" : "CancelRewardVideo");
        } else if (Shown(m_console, "finishMenu")) {
            if (Chance(0.005))
                m_console.Click(Chance(0.7) ? "RePlay" : "BackSelectGameMenu");
        } else if (GUIManager::Instance().menuStatus == MenuStatus::SelectingGame) {
            if (Chance(0.004))
                Tap(Chance(0.3) ? "next" : "start");
        } else if (playing) {
            static constexpr std::array<const char*, 5> buttons { "right", "left", "up", "down", "fire" };
            // The draws are chained, so a later one happens only if the earlier ones failed:
            // Escape comes with 0.97 * 0.997 * 0.0005, about once in 2000 calls. The bound is
            // size() - 1 because the distribution includes both ends.
            if (Chance(0.03))
                Tap(buttons[std::uniform_int_distribution<std::size_t>(0, buttons.size() - 1)(m_random)]);
            else if (Chance(0.003))
                Tap("start");
            else if (Chance(0.0005))
                m_console.KeyEvent(Key::Escape, true);
        }
    }

private:
    bool Chance(double probability) { return std::bernoulli_distribution(probability)(m_random); }
    void Tap(const char* button)
    {
        m_console.PressButton(button);
        // Remembered so that the next Act releases this same button, whatever is on the screen by
        // then.
        m_tapped = button;
    }

    Console& m_console;
    std::mt19937_64 m_random;
    std::string m_tapped;
};

TEST(ForeseenIdleFrames, AFrameTheConsoleForesawAsIdleChangesNothing)
{
    const auto directory = std::filesystem::temp_directory_path() / ("pixelora-idle-frames-" + std::to_string(getpid()));
    std::uint64_t idleFrames = 0;
    for (int game = 1; game <= gameCount; ++game) {
        SCOPED_TRACE("game " + std::to_string(game));
        // Emptied for each game, so that nothing saved by the game before can steer this one.
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory);
        ConsoleOptions options;
        options.dataDirectory = directory;
        options.seed = static_cast<std::uint64_t>(game);
        Console console(options);
        if (!GameManager::Instance().IsStartable(static_cast<PlayGameStatus>(game)))
            continue;
        console.RunFrame();
        console.PressButton("start");
        console.RunFrame();
        console.ReleaseButton("start");
        // Steps from the first game to the wanted one: game 4 takes three presses. Press and
        // release each get a frame of their own.
        for (int step = 1; step < game; ++step) {
            console.PressButton("next");
            console.RunFrame();
            console.ReleaseButton("next");
            console.RunFrame();
        }
        // The seed follows from the game number (game 2 gets 15838), so a failing run can be
        // repeated exactly.
        SparsePlayer player(console, static_cast<std::uint64_t>(game) * 7919);
        for (int frame = 0; frame < 4000; ++frame) {
            player.Act();
            // An answer of 1 means the coming frame has work, a larger one that it is foreseen as
            // idle. The question comes after Act, so the player's latest input is part of the
            // answer, and it is put again before each frame.
            const bool idle = console.FramesUntilWork(60) > 1;
            if (!idle) {
                console.RunFrame();
                continue;
            }
            ++idleFrames;
            // Cleared here so that the check below sees only the calls of this one frame.
            CallRecord::Clear();
            const Seen before = SeenOf(console);
            console.RunFrame();
            ASSERT_EQ(SeenOf(console), before) << "frame " << console.GetWorld().Clock().FrameCount();
            ASSERT_TRUE(CallRecord::Take().empty()) << "frame " << console.GetWorld().Clock().FrameCount();
        }
    }
    std::filesystem::remove_all(directory);
    // Menus, pauses and the selection screen were met, or the test saw nothing.
    EXPECT_GT(idleFrames, 10000u);
}

} // namespace
} // namespace pixelora
