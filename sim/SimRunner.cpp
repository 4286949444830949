/*
 * Plays a script on a console without a window and writes what its dump commands ask for. The
 * script is read once for mistakes, again for click targets if it has clicks, and a last time to
 * run, so its stream must be seekable and is rewound before each further pass. This run's devices
 * go into the shared Platform before the Console is built and are taken out after it is destroyed.
 * Problems are written to the error stream and become the exit status.
 */
#include "SimRunner.h"

#include "CommandLineCheck.h"
#include "CurlHttpClient.h"
#include "HandOverHttpClient.h"
#include "SimScript.h"
#include "console/Console.h"
#include "core/Keyboard.h"
#include "data/DataError.h"
#include "platform/CallRecord.h"
#include "platform/HeadlessVibrator.h"
#include "platform/LoggingLinkOpener.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/ShareSheet.h"
#include "platform/SoundOutput.h"
#include "save/SaveManager.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>

#include <unistd.h>

namespace pixelora {

namespace {

constexpr int exitFailure { 1 };
// Covers bad arguments, malformed script lines and unknown click targets, and is also the status
// after --help. Failures of files, directories or the console give 1 instead.
constexpr int exitUsage { 2 };

// An empty dataDirectory asks for a temporary one, and an empty script means standard input, as
// "-" does.
struct SimArguments {
    std::uint64_t seed { 1 };
    std::string dataDirectory;
    std::string configFile;
    std::vector<std::pair<std::string, std::string>> settings;
    std::string ads { "ready" };
    std::string script;
};

// Returns nothing both on a mistake and after --help, with the text already written to err, so the
// caller only has to choose the status. A repeated option replaces its earlier value, except
// --set, which collects its pairs in order.
std::optional<SimArguments> ParseArguments(const std::vector<std::string>& arguments, std::ostream& err)
{
    SimArguments parsed;
    bool scriptSeen = false;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        // Consumes the next argument by moving the loop's index, whatever that argument looks
        // like: in "--config --ads" the file is "--ads". The reference named argument still points
        // at the option itself after the move, so messages can name it.
        auto value = [&]() -> std::optional<std::string> {
            if (index + 1 >= arguments.size()) {
                err << "pixelora-sim: " << argument << " needs a value\n";
                return std::nullopt;
            }
            return arguments[++index];
        };
        if (argument == "--seed") {
            auto text = value();
            if (!text)
                return std::nullopt;
            if (const std::string problem = CommandLineCheck::Seed(*text, parsed.seed); !problem.empty()) {
                err << "pixelora-sim: " << problem << '\n';
                return std::nullopt;
            }
        } else if (argument == "--data-dir") {
            auto text = value();
            if (!text)
                return std::nullopt;
            if (const std::string problem = CommandLineCheck::DataDirectory(*text); !problem.empty()) {
                err << "pixelora-sim: " << problem << '\n';
                return std::nullopt;
            }
            parsed.dataDirectory = *text;
        } else if (argument == "--config") {
            auto text = value();
            if (!text)
                return std::nullopt;
            parsed.configFile = *text;
        } else if (argument == "--set") {
            auto text = value();
            if (!text)
                return std::nullopt;
            // Splits at the first equals sign: "a=b=c" gives key "a" and value "b=c", and "a="
            // gives an empty value. "=b" is refused because it has no key.
            const auto equals = text->find('=');
            if (equals == std::string::npos || equals == 0) {
                err << "pixelora-sim: --set needs KEY=VALUE, not \"" << *text << "\"\n";
                return std::nullopt;
            }
            parsed.settings.emplace_back(text->substr(0, equals), text->substr(equals + 1));
        } else if (argument == "--ads") {
            auto text = value();
            if (!text)
                return std::nullopt;
            if (*text != "ready" && *text != "none") {
                err << "pixelora-sim: --ads takes ready or none, not \"" << *text << "\"\n";
                return std::nullopt;
            }
            parsed.ads = *text;
        } else if (argument == "--help" || argument == "-h") {
            err << "usage: pixelora-sim [--seed N] [--data-dir DIR] [--config FILE] [--set KEY=VALUE]... "
                   "[--ads ready|none] [SCRIPT]\n";
            return std::nullopt;
        } else if (!scriptSeen && (argument == "-" || !argument.starts_with("--"))) {
            if (const std::string problem = CommandLineCheck::ScriptFile(argument); !problem.empty()) {
                err << "pixelora-sim: " << problem << '\n';
                return std::nullopt;
            }
            parsed.script = argument;
            scriptSeen = true;
        } else {
            err << "pixelora-sim: unknown option " << argument << "\n";
            return std::nullopt;
        }
    }
    return parsed;
}

// A name outside the table gives Escape.
Key KeyOf(const std::string& name)
{
    static const std::array<std::pair<const char*, Key>, 7> keys { { { "left", Key::Left }, { "right", Key::Right },
        { "up", Key::Up }, { "down", Key::Down }, { "b", Key::B }, { "escape", Key::Escape }, { "enter", Key::Enter } } };
    for (const auto& [keyName, key] : keys) {
        if (name == keyName)
            return key;
    }
    return Key::Escape;
}

// A fresh directory that is removed when the run ends.
class TemporaryDirectory {
public:
    TemporaryDirectory()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "pixelora-sim-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so the pattern must be a writable string. On
        // failure the path stays empty, which Main checks before using it.
        if (mkdtemp(pattern.data()) != nullptr)
            m_path = pattern;
    }
    ~TemporaryDirectory()
    {
        // The error code keeps remove_all from throwing out of a destructor when a file cannot be
        // removed.
        std::error_code error;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, error);
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// A saved text may hold anything, so it is written escaped: one value never reads as two
// lines, whichever way a reader splits lines (control characters and the Unicode line breaks).
std::string EscapedValue(const std::string& value)
{
    std::string escaped;
    for (std::size_t index = 0; index < value.size(); ++index) {
        // Where char is signed, bytes from 0x80 up are negative: they would pass the test for
        // control characters and fail the comparisons with 0xC2 and 0xE2.
        const auto character = static_cast<unsigned char>(value[index]);
        if (character == '\n') {
            escaped += "\\n";
        } else if (character == '\r') {
            escaped += "\\r";
        } else if (character == '\t') {
            escaped += "\\t";
        } else if (character == '"' || character == '\\') {
            // The backslash is escaped too, so a saved backslash followed by n reads as \\n and
            // stays distinct from a real line break, written \n.
            escaped += '\\';
            escaped += static_cast<char>(character);
        } else if (character < 0x20 || character == 0x7F) {
            char code[8];
            // Two hexadecimal digits are written for each byte, so the escape character, byte 27,
            // becomes \x1B.
            std::snprintf(code, sizeof code, "\\x%02X", character);
            escaped += code;
        } else if (character == 0xC2 && index + 1 < value.size() && static_cast<unsigned char>(value[index + 1]) == 0x85) {
            // U+0085 is the two bytes C2 85 in UTF-8. The second is skipped here, or it would be
            // copied out alone as broken UTF-8.
            escaped += "\\u0085";
            ++index;
        } else if (character == 0xE2 && index + 2 < value.size() && static_cast<unsigned char>(value[index + 1]) == 0x80
            && (static_cast<unsigned char>(value[index + 2]) == 0xA8 || static_cast<unsigned char>(value[index + 2]) == 0xA9)) {
            escaped += static_cast<unsigned char>(value[index + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
            // U+2028 and U+2029 take three bytes, E2 80 A8 and E2 80 A9. Two are skipped here and
            // the loop steps over the third.
            index += 2;
        } else {
            escaped += static_cast<char>(character);
        }
    }
    return escaped;
}

// Draws a window of the lit cells as text, '#' for lit and '.' for dark, closed by a "--" line.
// Rows in the console count upwards while text runs downwards, so topRow is printed first. Cells
// outside the window are dropped.
void DumpScreen(Console& console, std::ostream& out, int firstColumn, int columns, int topRow, int rows)
{
    std::vector<std::string> lines(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(columns), '.'));
    for (const Vector2 cell : console.LitCells()) {
        const int column = static_cast<int>(cell.x) - firstColumn;
        const int line = topRow - static_cast<int>(cell.y);
        if (column >= 0 && column < columns && line >= 0 && line < rows)
            lines[static_cast<std::size_t>(line)][static_cast<std::size_t>(column)] = '#';
    }
    for (const auto& line : lines)
        out << line << '\n';
    out << "--\n";
}

void Dump(Console& console, const std::string& what, std::ostream& out)
{
    if (what == "screen") {
        // Columns 0 to 10 and rows 19 down to 0.
        DumpScreen(console, out, 0, 11, 19, 20);
    } else if (what == "next") {
        DumpScreen(console, out, 12, 6, 13, 6);
    } else if (what == "ui") {
        for (const auto& line : console.Ui().Dump())
            out << line << '\n';
    } else if (what == "state") {
        for (const auto& line : console.DumpState())
            out << line << '\n';
    } else if (what == "save") {
        for (const auto& [name, value] : SaveManager::DumpFields())
            out << name << '=' << EscapedValue(value) << '\n';
    } else if (what == "sounds") {
        for (const auto& entry : CallRecord::Take())
            out << entry.frame << ' ' << entry.operation << '\n';
    } else if (what == "log") {
        for (const auto& line : Log::TakeLines())
            out << line << '\n';
    }
}

// Whether the stream can be read again from where it stands (a file, a string; not a pipe).
bool Rereadable(std::istream& input)
{
    const std::istream::pos_type here = input.tellg();
    if (here == std::istream::pos_type(-1)) {
        // The failed position query must not leave an error state behind, because SpoolInto reads
        // from this same stream next.
        input.clear();
        return false;
    }
    input.seekg(here);
    return !input.fail();
}

// Copies the stream into a temporary file (removed at once, kept open) and leaves it at its start.
bool SpoolInto(std::istream& input, std::fstream& spool)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "pixelora-sim-script-XXXXXX").string();
    const int descriptor = mkstemp(pattern.data());
    if (descriptor < 0)
        return false;
    // Only the unique file that mkstemp made is needed; the stream opens it again by name, so the
    // descriptor would otherwise leak.
    close(descriptor);
    spool.open(pattern, std::ios::in | std::ios::out | std::ios::trunc | std::ios::binary);
    std::error_code ignored;
    // On POSIX systems an open file outlives its name. The spool stays usable until the stream
    // closes, and nothing is left on disk even if the process is killed.
    std::filesystem::remove(pattern, ignored);
    if (!spool)
        return false;
    spool << input.rdbuf();
    spool.flush();
    // Inserting an empty buffer sets failbit, so without this an empty script would make the seek
    // fail and be refused.
    spool.clear();
    spool.seekg(0);
    return !spool.fail();
}

