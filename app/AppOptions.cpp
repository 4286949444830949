/*
 * Reads the command line in one pass from left to right, filling an AppOptions as it goes, and
 * checks how the options fit together only after the pass, so they may come in any order. Values
 * with rules of their own go through CommandLineCheck, where an empty string means accepted, or
 * through ParseSize. The first problem ends the parse with a message on err and no result. A
 * repeated single-value option keeps its last value, while --set entries pile up in order.
 */
#include "AppOptions.h"

#include "CommandLineCheck.h"

#include <cstdlib>

namespace pixelora {

namespace {

// The whole text must be digits to its end, so "12a" is refused. On overflow strtoll returns the
// largest long long, which the caller's upper limit then turns away.
std::optional<long long> WholeNumber(const std::string& text)
{
    if (text.empty() || text[0] == '-')
        return std::nullopt;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (*end != '\0')
        return std::nullopt;
    return value;
}

// Splits at the first 'x': "800x600" gives 800 and 600, while "800x600x2" fails because "600x2" is
// not a number. Both halves are checked before either output is written, so a refused size leaves
// width and height as they were. The limit of 16384 also keeps the casts to int lossless.
bool ParseSize(const std::string& text, int& width, int& height)
{
    const auto cross = text.find('x');
    if (cross == std::string::npos)
        return false;
    const auto w = WholeNumber(text.substr(0, cross));
    const auto h = WholeNumber(text.substr(cross + 1));
    if (!w || !h || *w < 90 || *h < 160 || *w > 16384 || *h > 16384)
        return false;
    width = static_cast<int>(*w);
    height = static_cast<int>(*h);
    return true;
}

} // namespace

const char* AppOptions::Usage()
{
    return "usage: pixelora [--seed N] [--data-dir DIR] [--config FILE] [--set KEY=VALUE]... [--record FILE]\n"
           "                [--replay SCRIPT] [--window-size WxH] [--fullscreen]\n"
           "       pixelora --screenshot FILE.png --frames N [--window-size WxH] [--show-help] [options] [SCRIPT]\n";
}

std::optional<AppOptions> AppOptions::Parse(const std::vector<std::string>& arguments, std::ostream& err)
{
    AppOptions options;
    auto fail = [&err](const std::string& message) -> std::optional<AppOptions> {
        err << "pixelora: " << message << '\n';
        return std::nullopt;
    };
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        // Takes the next argument as the value and moves index onto it, so the loop's own step
        // then passes over it. `argument` still refers to the option itself. The value is taken
        // whatever it looks like: "--config --fullscreen" names a file called "--fullscreen".
        auto value = [&]() -> std::optional<std::string> {
            if (index + 1 >= arguments.size()) {
                err << "pixelora: " << argument << " needs a value\n";
                return std::nullopt;
            }
            return arguments[++index];
        };
        if (argument == "--help" || argument == "-h") {
            options.helpRequested = true;
        } else if (argument == "--fullscreen") {
            options.fullscreen = true;
        } else if (argument == "--show-help") {
            options.showHelp = true;
        } else if (argument == "--seed" || argument == "--frames") {
            const auto text = value();
            if (!text)
                return std::nullopt;
            if (argument == "--seed") {
                // Parsed into a local first, because options.seed stays empty unless --seed is
                // given; a seed of 0 is thus distinct from no seed.
                std::uint64_t seed = 0;
                if (const std::string problem = CommandLineCheck::Seed(*text, seed); !problem.empty())
                    return fail(problem);
                options.seed = seed;
            } else if (const std::string problem = CommandLineCheck::FrameCount(*text, options.screenshotFrames);
                       !problem.empty()) {
                return fail(problem);
            }
        } else if (argument == "--data-dir" || argument == "--config" || argument == "--screenshot"
            || argument == "--record" || argument == "--replay" || argument == "--window-size" || argument == "--set") {
            const auto text = value();
            if (!text)
                return std::nullopt;
            if (argument == "--data-dir") {
                if (const std::string problem = CommandLineCheck::DataDirectory(*text); !problem.empty())
                    return fail(problem);
                options.dataDirectory = *text;
            }
            else if (argument == "--config")
                options.configFile = *text;
            else if (argument == "--screenshot")
                options.screenshotFile = *text;
            else if (argument == "--record")
                options.recordFile = *text;
            else if (argument == "--replay") {
                if (const std::string problem = CommandLineCheck::ScriptFile(*text); !problem.empty())
                    return fail(problem);
                options.replayFile = *text;
            }
            else if (argument == "--window-size") {
                if (!ParseSize(*text, options.windowWidth, options.windowHeight))
                    return fail("--window-size needs WIDTHxHEIGHT (at least 90x160), not \"" + *text + "\"");
            } else {
                // Only the first '=' splits: "a=b=c" sets a to "b=c". An empty value ("a=") is
                // accepted, an empty key ("=b") is not.
                const auto equals = text->find('=');
                if (equals == std::string::npos || equals == 0)
                    return fail("--set needs KEY=VALUE, not \"" + *text + "\"");
                options.settings.emplace_back(text->substr(0, equals), text->substr(equals + 1));
            }
        } else if (!argument.starts_with("--") && options.script.empty()) {
            // A bare argument is the script, and only one fits: a second one falls through to the
            // unknown option message.
            if (const std::string problem = CommandLineCheck::ScriptFile(argument); !problem.empty())
                return fail(problem);
            options.script = argument;
        } else {
            return fail("unknown option " + argument);
        }
    }
    // Help skips the combination rules below, so "--help --frames 3" succeeds, but a bad option
    // anywhere on the line has already failed above.
    if (options.helpRequested)
        return options;
    // screenshotFrames starts at -1, so a negative count means --frames was not given; this check
    // and the next make the two options come together or not at all.
    if (!options.screenshotFile.empty() && options.screenshotFrames < 0)
        return fail("--screenshot needs --frames N");
    if (options.screenshotFile.empty() && options.screenshotFrames >= 0)
        return fail("--frames is for --screenshot");
    if (options.screenshotFile.empty() && options.showHelp)
        return fail("--show-help is for --screenshot (H or F1 shows it in the window)");
    if (options.screenshotFile.empty() && !options.script.empty())
        return fail("a script is for --screenshot (pixelora-sim runs scripts headless)");
    if (!options.screenshotFile.empty() && (!options.recordFile.empty() || !options.replayFile.empty()))
        return fail("--record and --replay are for the window, not --screenshot");
    return options;
}

} // namespace pixelora
