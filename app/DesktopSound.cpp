#include "DesktopSound.h"

#include "ClipSynth.h"
#include "QuietStandardError.h"

#include "platform/Log.h"
#ifdef __EMSCRIPTEN__
#include "WebPage.h"
#endif

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace pixelora {

namespace {

// About 23 ms at 44.1 kHz: still heard with the move (a frame and a half), and SDL's sound thread
// wakes half as often as with 512 (it wakes for every buffer while the device is open).
constexpr int bufferSamples { 1024 };

} // namespace

DesktopSound::~DesktopSound() { Close(); }

void DesktopSound::Close()
{
    CloseDevice();
    m_available = false;
    m_clips.clear();
    if (m_started)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_started = false;
}

void DesktopSound::Open()
{
    // Without a device the sound libraries print their whole search; the log says it in one line.
    std::optional<QuietStandardError> quiet;
    quiet.emplace();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        quiet.reset();
        Log::Write(std::string("No audio device, playing silently: ") + SDL_GetError());
        return;
    }
    m_started = true;
    const bool opened = OpenDevice();
    quiet.reset();
    if (!opened) {
        Log::Write(std::string("No audio device, playing silently: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_started = false;
        return;
    }
    m_available = true;
}

bool DesktopSound::OpenDevice()
{
    SDL_AudioSpec wanted {};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = bufferSamples;
    wanted.callback = &DesktopSound::Mix;
    wanted.userdata = this;
    SDL_AudioSpec obtained {};
    // Signed 16-bit stereo always (SDL converts for the device); the device's own rate.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (m_device == 0)
        return false;
    // A device opens paused; the first clip starts it.
    PauseDevice();
    if (obtained.freq != m_rate) {
        // No channel plays (the device was closed): the clips of the old rate can go.
        m_rate = obtained.freq;
        m_clips.clear();
    }
    return true;
}

void DesktopSound::CloseDevice()
{
    if (m_device == 0)
        return;
    // SDL waits for its sound thread to end, which must not be waiting for the lock.
#ifndef __EMSCRIPTEN__
    if (m_paused)
        SDL_UnlockAudioDevice(m_device);
#endif
    SDL_CloseAudioDevice(m_device);
    m_device = 0;
    m_paused = true;
    m_channels = {};
}

void DesktopSound::PauseDevice()
{
    m_paused = true;
    m_pausedAt = SDL_GetTicks64();
    SDL_PauseAudioDevice(m_device, 1);
    // (A page has no sound thread to hold.)
#ifndef __EMSCRIPTEN__
    SDL_LockAudioDevice(m_device);
#endif
}

void DesktopSound::ResumeDevice()
{
    m_paused = false;
    SDL_PauseAudioDevice(m_device, 0);
#ifdef __EMSCRIPTEN__
    WebPage::SuspendSound(false);
#else
    SDL_UnlockAudioDevice(m_device);
#endif
}

const DesktopSound::Clip* DesktopSound::ClipNamed(std::string_view name)
{
    if (const auto found = m_clips.find(name); found != m_clips.end())
        return found->second.samples.empty() ? nullptr : &found->second;
    // Made when first played: most sessions play a few of the clips, and making them all held up
    // the start. A clip's samples never move once made (the audio thread reads them).
    const std::vector<float> mono = ClipSynth(m_rate).Make(name);
    Clip clip;
    clip.loops = ClipSynth::Loops(name);
    clip.samples.reserve(mono.size());
    for (const float sample : mono)
        clip.samples.push_back(static_cast<Sint16>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f)));
    const Clip& made = m_clips.emplace(std::string(name), std::move(clip)).first->second;
    return made.samples.empty() ? nullptr : &made;
}

void DesktopSound::Mix(void* self, Uint8* stream, int bytes)
{
    auto& sound = *static_cast<DesktopSound*>(self);
    auto* out = reinterpret_cast<Sint16*>(stream);
    const std::size_t frames = static_cast<std::size_t>(bytes) / (2 * sizeof(Sint16));
    std::memset(stream, 0, static_cast<std::size_t>(bytes));
    for (Channel& channel : sound.m_channels) {
        if (channel.clip == nullptr || channel.clip->samples.empty())
            continue;
        const std::vector<Sint16>& samples = channel.clip->samples;
        for (std::size_t frame = 0; frame < frames; ++frame) {
            if (channel.position >= samples.size()) {
                if (!channel.clip->loops) {
                    channel.clip = nullptr;
                    break;
                }
                channel.position = 0;
            }
            const int sample = samples[channel.position++];
            for (int side = 0; side < 2; ++side) {
                Sint16& mixed = out[frame * 2 + static_cast<std::size_t>(side)];
                mixed = static_cast<Sint16>(std::clamp(mixed + sample, -32768, 32767));
            }
        }
    }
}

void DesktopSound::Play(SoundChannel channel, std::string_view clipName)
{
    const auto index = static_cast<std::size_t>(channel);
    if (!m_available || index >= m_channels.size())
        return;
    if (m_device == 0 && !OpenDevice()) {
        Log::Write(std::string("The audio device is gone, playing silently: ") + SDL_GetError());
        m_available = false;
        return;
    }
    const Clip* clip = ClipNamed(clipName);
    if (clip == nullptr)
        return;
    SDL_LockAudioDevice(m_device);
    m_channels[index] = { clip, 0 };
    SDL_UnlockAudioDevice(m_device);
    if (m_paused)
        ResumeDevice();
}

void DesktopSound::Stop(SoundChannel channel)
{
    const auto index = static_cast<std::size_t>(channel);
    if (m_device == 0 || index >= m_channels.size())
        return;
    SDL_LockAudioDevice(m_device);
    m_channels[index] = {};
    SDL_UnlockAudioDevice(m_device);
}

void DesktopSound::PauseWhenSilent()
{
    if (m_device == 0)
        return;
    if (m_paused) {
#ifndef __EMSCRIPTEN__
        // (A browser opens sound only from a touch: there it stays open.)
        if (SDL_GetTicks64() - m_pausedAt >= m_closeAfter)
            CloseDevice();
#endif
        return;
    }
    SDL_LockAudioDevice(m_device);
    const bool silent = std::all_of(m_channels.begin(), m_channels.end(), [](const Channel& c) { return c.clip == nullptr; });
    SDL_UnlockAudioDevice(m_device);
    if (silent) {
        PauseDevice();
#ifdef __EMSCRIPTEN__
        // A paused device still has the page process silence; a suspended page sound does not.
        WebPage::SuspendSound(true);
#endif
    }
}

} // namespace pixelora
