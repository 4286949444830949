#pragma once

#include <cstdint>

namespace pixelora {

// The scaled game time. Every frame lasts exactly frameDuration of real time; the game time
// advances by frameDuration x timeScale (scale 1 running, 0 paused).
class GameClock {
public:
    static constexpr double frameDuration { 1.0 / 60.0 };

    float TimeScale() const { return m_timeScale; }
    void SetTimeScale(float scale) { m_timeScale = scale; }
    bool IsStopped() const { return m_timeScale == 0.0f; }

    // Seconds of game time since the start.
    double Time() const { return m_scaledFrames * frameDuration; }
    // The scaled duration of the current frame (0 while paused).
    float DeltaTime() const { return static_cast<float>(frameDuration * m_timeScale); }
    float UnscaledDeltaTime() const { return static_cast<float>(frameDuration); }
    // Frames run so far, counting the current one.
    std::uint64_t FrameCount() const { return m_frameCount; }

    // Time() of the frames to come at the present scale, one after the other, added up as the
    // frames themselves add it (so the end of a wait is foreseen to the bit).
    class Ahead {
    public:
        explicit Ahead(const GameClock& clock)
            : m_scaled(clock.m_scaledFrames)
            , m_scale(clock.m_timeScale)
        {
        }
        double NextFrameTime()
        {
            m_scaled += m_scale;
            return m_scaled * frameDuration;
        }

    private:
        double m_scaled;
        float m_scale;
    };

    void BeginFrame()
    {
        ++m_frameCount;
        m_frameScale = m_timeScale;
        m_scaledFrames += m_timeScale;
    }
    // After the frame's input: a pause or a resume delivered there takes this very frame, so the
    // time, the delta and the stopped flag agree for the rest of it.
    void SettleFrame()
    {
        m_scaledFrames += m_timeScale - m_frameScale;
        m_frameScale = m_timeScale;
    }

private:
    float m_timeScale { 1.0f };
    // The scale this frame's advance was made with.
    float m_frameScale { 1.0f };
    // Counted in frames so that whole waits (0.5 s = 30 frames) come out exact.
    double m_scaledFrames { 0.0 };
    std::uint64_t m_frameCount { 0 };
};

} // namespace pixelora
