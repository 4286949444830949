/*
 * Checks that the sound setting gates AudioManager and that each clip lands on the expected
 * channel. The manager plays into ChannelRecorder, which keeps one clip per channel, so a map
 * lookup shows what is heard at that moment. StartWithSound must come first in a test, since it
 * builds the world and the manager that the other calls use.
 */
#include "audio/AudioManager.h"
#include "core/World.h"
#include "platform/CallRecord.h"
#include "platform/Platform.h"
#include "save/SaveManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace pixelora {
namespace {

// Remembers what each channel plays now.
class ChannelRecorder final : public SoundOutput {
public:
    // Assigning replaces the channel's former clip, so a second clip on one channel cuts off the
    // first.
    void Play(SoundChannel channel, std::string_view clip) override { playing[channel] = std::string(clip); }
    void Stop(SoundChannel channel) override { playing.erase(channel); }
    std::map<SoundChannel, std::string> playing;
};

struct AudioManagerTest : ::testing::Test {
    ChannelRecorder channels;
    std::unique_ptr<World> world;
    AudioManager* audio { nullptr };

    // The setting is written before the world exists, because the start clip is already decided by
    // the end of the first frame.
    void StartWithSound(int enabled)
    {
        SaveManager::ResetToDefaults();
        SaveManager::audioEnabled = enabled;
        Platform::Current().sound = &channels;
        world = std::make_unique<World>();
        audio = world->Create<AudioManager>();
        world->RunFrame();
        CallRecord::Clear();
    }
    void TearDown() override
    {
        // The world goes first, so the output is still installed while its objects are destroyed.
        world.reset();
        Platform::Current().sound = nullptr;
    }
};

TEST_F(AudioManagerTest, WithSoundOffNothingPlaysAndTheClickFollowsSwitchingOn)
{
    StartWithSound(0);
    EXPECT_TRUE(channels.playing.empty()); // no start clip either
    audio->PlayLand();
    audio->GameWin();
    audio->StopWarning();
    EXPECT_TRUE(CallRecord::Take().empty());
    audio->ChangeAudioState();
    EXPECT_EQ(SaveManager::audioEnabled, 1);
    // Clips asked for with sound off are dropped, so the click is heard only if the setting is
    // turned on before the clip is requested.
    EXPECT_EQ(channels.playing[SoundChannel::EffectPlayer2], "buttonClick");
}

TEST_F(AudioManagerTest, SwitchingOffStopsEveryChannel)
{
    StartWithSound(1);
    EXPECT_EQ(channels.playing[SoundChannel::MusicPlayer], "startUp");
    audio->PlayHighSpeed();
    audio->ChangeAudioState();
    EXPECT_TRUE(channels.playing.empty());
    EXPECT_EQ(SaveManager::audioEnabled, 0);
    audio->ChangeAudioState();
    EXPECT_FALSE(channels.playing.contains(SoundChannel::HighSpeed)); // the fast drive is not restarted
}

TEST_F(AudioManagerTest, EffectsShareOrSplitChannels)
{
    StartWithSound(1);
    audio->PlayMove();
    audio->PlayRotate(); // same channel: cuts the move off
    audio->PlayLand(); // another channel: overlaps
    EXPECT_EQ(channels.playing[SoundChannel::EffectPlayer1], "rotate");
    EXPECT_EQ(channels.playing[SoundChannel::EffectPlayer2], "land");
    audio->PlayWarning();
    audio->PlayGridUp();
    EXPECT_EQ(channels.playing[SoundChannel::Warning], "gridUp");
}

} // namespace
} // namespace pixelora
