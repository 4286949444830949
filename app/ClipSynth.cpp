/*
 * Builds each named sound as mono float samples. Make picks a recipe by name and calls the
 * generators below, each of which appends to the same vector, so the order of calls is the order
 * in time. The only state is the sample rate, and the noise restarts from a fixed seed, so a name
 * gives the same samples on each call.
 */
#include "ClipSynth.h"

#include <cmath>
#include <cstdint>

namespace pixelora {

namespace {

// Pitches in hertz, tuned to A4 at 440; an octave up doubles the figure, so A5 is 880.
constexpr float C4 = 261.63f, E4 = 329.63f, G4 = 392.00f, A4 = 440.00f, C5 = 523.25f, D5 = 587.33f,
                E5 = 659.25f, G5 = 783.99f, A5 = 880.00f, C6 = 1046.50f, G3 = 196.00f;

} // namespace

// Built on the first call and kept for the program's life, so the reference stays valid. A name
// added here also needs a branch in Make, or its clip is empty.
const std::vector<std::string>& ClipSynth::ClipNames()
{
    static const std::vector<std::string> names { "land", "lineClear", "move", "rotate", "warning", "gridUp",
        "explosionPlayer", "explosionEnemy", "bulletEnemy", "buttonClick", "gameStart", "gameOver", "gameWin",
        "highSpeed", "startUp" };
    return names;
}

// This clip comes from Hum, whose end is made to meet its start.
bool ClipSynth::Loops(std::string_view clip) { return clip == "highSpeed"; }

// A square wave gliding evenly from fromHz to toHz. Phase is summed sample by sample, so the glide
// has no jumps: at 48000 samples a second, 1200 Hz adds 0.025 each time, a period of 40 samples.
void ClipSynth::Square(std::vector<float>& out, float fromHz, float toHz, float seconds, float volume, float decay) const
{
    const int count = static_cast<int>(seconds * static_cast<float>(m_sampleRate));
    double phase = 0.0;
    for (int index = 0; index < count; ++index) {
        // A clip of one sample would divide by zero, so its progress is 0.
        const float progress = count > 1 ? static_cast<float>(index) / static_cast<float>(count - 1) : 0.0f;
        const float frequency = fromHz + (toHz - fromHz) * progress;
        phase += frequency / static_cast<double>(m_sampleRate);
        phase -= std::floor(phase);
        // Decay follows progress, not seconds, so a decay of 3 falls to about 0.05 at the end
        // whatever the length. The last 64 samples also ramp down to 1/64, so the tone does not
        // stop with a click.
        const float envelope = std::exp(-decay * progress) * std::min(1.0f, static_cast<float>(count - index) / 64.0f);
        out.push_back((phase < 0.5 ? volume : -volume) * envelope);
    }
}

void ClipSynth::Noise(std::vector<float>& out, float seconds, float volume, float smoothing, float decay) const
{
    const int count = static_cast<int>(seconds * static_cast<float>(m_sampleRate));
    // A fixed little generator: the clips are the same at every start.
    std::uint32_t state = 0x2545F491u;
    float held = 0.0f;
    for (int index = 0; index < count; ++index) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the full 32-bit range onto -1 to 1, with 2147483648 landing on 0.
        const float white = static_cast<float>(state) / 2147483648.0f - 1.0f;
        // A simple low-pass: held moves part of the way to each new value. With smoothing 0.15, a
        // steady 1 gives 0.15, then 0.2775. Lower values sound duller, as in the longer of the two
        // explosions.
        held += (white - held) * smoothing;
        const float progress = static_cast<float>(index) / static_cast<float>(count);
        out.push_back(held * volume * std::exp(-decay * progress));
    }
}

void ClipSynth::Silence(std::vector<float>& out, float seconds) const
{
    out.insert(out.end(), static_cast<std::size_t>(seconds * static_cast<float>(m_sampleRate)), 0.0f);
}

