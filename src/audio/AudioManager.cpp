/*
 * Turns named sound requests into calls on the platform's sound output. The named operations go
 * through Play or StopChannel, which drop the request while sound is off and otherwise forward it
 * and add the operation's name to CallRecord. The audioEnabled member decides this; it begins
 * false, Start sets it from the saved setting, and ChangeAudioState changes both together.
 */
#include "audio/AudioManager.h"

#include "platform/CallRecord.h"
#include "platform/Platform.h"
#include "save/SaveManager.h"

namespace pixelora {

AudioManager::AudioManager()
    : Object("AudioManager")
{
    EnableUpdate();
}

// Asks Platform on each call instead of keeping the pointer, so a changed output is used at once.
// With no output set, the silent one takes the calls and callers need no null test.
SoundOutput& AudioManager::Output()
{
    static SilentSoundOutput silent;
    SoundOutput* output = Platform::Current().sound;
    return output != nullptr ? *output : silent;
}

void AudioManager::Start()
{
    // Only the first frame's work: no per-frame handler after it.
    DisableUpdate();
    // Only a saved value of exactly 1 turns sound on. The flag must be set before Play, which
    // tests it.
    audioEnabled = SaveManager::audioEnabled == 1;
    if (audioEnabled && !musicPlayerClip.empty())
        Play(SoundChannel::MusicPlayer, musicPlayerClip, "StartUp");
}

void AudioManager::Play(SoundChannel channel, const std::string& clip, std::string_view operation)
{
    if (!audioEnabled)
        return;
    Output().Play(channel, clip);
    CallRecord::Add(std::string(operation));
}

void AudioManager::StopChannel(SoundChannel channel, std::string_view operation)
{
    if (!audioEnabled)
        return;
    Output().Stop(channel);
    CallRecord::Add(std::string(operation));
}

void AudioManager::ClickButton() { Play(SoundChannel::EffectPlayer2, buttonClick, "ClickButton"); }
void AudioManager::PlayMove() { Play(SoundChannel::EffectPlayer1, moveClip, "PlayMove"); }
void AudioManager::PlayRotate() { Play(SoundChannel::EffectPlayer1, rotateClip, "PlayRotate"); }
void AudioManager::PlayBulletEnemy() { Play(SoundChannel::EffectPlayer1, bulletEnemy, "PlayBulletEnemy"); }
void AudioManager::PlayLand() { Play(SoundChannel::EffectPlayer2, landClip, "PlayLand"); }
void AudioManager::PlayLineClear() { Play(SoundChannel::EffectPlayer2, lineClearClip, "PlayLineClear"); }
void AudioManager::PlayExpolosionPLayer() { Play(SoundChannel::EffectPlayer2, expolosionPlayer, "PlayExpolosionPLayer"); }
void AudioManager::PlayExpolosionEnemy() { Play(SoundChannel::EffectPlayer2, expolosionEnemy, "PlayExpolosionEnemy"); }
void AudioManager::PlayWarning() { Play(SoundChannel::Warning, warningClip, "PlayWarning"); }
void AudioManager::PlayGridUp() { Play(SoundChannel::Warning, gridUpClip, "PlayGridUp"); }
void AudioManager::GameStart() { Play(SoundChannel::MusicPlayer, gameStart, "GameStart"); }
void AudioManager::GameOver() { Play(SoundChannel::MusicPlayer, gameOver, "GameOver"); }
void AudioManager::GameWin() { Play(SoundChannel::MusicPlayer, gameWin, "GameWin"); }
void AudioManager::PlayHighSpeed() { Play(SoundChannel::HighSpeed, highSpeedClip, "PlayHighSpeed"); }
void AudioManager::StopHighSpeed() { StopChannel(SoundChannel::HighSpeed, "StopHighSpeed"); }
// Stops the whole channel, which PlayGridUp uses as well as PlayWarning.
void AudioManager::StopWarning() { StopChannel(SoundChannel::Warning, "StopWarning"); }

void AudioManager::ChangeAudioState()
{
    if (audioEnabled) {
        audioEnabled = false;
        SaveManager::audioEnabled = 0;
        // Calls the output directly because audioEnabled is already false, and StopChannel would
        // return without stopping anything.
        for (SoundChannel channel : { SoundChannel::MusicPlayer, SoundChannel::EffectPlayer1, SoundChannel::EffectPlayer2,
                 SoundChannel::HighSpeed, SoundChannel::Warning })
            Output().Stop(channel);
        CallRecord::Add("ChangeAudioState 0");
        return;
    }
    audioEnabled = true;
    SaveManager::audioEnabled = 1;
    CallRecord::Add("ChangeAudioState 1");
    // Comes after the flag is set, or Play would drop it. Turning sound on is therefore confirmed
    // by a click, and turning it off is silent.
    ClickButton();
}

} // namespace pixelora
