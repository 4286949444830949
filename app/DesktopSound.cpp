#include "DesktopSound.h"

#include "ClipSynth.h"

#include "platform/Log.h"

#include <SDL.h>

#include <cstring>

namespace pixelora {

namespace {

constexpr int channelCount { 5 };
// About 12 ms at 44.1 kHz: short enough that a move sounds with the move.
constexpr int bufferSamples { 512 };

} // namespace

DesktopSound::~DesktopSound() { Close(); }

void DesktopSound::Close()
{
    if (!m_open)
        return;
    m_open = false;
    Mix_HaltChannel(-1);
    for (auto& [name, clip] : m_clips)
        Mix_FreeChunk(clip.chunk);
    m_clips.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void DesktopSound::Open()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Write(std::string("No audio device, playing silently: ") + SDL_GetError());
        return;
    }
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, bufferSamples, nullptr,
            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE)
        != 0) {
        Log::Write(std::string("No audio device, playing silently: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    Mix_AllocateChannels(channelCount);
    m_open = true;
    if (!MakeClips(rate, format, channels))
        Log::Write(std::string("Some sound clips could not be made: ") + SDL_GetError());
}

bool DesktopSound::MakeClips(int rate, Uint16 format, int channels)
{
    bool allMade = true;
    const ClipSynth synth(rate);
    for (const std::string& name : ClipSynth::ClipNames()) {
        const std::vector<float> mono = synth.Make(name);
        SDL_AudioCVT convert;
        if (mono.empty() || SDL_BuildAudioCVT(&convert, AUDIO_F32SYS, 1, rate, format, static_cast<Uint8>(channels), rate) < 0) {
            allMade = false;
            continue;
        }
        Clip clip;
        clip.loops = ClipSynth::Loops(name);
        const std::size_t bytes = mono.size() * sizeof(float);
        clip.samples.resize(bytes * static_cast<std::size_t>(std::max(1, convert.len_mult)));
        std::memcpy(clip.samples.data(), mono.data(), bytes);
        convert.buf = clip.samples.data();
        convert.len = static_cast<int>(bytes);
        if (convert.needed != 0 && SDL_ConvertAudio(&convert) != 0) {
            allMade = false;
            continue;
        }
        clip.samples.resize(static_cast<std::size_t>(convert.needed != 0 ? convert.len_cvt : convert.len));
        clip.chunk = Mix_QuickLoad_RAW(clip.samples.data(), static_cast<Uint32>(clip.samples.size()));
        if (clip.chunk == nullptr) {
            allMade = false;
            continue;
        }
        // The chunk points into the vector's storage, which a move of the vector keeps.
        m_clips.emplace(name, std::move(clip));
    }
    return allMade;
}

void DesktopSound::Play(SoundChannel channel, std::string_view clipName)
{
    if (!m_open)
        return;
    const auto found = m_clips.find(clipName);
    if (found == m_clips.end())
        return;
    Mix_PlayChannel(static_cast<int>(channel), found->second.chunk, found->second.loops ? -1 : 0);
}

void DesktopSound::Stop(SoundChannel channel)
{
    if (m_open)
        Mix_HaltChannel(static_cast<int>(channel));
}

} // namespace pixelora
