#pragma once

#include "platform/LinkOpener.h"

#include <sys/types.h>

#include <string_view>
#include <vector>

namespace pixelora {

// Opens http and https links with xdg-open, started with an argument vector (never a shell), so
// nothing in an address can change what runs. Anything else is refused with a log line.
class DesktopLinkOpener final : public LinkOpener {
public:
    ~DesktopLinkOpener() override;

    bool Open(std::string_view address) override;
    // Collects the finished xdg-open processes.
    void Reap();

    static bool IsOpenable(std::string_view address);

private:
    std::vector<pid_t> m_children;
};

} // namespace pixelora
