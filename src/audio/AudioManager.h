#pragma once

#include "core/Object.h"
#include "core/Singleton.h"
#include "platform/SoundOutput.h"

#include <string>
#include <string_view>

namespace pixelora {

// The console's sounds: every request is a named operation that puts its clip on its channel.
// All of them do nothing while sound is off.
class AudioManager : public Object, public Singleton<AudioManager> {
public:
    AudioManager();

    void Start() override;

    void ClickButton();
    void PlayMove();
    void PlayRotate();
    void PlayBulletEnemy();
    void PlayLand();
    void PlayLineClear();
    void PlayExpolosionPLayer();
    void PlayExpolosionEnemy();
    void PlayWarning();
    void PlayGridUp();
    void GameStart();
    void GameOver();
    void GameWin();
    void PlayHighSpeed();
    void StopHighSpeed();
    void StopWarning();

    void ChangeAudioState();
    bool IsAudioEnabled() const { return audioEnabled; }

    // Clip names, synthesized by the front end.
    std::string landClip { "land" };
    std::string lineClearClip { "lineClear" };
    std::string moveClip { "move" };
    std::string rotateClip { "rotate" };
    std::string warningClip { "warning" };
    std::string gridUpClip { "gridUp" };
    std::string expolosionPlayer { "explosionPlayer" };
    std::string expolosionEnemy { "explosionEnemy" };
    std::string bulletEnemy { "bulletEnemy" };
    std::string buttonClick { "buttonClick" };
    std::string gameStart { "gameStart" };
    std::string gameOver { "gameOver" };
    std::string gameWin { "gameWin" };
    std::string highSpeedClip { "highSpeed" };
    // musicPlayer's own clip, played when the manager starts with sound on.
    std::string musicPlayerClip { "startUp" };

private:
    void Play(SoundChannel channel, const std::string& clip, std::string_view operation);
    void StopChannel(SoundChannel channel, std::string_view operation);
    static SoundOutput& Output();

    bool audioEnabled { false };
};

} // namespace pixelora
