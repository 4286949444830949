/*
 * Turns script text into SimCommand values, one line at a time. ReadNext does the reading: it
 * passes each line to ParseLine, skips those that hold no command, and adds up the frames asked
 * for; Parse calls it until it returns false and keeps the results. The line number and frame
 * total live in the object, so a second pass over a script needs Rewind first, and the caller must
 * put the stream back to its start itself. ReadNext returns false both at the end and on a
 * malformed line, and only a filled error tells them apart.
 */
#include "SimScript.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace pixelora {

namespace {

bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Puts a space before each name but the first: while the result is still empty the separator is
// empty too, so "up" and "down" give "up down" with no space at either end.
std::string Join(const std::vector<std::string>& names)
{
    std::string joined;
    for (const auto& name : names)
        joined += (joined.empty() ? "" : " ") + name;
    return joined;
}

} // namespace

// The list is built on the first call and lives until the program ends, so the reference stays
// valid. Its order is the order in which the unknown-button message shows the names.
const std::vector<std::string>& SimScript::ButtonNames()
{
    static const std::vector<std::string> names { "right", "left", "up", "down", "fire", "start", "exit", "level",
        "speed", "next", "prev", "sound", "settings" };
    return names;
}

const std::vector<std::string>& SimScript::KeyNames()
{
    static const std::vector<std::string> names { "left", "right", "up", "down", "b", "escape", "enter" };
    return names;
}

const std::vector<std::string>& SimScript::DumpNames()
{
    static const std::vector<std::string> names { "screen", "next", "ui", "state", "save", "sounds", "log" };
    return names;
}

// ReadNext clears error on each call, so what is left after the loop comes from the last call
// alone. On failure, m_commands still holds the commands before the malformed line.
bool SimScript::Parse(std::istream& input, std::string& error)
{
    m_commands.clear();
    Rewind();
    error.clear();
    SimCommand command;
    while (ReadNext(input, command, error))
        m_commands.push_back(command);
    return error.empty();
}

// Resets the counters only. It does not touch the stream or the commands kept by Parse.
void SimScript::Rewind()
{
    m_line = 0;
    m_totalFrames = 0;
}

// Leaves command unchanged whenever it returns false.
bool SimScript::ReadNext(std::istream& input, SimCommand& command, std::string& error)
{
    error.clear();
    while (std::getline(input, m_text)) {
        ++m_line;
        // No value with an empty error means a blank or comment-only line, which is skipped but
        // still counted, so line numbers match the text. The error has to be tested first to tell
        // the two cases apart.
        auto parsed = ParseLine(m_text, m_line, error);
        if (!error.empty()) {
            error = "line " + std::to_string(m_line) + ": " + error;
            return false;
        }
        if (!parsed)
            continue;
        // The limit holds for the sum as well as for each line: two lines of 600000000000 frames
        // pass one by one, but the second brings the total to 1200000000000 and fails. A total of
        // exactly maxFrames is allowed.
        if (parsed->kind == SimCommand::Kind::Frames) {
            m_totalFrames += parsed->frames;
            if (m_totalFrames > maxFrames) {
                error = "line " + std::to_string(m_line) + ": the script runs more than " + std::to_string(maxFrames)
                    + " frames in all, which could not end in a day";
                return false;
            }
        }
        command = std::move(*parsed);
        return true;
    }
    return false;
}

