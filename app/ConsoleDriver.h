#pragma once

#include "ConsoleInputSink.h"

#include <cstdint>
#include <ostream>
#include <string>

namespace pixelora {

class Console;

// Drives the console for the window and, when recording, writes every event in the sim's script
// format with the frames between them, so `pixelora-sim FILE` replays the game exactly.
class ConsoleDriver final : public ConsoleInputSink {
public:
    explicit ConsoleDriver(Console& console, std::ostream* record = nullptr);

    void PressButton(const std::string& button) override;
    void ReleaseButton(const std::string& button) override;
    void KeyEvent(Key key, bool down) override;
    void Click(const std::string& element) override;

    void AppPause();
    void AppResume();
    void AppQuit();
    void RunFrame();
    // Writes the frames run since the last event (at the end of a recording).
    void FlushRecord();

    std::uint64_t FramesRun() const { return m_framesRun; }
    static const char* ScriptKeyName(Key key);

private:
    void Record(const std::string& line);

    Console& m_console;
    std::ostream* m_record { nullptr };
    std::uint64_t m_framesRun { 0 };
    std::uint64_t m_framesNotRecorded { 0 };
};

} // namespace pixelora
