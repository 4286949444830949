#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace pixelora {

// The command line of `pixelora`.
struct AppOptions {
    std::optional<std::uint64_t> seed;
    std::string dataDirectory;
    std::string configFile;
    std::vector<std::pair<std::string, std::string>> settings;
    std::string screenshotFile;
    long long screenshotFrames { -1 };
    std::string script;
    std::string recordFile;
    std::string replayFile;
    int windowWidth { 0 };
    int windowHeight { 0 };
    bool fullscreen { false };
    bool helpRequested { false };
    // A screenshot of the help page over the console.
    bool showHelp { false };

    static const char* Usage();
    // Nothing (after a message on err) when the command line is wrong.
    static std::optional<AppOptions> Parse(const std::vector<std::string>& arguments, std::ostream& err);
};

} // namespace pixelora
