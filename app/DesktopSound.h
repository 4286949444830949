#pragma once

#include "platform/SoundOutput.h"

#include <SDL.h>

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace pixelora {

// The five channels mixed on SDL's audio device, with the clips synthesized at the device's rate
// when first played. The device is paused while no channel plays, so no silence is mixed, and SDL's
// sound thread sleeps meanwhile. Without an audio device it stays silent after one log line.
class DesktopSound final : public SoundOutput {
public:
    // A paused device keeps its thread and its connection to the sound server, so after this long
    // paused the device is closed; the next clip opens it again.
    static constexpr Uint64 closeWhenSilentFor { 3000 };

    explicit DesktopSound(Uint64 closeAfterMilliseconds = closeWhenSilentFor)
        : m_closeAfter(closeAfterMilliseconds)
    {
    }
    ~DesktopSound() override;
    DesktopSound(const DesktopSound&) = delete;
    DesktopSound& operator=(const DesktopSound&) = delete;

    void Open();
    // Before SDL stops.
    void Close();

    void Play(SoundChannel channel, std::string_view clip) override;
    void Stop(SoundChannel channel) override;
    // Pauses the device once every channel has ended, and closes it after a while paused (from
    // the frame loop).
    void PauseWhenSilent();

    // The device is open (and maybe paused).
    bool IsOpen() const { return m_device != 0; }
    bool IsPaused() const { return m_paused; }
    // Sound is there to play: the device is open, or closed while silent and opened by the next clip.
    bool IsAvailable() const { return m_available; }

private:
    struct Clip {
        std::vector<Sint16> samples;
        bool loops { false };
    };
    struct Channel {
        const Clip* clip { nullptr };
        std::size_t position { 0 };
    };
    static void Mix(void* self, Uint8* stream, int bytes);
    bool OpenDevice();
    void CloseDevice();
    // SDL's sound thread writes silence for every buffer of a paused device, waking 43 times a
    // second. While paused, this thread holds the device's lock instead, so SDL's thread sleeps
    // on it and takes the next clip the moment it is let go.
    void PauseDevice();
    void ResumeDevice();
    // The clip at the device's rate, made on first use; nullptr for an unknown name.
    const Clip* ClipNamed(std::string_view name);

    Uint64 m_closeAfter;
    bool m_started { false };
    bool m_available { false };
    SDL_AudioDeviceID m_device { 0 };
    int m_rate { 0 };
    bool m_paused { true };
    Uint64 m_pausedAt { 0 };
    std::map<std::string, Clip, std::less<>> m_clips;
    // Shared with the audio thread, under the device's lock.
    std::array<Channel, 5> m_channels {};
};

} // namespace pixelora
