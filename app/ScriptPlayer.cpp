/*
 * Turns a list of script commands into calls on the console driver, spread over frames. The
 * constructor splits taps into simpler steps, then BeforeFrame, called once ahead of each frame,
 * walks the list with a cursor and a count of frames still to wait. FramesUntilEvent reads the
 * same two values without moving them.
 */
#include "ScriptPlayer.h"

#include "ConsoleDriver.h"

#include <algorithm>

namespace pixelora {

ScriptPlayer::ScriptPlayer(const std::vector<SimCommand>& commands)
{
    // A tap is a press, one frame, a release.
    for (const SimCommand& command : commands) {
        if (command.kind != SimCommand::Kind::Tap) {
            m_commands.push_back(command);
            continue;
        }
        // All three steps are copies of the tap, so press and release carry the same argument.
        SimCommand press = command;
        press.kind = SimCommand::Kind::Press;
        SimCommand frame = command;
        frame.kind = SimCommand::Kind::Frames;
        frame.frames = 1;
        SimCommand release = command;
        release.kind = SimCommand::Kind::Release;
        m_commands.insert(m_commands.end(), { press, frame, release });
    }
}

Key ScriptPlayer::KeyNamed(const std::string& name)
{
    for (const Key key : { Key::Left, Key::Right, Key::Up, Key::Down, Key::B, Key::Escape, Key::Enter }) {
        if (name == ConsoleDriver::ScriptKeyName(key))
            return key;
    }
    // An unknown name is not reported: it acts as Escape.
    return Key::Escape;
}

void ScriptPlayer::BeforeFrame(ConsoleDriver& driver)
{
    // Commands run back to back until a wait is met. With press, frames 1, release, the first call
    // presses and uses up the wait, and the second releases.
    while (m_framesLeft == 0 && m_next < m_commands.size()) {
        const SimCommand& command = m_commands[m_next++];
        if (command.kind == SimCommand::Kind::Frames)
            m_framesLeft = command.frames;
        else
            Issue(command, driver);
    }
    if (m_framesLeft > 0)
        --m_framesLeft;
}

std::uint64_t ScriptPlayer::FramesUntilEvent(std::uint64_t limit) const
{
    // Only "frames" commands are left: no event any more.
    bool eventLeft = false;
    for (std::size_t index = m_next; index < m_commands.size() && !eventLeft; ++index)
        eventLeft = m_commands[index].kind != SimCommand::Kind::Frames;
    if (!eventLeft)
        return limit;
    // The frames still to wait run first; the next command goes before the frame after them.
    const auto waiting = static_cast<std::uint64_t>(m_framesLeft) + 1;
    // With 2 frames left the answer is 3, or `limit` if that is smaller, but at least 1. A wait
    // that comes next in the list is not added, so the answer can be early.
    return std::max<std::uint64_t>(1, std::min(limit, waiting));
}

void ScriptPlayer::Issue(const SimCommand& command, ConsoleDriver& driver) const
{
    switch (command.kind) {
    case SimCommand::Kind::Press:
        driver.PressButton(command.argument);
        break;
    case SimCommand::Kind::Release:
        driver.ReleaseButton(command.argument);
        break;
    case SimCommand::Kind::Click:
        driver.Click(command.argument);
        break;
    case SimCommand::Kind::KeyDown:
    case SimCommand::Kind::KeyUp:
        driver.KeyEvent(KeyNamed(command.argument), command.kind == SimCommand::Kind::KeyDown);
        break;
    case SimCommand::Kind::AppPause:
        driver.AppPause();
        break;
    case SimCommand::Kind::AppResume:
        driver.AppResume();
        break;
    // BeforeFrame consumes Frames itself and the constructor has split every Tap, so neither
    // arrives here.
    case SimCommand::Kind::Frames:
    case SimCommand::Kind::Tap:
    case SimCommand::Kind::AppQuit:
    case SimCommand::Kind::Dump:
        break;
    }
}

} // namespace pixelora
