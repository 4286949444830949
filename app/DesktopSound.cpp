#include "DesktopSound.h"

#include "ClipSynth.h"

#include "platform/Log.h"
#ifdef __EMSCRIPTEN__
#include "WebPage.h"
#endif

#include <algorithm>
#include <cmath>
#include <cstring>

namespace pixelora {

namespace {

// About 12 ms at 44.1 kHz: short enough that a move sounds with the move.
constexpr int bufferSamples { 512 };

} // namespace

DesktopSound::~DesktopSound() { Close(); }

void DesktopSound::Close()
{
    if (m_device == 0)
        return;
    SDL_CloseAudioDevice(m_device);
    m_device = 0;
    m_paused = true;
    m_channels = {};
    m_clips.clear();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void DesktopSound::Open()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Write(std::string("No audio device, playing silently: ") + SDL_GetError());
        return;
    }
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
    if (m_device == 0) {
        Log::Write(std::string("No audio device, playing silently: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // A device opens paused; the first clip starts it.
    m_paused = true;
    MakeClips(obtained.freq);
}

void DesktopSound::MakeClips(int rate)
{
    const ClipSynth synth(rate);
    for (const std::string& name : ClipSynth::ClipNames()) {
        const std::vector<float> mono = synth.Make(name);
        if (mono.empty())
            continue;
        Clip clip;
        clip.loops = ClipSynth::Loops(name);
        clip.samples.reserve(mono.size());
        for (const float sample : mono)
            clip.samples.push_back(static_cast<Sint16>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f)));
        m_clips.emplace(name, std::move(clip));
    }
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
    if (m_device == 0 || index >= m_channels.size())
        return;
    const auto found = m_clips.find(clipName);
    if (found == m_clips.end())
        return;
    SDL_LockAudioDevice(m_device);
    m_channels[index] = { &found->second, 0 };
    SDL_UnlockAudioDevice(m_device);
    if (m_paused) {
        m_paused = false;
        SDL_PauseAudioDevice(m_device, 0);
#ifdef __EMSCRIPTEN__
        WebPage::SuspendSound(false);
#endif
    }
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
    if (m_device == 0 || m_paused)
        return;
    SDL_LockAudioDevice(m_device);
    const bool silent = std::all_of(m_channels.begin(), m_channels.end(), [](const Channel& c) { return c.clip == nullptr; });
    SDL_UnlockAudioDevice(m_device);
    if (silent) {
        m_paused = true;
        SDL_PauseAudioDevice(m_device, 1);
#ifdef __EMSCRIPTEN__
        // A paused device still has the page process silence; a suspended page sound does not.
        WebPage::SuspendSound(true);
#endif
    }
}

} // namespace pixelora
