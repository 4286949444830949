#pragma once

#include <string_view>

namespace pixelora {

// The five playback channels of the console.
enum class SoundChannel {
    MusicPlayer,
    EffectPlayer1,
    EffectPlayer2,
    HighSpeed,
    Warning,
};

// Plays named clips on channels; a new clip on a channel cuts off what it was playing.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual void Play(SoundChannel channel, std::string_view clip) = 0;
    virtual void Stop(SoundChannel channel) = 0;
};

// Plays nothing (the sim, the tests, a machine without an audio device).
class SilentSoundOutput final : public SoundOutput {
public:
    void Play(SoundChannel, std::string_view) override { }
    void Stop(SoundChannel) override { }
};

} // namespace pixelora
