#pragma once

#include "SimScript.h"

#include "core/Keyboard.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pixelora {

class ConsoleDriver;

// Plays a pixelora-sim script into the console frame by frame, for a screenshot or to watch a
// recorded game in the window. Dumps and `app quit` are left to the sim.
class ScriptPlayer {
public:
    ScriptPlayer() = default;
    explicit ScriptPlayer(const std::vector<SimCommand>& commands);

    // Issues the events due before the next frame.
    void BeforeFrame(ConsoleDriver& driver);
    bool Ended() const { return m_next >= m_commands.size() && m_framesLeft == 0; }
    // The frames until the first one before which an event is issued (1: the next), at most `limit`.
    std::uint64_t FramesUntilEvent(std::uint64_t limit) const;

    static Key KeyNamed(const std::string& name);

private:
    void Issue(const SimCommand& command, ConsoleDriver& driver) const;

    std::vector<SimCommand> m_commands;
    std::size_t m_next { 0 };
    long long m_framesLeft { 0 };
};

} // namespace pixelora
