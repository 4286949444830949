#pragma once

#include "platform/SoundOutput.h"

#include <SDL_mixer.h>

#include <map>
#include <string>
#include <vector>

namespace pixelora {

// The five channels on SDL2_mixer, with the clips synthesized at start-up in the device's own
// format. Without an audio device it stays silent after one log line.
class DesktopSound final : public SoundOutput {
public:
    DesktopSound() = default;
    ~DesktopSound() override;
    DesktopSound(const DesktopSound&) = delete;
    DesktopSound& operator=(const DesktopSound&) = delete;

    void Open();
    // Before SDL stops.
    void Close();

    void Play(SoundChannel channel, std::string_view clip) override;
    void Stop(SoundChannel channel) override;

private:
    struct Clip {
        std::vector<Uint8> samples;
        Mix_Chunk* chunk { nullptr };
        bool loops { false };
    };
    bool MakeClips(int rate, Uint16 format, int channels);

    bool m_open { false };
    std::map<std::string, Clip, std::less<>> m_clips;
};

} // namespace pixelora
