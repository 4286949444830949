#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace pixelora {

// One parsed line of a pixelora-sim script.
struct SimCommand {
    enum class Kind {
        Frames,
        Press,
        Release,
        Tap,
        Click,
        KeyDown,
        KeyUp,
        AppPause,
        AppResume,
        AppQuit,
        Dump,
    };
    Kind kind { Kind::Frames };
    long long frames { 0 };
    // Button, element, key or dump name.
    std::string argument;
    int line { 0 };
};

// A pixelora-sim script: read whole (Parse) or a command at a time (ReadNext), so a run can check
// it all before anything runs and then read it again as it runs, holding one line at a time.
class SimScript {
public:
    // A day of the fastest headless running (some 12 million frames a second on the logo) is
    // fewer frames than this, so a run asked for more could never end in a day.
    static constexpr long long maxFrames { 1'000'000'000'000 };

    // Console button names for press, release and tap.
    static const std::vector<std::string>& ButtonNames();
    static const std::vector<std::string>& KeyNames();
    static const std::vector<std::string>& DumpNames();

    // Parses the script; on the first malformed line returns false with "line N: what is wrong".
    bool Parse(std::istream& input, std::string& error);

    // Reads the script one command at a time, keeping none: the next command into `command`,
    // false at the end or on a malformed line (then with `error` as Parse gives it). The frame
    // total is checked as Parse checks it. Start again with Rewind.
    bool ReadNext(std::istream& input, SimCommand& command, std::string& error);
    void Rewind();

    const std::vector<SimCommand>& Commands() const { return m_commands; }

private:
    std::optional<SimCommand> ParseLine(const std::string& text, int line, std::string& error) const;

    std::vector<SimCommand> m_commands;
    std::string m_text;
    int m_line { 0 };
    long long m_totalFrames { 0 };
};

} // namespace pixelora
