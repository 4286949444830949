/*
 * Hands web links to the system's opener, or to the browser in a web build. Outside the browser,
 * Open first collects children that have ended, then checks the address, then spawns a child and
 * remembers its pid for a later Reap. No step waits for a child to end.
 */
#include "DesktopLinkOpener.h"

#include "platform/Log.h"

#ifdef __EMSCRIPTEN__
#include "WebPage.h"
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#ifndef __EMSCRIPTEN__
extern char** environ;
#endif

namespace pixelora {

DesktopLinkOpener::~DesktopLinkOpener() { Reap(); }

bool DesktopLinkOpener::IsOpenable(std::string_view address)
{
    std::string scheme;
    const auto colon = address.find("://");
    if (colon == std::string_view::npos)
        return false;
    for (const char character : address.substr(0, colon))
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
    if (scheme != "http" && scheme != "https")
        return false;
    if (address.size() <= colon + 3)
        return false;
    // No spaces or control characters: an address is one printable word.
    return std::none_of(address.begin(), address.end(), [](char character) {
        const auto byte = static_cast<unsigned char>(character);
        return byte <= 0x20 || byte == 0x7F;
    });
}

bool DesktopLinkOpener::Open(std::string_view address)
{
    Reap();
    if (!IsOpenable(address)) {
        Log::Write("Refused to open \"" + std::string(address) + "\": only http and https links are opened");
        return false;
    }
#ifdef __EMSCRIPTEN__
    // A new tab, with no way back to this page.
    WebPage::OpenLink(std::string(address));
    return true;
#else
    std::string program = "xdg-open";
    std::string argument(address);
    char* arguments[] = { program.data(), argument.data(), nullptr };
    pid_t child = 0;
    // The error is returned, not left in errno. Zero means only that a child was started, not that
    // the link opened.
    const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ);
    if (error != 0) {
        Log::Write("Could not open \"" + argument + "\": xdg-open: " + std::strerror(error));
        return false;
    }
    m_children.push_back(child);
    return true;
#endif
}

void DesktopLinkOpener::Reap()
{
#ifndef __EMSCRIPTEN__
    std::erase_if(m_children, [](pid_t child) {
        int status = 0;
        // WNOHANG gives 0 while the child runs, which keeps its pid; a collected child or a failed
        // call (-1) drops it.
        return waitpid(child, &status, WNOHANG) != 0;
    });
#endif
}

} // namespace pixelora
