/*
 * Holds the one process-wide set of services, built on first use.
 */
#include "platform/Platform.h"

namespace pixelora {

Platform& Platform::Current()
{
    static Platform platform;
    return platform;
}

} // namespace pixelora
