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

// Reads a whole script before anything runs, so a malformed line stops the run before it starts.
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

    const std::vector<SimCommand>& Commands() const { return m_commands; }

private:
    std::optional<SimCommand> ParseLine(const std::string& text, int line, std::string& error) const;

    std::vector<SimCommand> m_commands;
};

} // namespace pixelora
