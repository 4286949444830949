#include "DesktopSound.h"

#include "ClipSynth.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace pixelora {
namespace {

// How often SDL's sound threads have been switched to, from the system's count of each thread.
long SoundThreadSwitches()
{
    long switches = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name.rfind("SDLAudio", 0) != 0)
            continue;
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);) {
            if (line.find("ctxt_switches:") != std::string::npos)
                switches += std::stol(line.substr(line.find(':') + 1));
        }
    }
    return switches;
}

// On SDL's dummy device, which plays in real time like a sound card: the device runs only while
// a clip plays, is paused once all have ended, is closed after a while paused, and the next clip
// opens it again.
TEST(DesktopSoundTest, TheDeviceRunsOnlyWhileAClipPlays)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(0), 0);
    {
        DesktopSound sound(200);
        sound.Open();
        ASSERT_TRUE(sound.IsOpen()) << SDL_GetError();
        EXPECT_TRUE(sound.IsPaused());
        sound.PauseWhenSilent();
        EXPECT_TRUE(sound.IsOpen());
        // A clip nobody made plays nothing and leaves the device paused.
        sound.Play(SoundChannel::EffectPlayer1, "no such clip");
        EXPECT_TRUE(sound.IsPaused());

        // A short clip: the device plays it, then pauses.
        sound.Play(SoundChannel::EffectPlayer1, "move");
        EXPECT_FALSE(sound.IsPaused());
        const Uint64 start = SDL_GetTicks64();
        while (!sound.IsPaused() && SDL_GetTicks64() - start < 3000) {
            sound.PauseWhenSilent();
            SDL_Delay(5);
        }
        EXPECT_TRUE(sound.IsPaused());
        EXPECT_TRUE(sound.IsOpen());
        // Paused, SDL's sound thread sleeps instead of writing silence for every 23 ms buffer (once
        // it has finished the buffer it was playing).
        SDL_Delay(60);
        const long switchesBefore = SoundThreadSwitches();
        SDL_Delay(250);
        EXPECT_LE(SoundThreadSwitches() - switchesBefore, 2);

        // A looping clip keeps it running until stopped.
        const std::string loop = [] {
            for (const std::string& name : ClipSynth::ClipNames()) {
                if (ClipSynth::Loops(name))
                    return name;
            }
            return std::string();
        }();
        if (!loop.empty()) {
            sound.Play(SoundChannel::MusicPlayer, loop);
            SDL_Delay(300);
            sound.PauseWhenSilent();
            EXPECT_FALSE(sound.IsPaused());
            sound.Stop(SoundChannel::MusicPlayer);
            sound.PauseWhenSilent();
            EXPECT_TRUE(sound.IsPaused());
        }

        // Paused long enough: closed, and opened again by the next clip.
        SDL_Delay(250);
        sound.PauseWhenSilent();
        EXPECT_FALSE(sound.IsOpen());
        EXPECT_TRUE(sound.IsAvailable());
        sound.Play(SoundChannel::EffectPlayer2, "move");
        EXPECT_TRUE(sound.IsOpen());
        EXPECT_FALSE(sound.IsPaused());
        sound.Close();
        EXPECT_FALSE(sound.IsAvailable());
    }
    SDL_Quit();
    unsetenv("SDL_AUDIODRIVER");
}

} // namespace
} // namespace pixelora
