#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pixelora {

// The console's clips, made from square waves and noise in the spirit of a handheld's
// beeper: mono samples from -1 to 1 at the device's rate.
class ClipSynth {
public:
    explicit ClipSynth(int sampleRate)
        : m_sampleRate(sampleRate)
    {
    }

    // The clip names the sound manager uses.
    static const std::vector<std::string>& ClipNames();
    // Clips that loop until stopped.
    static bool Loops(std::string_view clip);
    // Empty for an unknown name.
    std::vector<float> Make(std::string_view clip) const;

private:
    struct Note {
        float frequency;
        float seconds;
    };

    void Square(std::vector<float>& out, float fromHz, float toHz, float seconds, float volume, float decay) const;
    void Noise(std::vector<float>& out, float seconds, float volume, float smoothing, float decay) const;
    void Silence(std::vector<float>& out, float seconds) const;
    void Melody(std::vector<float>& out, const std::vector<Note>& notes, float volume) const;
    void Hum(std::vector<float>& out) const;

    int m_sampleRate;
};

} // namespace pixelora
