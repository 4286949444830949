/*
 * Reads, compares and writes whole files, reporting problems as text instead of throwing
 * filesystem errors. New contents reach the disk through WriteAndFlush, which Replace follows with
 * a rename and KeepCopyAside uses on a name not yet taken. KeepAside moves the original file
 * instead. The two aside methods walk the same list of candidate names and report the chosen one
 * through keptPath.
 */
#include "save/FileStore.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace pixelora {

namespace {

// The highest number tried as a suffix; with the unnumbered name that makes 1001 candidates.
constexpr int maxDamagedCopies { 1000 };

std::string ErrnoText() { return std::strerror(errno); }

} // namespace

bool FileStore::Exists(const std::string& path)
{
    // With an error code the call does not throw, and a check that fails counts as a missing file.
    std::error_code error;
    return std::filesystem::exists(path, error);
}

std::string FileStore::ReadWhole(const std::string& path, std::vector<std::uint8_t>& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return "cannot open: " + ErrnoText();
    // Cleared after the open, so a file that cannot be opened leaves the caller's bytes as they
    // were. A later failure leaves the part read so far.
    bytes.clear();
    std::uint8_t buffer[4096];
    std::string error;
    for (;;) {
        const std::size_t count = std::fread(buffer, 1, sizeof buffer, file);
        bytes.insert(bytes.end(), buffer, buffer + count);
        // Testing after each block keeps the excess in memory to at most one buffer, whatever the
        // size of the file.
        if (bytes.size() > maxFileSize) {
            error = "file is larger than " + std::to_string(maxFileSize) + " bytes";
            break;
        }
        // A short block means the end or an error, which ferror tells apart. A file of exactly
        // 4096 bytes takes a second read that returns 0.
        if (count < sizeof buffer) {
            if (std::ferror(file))
                error = "cannot read: " + ErrnoText();
            break;
        }
    }
    std::fclose(file);
    return error;
}

bool FileStore::Holds(const std::string& path, std::span<const std::uint8_t> bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    // One byte more than expected is read, so a longer file does not compare equal.
    std::vector<std::uint8_t> found(bytes.size() + 1);
    const std::size_t count = std::fread(found.data(), 1, found.size(), file);
    const bool readWell = std::ferror(file) == 0;
    std::fclose(file);
    return readWell && count == bytes.size() && std::equal(bytes.begin(), bytes.end(), found.begin());
}

std::string FileStore::WriteAndFlush(const std::string& path, std::span<const std::uint8_t> bytes, bool mustBeNew)
{
    // "x": the open fails when the file exists, so nothing already there is overwritten.
    std::FILE* file = std::fopen(path.c_str(), mustBeNew ? "wbx" : "wb");
    if (file == nullptr)
        return "cannot create " + path + ": " + ErrnoText();
    std::string error;
    // fflush hands the C library's buffer to the system first, since fsync covers only what the
    // system already has.
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fflush(file) != 0)
        error = "cannot write " + path + ": " + ErrnoText();
    // The data must be on the disk before the rename makes it the saved file.
    else if (::fsync(::fileno(file)) != 0)
        error = "cannot flush " + path + ": " + ErrnoText();
    // The file is closed after a failure too, but the first error is the one reported.
    if (std::fclose(file) != 0 && error.empty())
        error = "cannot close " + path + ": " + ErrnoText();
    return error;
}

std::string FileStore::Replace(const std::string& path, std::span<const std::uint8_t> bytes)
{
    // The temporary file stands beside the target, so the rename stays within one directory and
    // swaps the name in a single step.
    const std::string temporaryPath = path + ".tmp";
    std::string error = WriteAndFlush(temporaryPath, bytes);
    if (error.empty()) {
        std::error_code renameError;
        std::filesystem::rename(temporaryPath, path, renameError);
        if (!renameError)
            return {};
        error = "cannot rename " + temporaryPath + " to " + path + ": " + renameError.message();
    }
    // Reached after any failure, with the old file still in place. A failed removal is ignored so
    // that the original problem is returned.
    std::error_code ignored;
    std::filesystem::remove(temporaryPath, ignored);
    return error;
}

std::string FileStore::DamagedName(const std::string& path, int copy)
{
    return copy == 0 ? path + ".damaged" : path + ".damaged." + std::to_string(copy);
}

std::string FileStore::KeepCopyAside(const std::string& path, std::span<const std::uint8_t> bytes, std::string& keptPath)
{
    for (int copy = 0; copy <= maxDamagedCopies; ++copy) {
        const std::string candidate = DamagedName(path, copy);
        std::error_code error;
        // A name whose check fails is treated as taken.
        if (std::filesystem::exists(candidate, error) || error)
            continue;
        if (std::string problem = WriteAndFlush(candidate, bytes, true); !problem.empty()) {
            // The name may have been created between the check and the exclusive open; the next
            // one is then tried.
            if (errno == EEXIST)
                continue;
            std::filesystem::remove(candidate, error);
            return problem;
        }
        keptPath = candidate;
        return {};
    }
    return "no free name for a damaged copy of " + path;
}

std::string FileStore::KeepAside(const std::string& path, std::string& keptPath)
{
    for (int copy = 0; copy <= maxDamagedCopies; ++copy) {
        const std::string candidate = DamagedName(path, copy);
        std::error_code error;
        if (std::filesystem::exists(candidate, error) || error)
            continue;
        // A rename can replace an existing target, so it is tried on a name just found to be free.
        std::filesystem::rename(path, candidate, error);
        if (error)
            return "cannot rename " + path + " to " + candidate + ": " + error.message();
        keptPath = candidate;
        return {};
    }
    return "no free name for a damaged copy of " + path;
}

} // namespace pixelora
