/*
 * Takes a non-blocking exclusive flock on a file in the data directory; the stored descriptor
 * marks it as held, and closing that releases it.
 */
#include "DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pixelora {

DataDirectoryLock::~DataDirectoryLock()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

DataDirectoryLock::Result DataDirectoryLock::Lock(const std::filesystem::path& directory, std::string& error)
{
    // A repeated call succeeds without looking at its directory argument.
    if (m_descriptor >= 0)
        return Result::Locked;
    const std::filesystem::path file = directory / lockFileName;
    // Without O_CLOEXEC a program started by the game would inherit the descriptor and could hold
    // the lock after the game ends.
    const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        error = file.string() + ": " + std::strerror(errno);
        return Result::Failed;
    }
    // flock locks belong to the open file, so even a second lock in this process is refused.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may overwrite errno.
        const int reason = errno;
        ::close(descriptor);
        if (reason == EWOULDBLOCK)
            return Result::InUse;
        error = file.string() + ": " + std::strerror(reason);
        return Result::Failed;
    }
    m_descriptor = descriptor;
    return Result::Locked;
}

} // namespace pixelora
