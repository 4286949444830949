/*
 * Passes each input on to the console and, when given a record stream, writes it as a script line
 * too. Frames are only counted as they run, and the count is written before the next event, which
 * keeps each event at its frame. Frames after the last event reach the record only through
 * FlushRecord.
 */
#include "ConsoleDriver.h"

#include "console/Console.h"

namespace pixelora {

ConsoleDriver::ConsoleDriver(Console& console, std::ostream* record)
    : m_console(console)
    , m_record(record)
{
}

const char* ConsoleDriver::ScriptKeyName(Key key)
{
    switch (key) {
    case Key::Left:
        return "left";
    case Key::Right:
        return "right";
    case Key::Up:
        return "up";
    case Key::Down:
        return "down";
    case Key::B:
        return "b";
    case Key::Escape:
        return "escape";
    case Key::Enter:
        return "enter";
    }
    return "escape";
}

void ConsoleDriver::Record(const std::string& line)
{
    if (m_record == nullptr)
        return;
    // Waiting frames go first: three frames and then a press of "a" give "frames 3" followed by
    // "press a".
    FlushRecord();
    *m_record << line << '\n';
    // Flushed line by line, so the record is up to date even if the program stops abruptly.
    m_record->flush();
}

void ConsoleDriver::FlushRecord()
{
    if (m_record == nullptr || m_framesNotRecorded == 0)
        return;
    *m_record << "frames " << m_framesNotRecorded << '\n';
    m_record->flush();
    // Without this reset the same frames would be written again before the next event.
    m_framesNotRecorded = 0;
}

void ConsoleDriver::PressButton(const std::string& button)
{
    m_console.PressButton(button);
    Record("press " + button);
}

void ConsoleDriver::ReleaseButton(const std::string& button)
{
    m_console.ReleaseButton(button);
    Record("release " + button);
}

void ConsoleDriver::KeyEvent(Key key, bool down)
{
    m_console.KeyEvent(key, down);
    Record(std::string(down ? "key down " : "key up ") + ScriptKeyName(key));
}

void ConsoleDriver::Click(const std::string& element)
{
    m_console.Click(element);
    Record("click " + element);
}

void ConsoleDriver::AppPause()
{
    m_console.AppPause();
    Record("app pause");
}

void ConsoleDriver::AppResume()
{
    m_console.AppResume();
    Record("app resume");
}

void ConsoleDriver::AppQuit()
{
    m_console.AppQuit();
    Record("app quit");
}

void ConsoleDriver::RunFrame()
{
    m_console.RunFrame();
    ++m_framesRun;
    ++m_framesNotRecorded;
}

} // namespace pixelora