void ClipSynth::Melody(std::vector<float>& out, const std::vector<Note>& notes, float volume) const
{
    for (const Note& note : notes) {
        if (note.frequency <= 0.0f) {
            Silence(out, note.seconds);
            continue;
        }
        // Sounding for 85% of the time and resting for the remainder keeps repeated notes apart:
        // 0.12 s is 0.102 s of tone and 0.018 s of silence. A frequency of 0 is a rest.
        Square(out, note.frequency, note.frequency, note.seconds * 0.85f, volume, 1.5f);
        Silence(out, note.seconds * 0.15f);
    }
}

void ClipSynth::Hum(std::vector<float>& out) const
{
    // A whole number of periods of both tones, so the loop joins without a click.
    const float base = 90.0f;
    // The period is cut to whole samples before multiplying: at 44100 it is 490 samples, so 45
    // periods make 22050, half a second.
    const int count = static_cast<int>(static_cast<float>(m_sampleRate) / base) * 45;
    for (int index = 0; index < count; ++index) {
        // Counts periods of the low tone from 0 up to, but not including, 45. The high tone runs
        // twice as fast and completes 90, so both are back at their start when the clip repeats.
        const double t = static_cast<double>(index) / static_cast<double>(count) * 45.0;
        const double low = std::fmod(t, 1.0) < 0.5 ? 1.0 : -1.0;
        const double high = std::fmod(t * 2.0, 1.0) < 0.5 ? 1.0 : -1.0;
        out.push_back(static_cast<float>(0.12 * low + 0.06 * high));
    }
}

std::vector<float> ClipSynth::Make(std::string_view clip) const
{
    std::vector<float> out;
    if (clip == "buttonClick") {
        Square(out, 1500.0f, 1400.0f, 0.02f, 0.25f, 3.0f);
    } else if (clip == "move") {
        Square(out, 800.0f, 800.0f, 0.025f, 0.2f, 2.0f);
    } else if (clip == "rotate") {
        Square(out, 600.0f, 1200.0f, 0.04f, 0.2f, 1.0f);
    } else if (clip == "land") {
        Square(out, 220.0f, 110.0f, 0.07f, 0.3f, 2.5f);
    } else if (clip == "lineClear") {
        Melody(out, { { A5, 0.05f }, { C6, 0.05f }, { A5, 0.05f }, { C6, 0.08f } }, 0.22f);
    } else if (clip == "explosionPlayer") {
        Noise(out, 0.6f, 0.7f, 0.15f, 4.0f);
    } else if (clip == "explosionEnemy") {
        Noise(out, 0.25f, 0.6f, 0.45f, 5.0f);
    } else if (clip == "bulletEnemy") {
        Square(out, 1400.0f, 500.0f, 0.06f, 0.2f, 1.5f);
    } else if (clip == "warning") {
        Square(out, 1000.0f, 1000.0f, 0.08f, 0.2f, 0.3f);
        Silence(out, 0.06f);
        Square(out, 1000.0f, 1000.0f, 0.08f, 0.2f, 0.3f);
    } else if (clip == "gridUp") {
        Square(out, 200.0f, 600.0f, 0.15f, 0.25f, 0.5f);
    } else if (clip == "gameStart") {
        Melody(out, { { C5, 0.1f }, { E5, 0.1f }, { G5, 0.1f }, { C6, 0.25f } }, 0.22f);
    } else if (clip == "gameOver") {
        Melody(out, { { G4, 0.18f }, { E4, 0.18f }, { C4, 0.18f }, { G3, 0.45f } }, 0.25f);
    } else if (clip == "gameWin") {
        Melody(out, { { C5, 0.08f }, { E5, 0.08f }, { G5, 0.08f }, { E5, 0.08f }, { G5, 0.08f }, { C6, 0.3f } },
            0.22f);
    } else if (clip == "highSpeed") {
        Hum(out);
    } else if (clip == "startUp") {
        // The zero-frequency entry is the pause between the two phrases.
        Melody(out,
            { { E5, 0.12f }, { D5, 0.12f }, { C5, 0.12f }, { D5, 0.12f }, { E5, 0.12f }, { E5, 0.12f }, { E5, 0.24f },
                { 0.0f, 0.06f }, { A4, 0.12f }, { C5, 0.12f }, { G5, 0.3f } },
            0.18f);
    }
    return out;
}

} // namespace pixelora
