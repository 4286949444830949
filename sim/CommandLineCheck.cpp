/*
 * Vets option texts before a run starts, parsing numbers strictly and looking paths up on disk.
 * Parsed numbers go out through the reference parameters only once every test has passed, so a
 * refused text leaves the caller's value untouched. The path checks create and open nothing.
 */
#include "CommandLineCheck.h"

#include "SimScript.h"

#include <charconv>
#include <filesystem>
#include <system_error>

namespace pixelora {

namespace {

bool AllDigits(const std::string& text)
{
    if (text.empty())
        return false;
    for (const char character : text) {
        if (character < '0' || character > '9')
            return false;
    }
    return true;
}

} // namespace

std::string CommandLineCheck::Seed(const std::string& text, std::uint64_t& seed)
{
    // from_chars neither skips a sign nor clamps: "-1" and an over-long number are refused.
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (!AllDigits(text) || error != std::errc() || end != text.data() + text.size())
        return "--seed needs a whole number from 0 to 18446744073709551615, not \"" + text + "\"";
    seed = value;
    return {};
}

std::string CommandLineCheck::FrameCount(const std::string& text, long long& frames)
{
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The digit test matters here because a signed from_chars accepts "-5", and -5 would also pass
    // the upper limit.
    if (!AllDigits(text) || error != std::errc() || end != text.data() + text.size() || value > SimScript::maxFrames)
        return "--frames needs a whole number from 0 to " + std::to_string(SimScript::maxFrames) + ", not \"" + text
            + "\"";
    frames = value;
    return {};
}

std::string CommandLineCheck::DataDirectory(const std::string& path)
{
    if (path.empty())
        return "--data-dir needs a directory, not an empty text";
    // The nearest part of the path that exists must be a directory.
    std::filesystem::path existing = std::filesystem::absolute(path);
    std::error_code error;
    // Climbs towards the root until something exists: for /a/b/c with only /a present it stops at
    // /a. A lookup that fails counts as not existing, so the climb goes on instead of throwing.
    while (!std::filesystem::exists(existing, error) && existing.has_relative_path())
        existing = existing.parent_path();
    if (!std::filesystem::is_directory(existing, error)) {
        // No climbing took place, so the given path itself is at fault; otherwise the message also
        // names the parent that blocks it.
        if (existing == std::filesystem::absolute(path))
            return "--data-dir " + path + " is not a directory";
        return "--data-dir " + path + " is not a directory: " + existing.string() + " is a file";
    }
    return {};
}

std::string CommandLineCheck::ScriptFile(const std::string& path)
{
    std::error_code error;
    // A missing script passes this check; SimRunner reports it when opening the file fails.
    if (std::filesystem::is_directory(path, error))
        return "script " + path + " is a directory, not a file";
    return {};
}

} // namespace pixelora
