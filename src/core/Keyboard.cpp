/*
 * Turns reported key states into held flags and one-frame down and up edges; BeginFrame clears the
 * edges, so it has to come before a frame's SetKey calls.
 */
#include "core/Keyboard.h"

#include "core/GameClock.h"

namespace pixelora {

bool Keyboard::GameKey(Key key) const { return !m_clock.IsStopped() && GetKey(key); }
bool Keyboard::GameKeyDown(Key key) const { return !m_clock.IsStopped() && GetKeyDown(key); }
bool Keyboard::GameKeyUp(Key key) const { return !m_clock.IsStopped() && GetKeyUp(key); }

void Keyboard::BeginFrame()
{
    m_down.fill(false);
    m_up.fill(false);
}

void Keyboard::SetKey(Key key, bool down)
{
    const std::size_t index = Index(key);
    // A repeated report of the same state makes no second edge.
    if (m_held[index] == down)
        return;
    m_held[index] = down;
    if (down)
        m_down[index] = true;
    else
        m_up[index] = true;
}

void Keyboard::ReleaseAll()
{
    // Going through SetKey gives an up edge to those keys that were held.
    for (std::size_t index = 0; index < keyCount; ++index)
        SetKey(static_cast<Key>(index), false);
}

} // namespace pixelora
