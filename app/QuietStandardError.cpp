/*
 * Points the whole process's standard error at the null device for the object's lifetime and puts
 * the saved descriptor back on destruction; when nothing could be saved, both steps are left out.
 */
#include "QuietStandardError.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace pixelora {

QuietStandardError::QuietStandardError()
{
    std::fflush(stderr);
    const int nothing = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nothing < 0)
        return;
    m_saved = ::dup(STDERR_FILENO);
    if (m_saved >= 0)
        ::dup2(nothing, STDERR_FILENO);
    ::close(nothing);
}

QuietStandardError::~QuietStandardError()
{
    if (m_saved < 0)
        return;
    std::fflush(stderr);
    ::dup2(m_saved, STDERR_FILENO);
    ::close(m_saved);
}

} // namespace pixelora