// Runs the commands as they are read; stops early once the application has quit.
void Run(Console& console, HandOverHttpClient& http, SimScript& script, std::istream& input, std::ostream& out)
{
    // The HTTP client must hear the number of the coming frame before that frame runs, hence the
    // plus one: with a count of 59 it is told 60, the frame at which answers are handed over.
    auto runFrame = [&console, &http] {
        http.BeforeFrame(console.GetWorld().Clock().FrameCount() + 1);
        console.RunFrame();
    };
    // Main has already read the whole script without an error, so the message is not looked at
    // again.
    std::string ignored;
    for (SimCommand command; script.ReadNext(input, command, ignored);) {
        // The game quit itself (the exit menu): the run ends after its save, as with `app quit`.
        if (console.HasQuit())
            return;
        switch (command.kind) {
        case SimCommand::Kind::Frames:
            // The quit test is repeated before each frame, so a long frames command ends as soon
            // as the game quits.
            for (long long frame = 0; frame < command.frames && !console.HasQuit(); ++frame)
                runFrame();
            break;
        case SimCommand::Kind::Press:
            console.PressButton(command.argument);
            break;
        case SimCommand::Kind::Release:
            console.ReleaseButton(command.argument);
            break;
        case SimCommand::Kind::Tap:
            // The button is down for exactly one frame. The release comes after it and is left for
            // a later frame to notice.
            console.PressButton(command.argument);
            runFrame();
            console.ReleaseButton(command.argument);
            break;
        case SimCommand::Kind::Click:
            console.Click(command.argument);
            break;
        case SimCommand::Kind::KeyDown:
            console.KeyEvent(KeyOf(command.argument), true);
            break;
        case SimCommand::Kind::KeyUp:
            console.KeyEvent(KeyOf(command.argument), false);
            break;
        case SimCommand::Kind::AppPause:
            console.AppPause();
            break;
        case SimCommand::Kind::AppResume:
            console.AppResume();
            break;
        case SimCommand::Kind::AppQuit:
            console.AppQuit();
            // Commands after the quit are not carried out, dumps included.
            return;
        case SimCommand::Kind::Dump:
            Dump(console, command.argument, out);
            break;
        }
    }
}

} // namespace

