#pragma once

#include <array>
#include <cstddef>

namespace pixelora {

class GameClock;

enum class Key {
    Left,
    Right,
    Up,
    Down,
    B,
    Escape,
    // Enter, or a controller's start: chooses the highlighted choice of a menu.
    Enter,
};

// Keyboard state per frame. Key changes are queued by the front end and applied at the start
// of a frame, so every reader in that frame sees the same state.
class Keyboard {
public:
    static constexpr std::size_t keyCount { 7 };

    explicit Keyboard(const GameClock& clock)
        : m_clock(clock)
    {
    }

    // Held now.
    bool GetKey(Key key) const { return m_held[Index(key)]; }
    // Went down / up in this frame.
    bool GetKeyDown(Key key) const { return m_down[Index(key)]; }
    bool GetKeyUp(Key key) const { return m_up[Index(key)]; }

    // The reads a game uses to steer: silent while the game clock is stopped, so no key moves
    // anything during a pause.
    bool GameKey(Key key) const;
    bool GameKeyDown(Key key) const;
    bool GameKeyUp(Key key) const;

    // Called by the frame loop when delivering input.
    void BeginFrame();
    void SetKey(Key key, bool down);
    void ReleaseAll();

private:
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

    const GameClock& m_clock;
    std::array<bool, keyCount> m_held {};
    std::array<bool, keyCount> m_down {};
    std::array<bool, keyCount> m_up {};
};

} // namespace pixelora