// Gives a command, or no value with error left alone for a line without words, or no value with
// error filled for a malformed one. It never clears error, so the caller must pass it in empty.
std::optional<SimCommand> SimScript::ParseLine(const std::string& rawText, int line, std::string& error) const
{
    // Words split by hand into short strings that need no allocation: a long random-play script
    // spends most of its reading here. A fifth word is never needed: four say "too many" already.
    struct Words {
        std::array<std::string, 4> word;
        std::size_t count { 0 };
        std::size_t size() const { return count; }
        bool empty() const { return count == 0; }
        const std::string& operator[](std::size_t index) const { return word[index]; }
    } parts;
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    // Without a '#', find gives npos and min picks the line's length. A '#' inside a word also
    // starts the comment, so "press fire#now" reads as "press fire".
    const std::size_t end = std::min(rawText.find('#'), rawText.size());
    for (std::size_t at = 0; at < end && parts.count < parts.word.size();) {
        while (at < end && space(rawText[at]))
            ++at;
        const std::size_t start = at;
        while (at < end && !space(rawText[at]))
            ++at;
        // Trailing spaces leave an empty run at the end of the line, which must not count as a
        // word.
        if (at > start)
            parts.word[parts.count++].assign(rawText, start, at - start);
    }
    if (parts.empty())
        return std::nullopt;
    SimCommand command;
    command.line = line;
    const std::string& verb = parts[0];
    // The count leaves out the verb, so "frames 10" has one argument and two words. It fills error
    // itself, and callers only need to return.
    auto expectArguments = [&](std::size_t count, const char* usage) {
        if (parts.size() != count + 1) {
            error = std::string("expected \"") + usage + "\"";
            return false;
        }
        return true;
    };

    if (verb == "frames" || verb == "seconds") {
        if (!expectArguments(1, verb == "frames" ? "frames N" : "seconds S"))
            return std::nullopt;
        // The common case at once: a plain whole number of frames, well under the limit.
        if (verb == "frames" && parts[1].size() <= 12
            && parts[1].find_first_not_of("0123456789") == std::string::npos) {
            // Twelve digits make at most 999999999999, one below maxFrames, so this path needs no
            // limit check.
            const auto [end, problem] = std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), command.frames);
            if (problem == std::errc() && end == parts[1].data() + parts[1].size()) {
                command.kind = SimCommand::Kind::Frames;
                return command;
            }
        }
        // Read as a double either way, so that an over-long number is "too many" rather than malformed.
        double asked = 0.0;
        try {
            std::size_t used = 0;
            asked = std::stod(parts[1], &used);
            const bool whole = parts[1].find_first_not_of("0123456789", parts[1][0] == '+' ? 1 : 0) == std::string::npos;
            // stod stops at the first character it can't use, so "5x" is caught by the used
            // length. The negated comparison rejects NaN along with negative numbers, and "1.5" or
            // "1e3" is refused for frames but accepted for seconds.
            if (used != parts[1].size() || !(asked >= 0.0) || (verb == "frames" && !whole))
                throw std::invalid_argument("frames");
        } catch (const std::invalid_argument&) {
            error = "\"" + parts[1] + "\" is not a " + (verb == "frames" ? "whole number of frames" : "number of seconds");
            return std::nullopt;
        } catch (const std::out_of_range&) {
            asked = HUGE_VAL;
        }
        // Sixty frames make a second, and a part of a frame counts as a whole one: 0.5 gives 30,
        // while 0.51 gives 30.6 and so 31. The small subtraction keeps a rounding error just above
        // a whole number from adding a frame.
        const double frames = verb == "frames" ? asked : std::ceil(asked * 60.0 - 1e-9);
        // Must come before the conversion below, since casting a double beyond the range of long
        // long is undefined. Infinity also ends here.
        if (!(frames <= static_cast<double>(maxFrames))) {
            error = verb + " " + parts[1] + " is more than " + std::to_string(maxFrames)
                + " frames, which could not end in a day";
            return std::nullopt;
        }
        // Exact for frames: a whole number of at most 13 digits is read without rounding.
        command.frames = verb == "frames" ? std::stoll(parts[1]) : static_cast<long long>(frames);
        command.kind = SimCommand::Kind::Frames;
        return command;
    }
    if (verb == "press" || verb == "release" || verb == "tap") {
        if (!expectArguments(1, (verb + " BUTTON").c_str()))
            return std::nullopt;
        if (!Contains(ButtonNames(), parts[1])) {
            error = "unknown button \"" + parts[1] + "\" (buttons: " + Join(ButtonNames()) + ")";
            return std::nullopt;
        }
        command.kind = verb == "press" ? SimCommand::Kind::Press
            : verb == "release"        ? SimCommand::Kind::Release
                                       : SimCommand::Kind::Tap;
        command.argument = parts[1];
        return command;
    }
    // The name is not checked here, as the parser has no list of elements. It must be a single
    // word.
    if (verb == "click") {
        if (!expectArguments(1, "click NAME"))
            return std::nullopt;
        command.kind = SimCommand::Kind::Click;
        command.argument = parts[1];
        return command;
    }
    if (verb == "key") {
        if (parts.size() != 3 || (parts[1] != "down" && parts[1] != "up")) {
            error = "expected \"key down K\" or \"key up K\"";
            return std::nullopt;
        }
        if (!Contains(KeyNames(), parts[2])) {
            error = "unknown key \"" + parts[2] + "\" (keys: " + Join(KeyNames()) + ")";
            return std::nullopt;
        }
        // Only "down" and "up" get past the test above, so anything but "down" is "up".
        command.kind = parts[1] == "down" ? SimCommand::Kind::KeyDown : SimCommand::Kind::KeyUp;
        command.argument = parts[2];
        return command;
    }
    if (verb == "app") {
        if (!expectArguments(1, "app pause|resume|quit"))
            return std::nullopt;
        if (parts[1] == "pause")
            command.kind = SimCommand::Kind::AppPause;
        else if (parts[1] == "resume")
            command.kind = SimCommand::Kind::AppResume;
        else if (parts[1] == "quit")
            command.kind = SimCommand::Kind::AppQuit;
        else {
            error = "expected \"app pause|resume|quit\"";
            return std::nullopt;
        }
        return command;
    }
    if (verb == "dump") {
        if (!expectArguments(1, "dump WHAT"))
            return std::nullopt;
        if (!Contains(DumpNames(), parts[1])) {
            error = "unknown dump \"" + parts[1] + "\" (dumps: " + Join(DumpNames()) + ")";
            return std::nullopt;
        }
        command.kind = SimCommand::Kind::Dump;
        command.argument = parts[1];
        return command;
    }
    error = "unknown command \"" + verb + "\"";
    return std::nullopt;
}

} // namespace pixelora