// The steps run from cheap to costly: arguments, script syntax, data directory, then the console.
// A mistake found early leaves no data directory behind and runs no frame.
int SimRunner::Main(const std::vector<std::string>& arguments, std::istream& standardInput, std::ostream& out,
    std::ostream& err)
{
    const auto parsed = ParseArguments(arguments, err);
    if (!parsed)
        return exitUsage;

    // The script is read twice: checked whole before anything runs (a malformed line stops the
    // run before it starts), then read again as it runs, so memory stays flat however long it
    // is. Standard input that cannot be read twice (a pipe) is kept in a temporary file first.
    std::ifstream file;
    std::fstream spool;
    std::istream* input = &standardInput;
    std::string where;
    if (parsed->script.empty() || parsed->script == "-") {
        if (!Rereadable(standardInput)) {
            if (!SpoolInto(standardInput, spool)) {
                err << "pixelora-sim: cannot keep the script from standard input in a temporary file\n";
                return exitFailure;
            }
            input = &spool;
        }
    } else {
        file.open(parsed->script);
        if (!file) {
            err << "pixelora-sim: cannot open " << parsed->script << '\n';
            return exitFailure;
        }
        input = &file;
        where = parsed->script + ": ";
    }
    // Standard input may already stand past its beginning, so rewinding returns to this position
    // and not to zero.
    const std::istream::pos_type start = input->tellg();
    SimScript script;
    std::string error;
    bool clicks = false;
    // Reads to the end or to the first malformed line. It also notes whether any click occurs,
    // which decides if the pass over click targets is needed.
    for (SimCommand command; script.ReadNext(*input, command, error);)
        clicks = clicks || command.kind == SimCommand::Kind::Click;
    if (!error.empty()) {
        err << "pixelora-sim: " << where << error << '\n';
        return exitUsage;
    }
    auto rewind = [&] {
        // The previous pass ended in a failed read at the end of the stream, and seekg does
        // nothing while failbit is set, so the state is cleared first.
        input->clear();
        input->seekg(start);
        script.Rewind();
    };

    // Declared before the console so that it is destroyed after it: the directory is still there
    // for whatever the console writes while it shuts down.
    std::optional<TemporaryDirectory> temporary;
    std::string dataDirectory = parsed->dataDirectory;
    if (dataDirectory.empty()) {
        temporary.emplace();
        dataDirectory = temporary->Path();
        if (dataDirectory.empty()) {
            err << "pixelora-sim: cannot create a temporary data directory\n";
            return exitFailure;
        }
    } else {
        std::error_code error;
        // An existing directory is not an error here, so the data of an earlier run is kept.
        std::filesystem::create_directories(dataDirectory, error);
        if (error) {
            err << "pixelora-sim: cannot create the data directory " << dataDirectory << ": " << error.message() << '\n';
            return exitFailure;
        }
    }

    // The devices live outside the try block, so they outlast the console that reaches them
    // through Platform. The hand-over client keeps a reference to the curl client, so that one
    // must be declared first.
    SilentSoundOutput sound;
    HeadlessVibrator vibrator;
    LoggingLinkOpener links;
    RecordingShareSheet share;
    CurlHttpClient curl;
    HandOverHttpClient http(curl);
    Platform& platform = Platform::Current();
    // Clears whatever an earlier user of the shared object left set before this run's pointers go
    // in.
    platform = Platform {};
    platform.sound = &sound;
    platform.vibrator = &vibrator;
    platform.links = &links;
    platform.share = &share;
    platform.http = &http;
    // Log lines are for `dump log`; the sim's output stays the script's.
    Log::SetSink(nullptr);

    ConsoleOptions options;
    options.dataDirectory = dataDirectory;
    options.seed = parsed->seed;
    options.configFile = parsed->configFile;
    options.settings = parsed->settings;
    // The --ads choice travels as an ordinary setting, placed after the --set pairs.
    options.settings.emplace_back("ads", parsed->ads);

    int status = 0;
    try {
        Console console(options);
        // No early return: the platform must not keep pointers to this run's devices.
        std::optional<SimCommand> unknown;
        // Element names can be looked up only once the console exists, so this check cannot be
        // part of the syntax pass. It still comes before the first command, so a wrong name in the
        // last line stops the run before any frame.
        if (clicks) {
            rewind();
            for (SimCommand command; !unknown && script.ReadNext(*input, command, error);) {
                // The first unknown name ends the loop, so the moved-from command is not used
                // again and the message gives the earliest line.
                if (command.kind == SimCommand::Kind::Click && console.Ui().Find(command.argument) == nullptr)
                    unknown = std::move(command);
            }
        }
        if (unknown) {
            err << "pixelora-sim: line " << unknown->line << ": unknown UI element \"" << unknown->argument << "\"\n";
            status = exitUsage;
        } else {
            rewind();
            Run(console, http, script, *input, out);
        }
    } catch (const DataError& dataError) {
        // The text is printed as it stands, without the program's name in front.
        err << dataError.what() << '\n';
        status = exitFailure;
    } catch (const std::exception& exception) {
        err << "pixelora-sim: " << exception.what() << '\n';
        status = exitFailure;
    }
    out.flush();
    // The console is gone by now, on the exception paths too, so nothing of this run still uses
    // the devices when their pointers are dropped.
    platform = Platform {};
    return status;
}

} // namespace pixelora
