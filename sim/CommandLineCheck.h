#pragma once

#include <cstdint>
#include <string>

namespace pixelora {

// The command-line checks pixelora-sim and pixelora share. Each returns an empty text when the
// value is fine, otherwise the message for a usage error.
class CommandLineCheck {
public:
    // A seed is a whole number from 0 to 18446744073709551615, written in decimal digits only.
    static std::string Seed(const std::string& text, std::uint64_t& seed);
    // A frame count from 0 to SimScript::maxFrames.
    static std::string FrameCount(const std::string& text, long long& frames);
    // The data directory is kept between runs, so it must be a directory or be creatable as one:
    // neither it nor any of its parents may be a file.
    static std::string DataDirectory(const std::string& path);
    // A script is read as a file; a directory would read as an empty script.
    static std::string ScriptFile(const std::string& path);
};

} // namespace pixelora
