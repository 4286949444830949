/*
 * Checks an address by length, scheme and characters, without parsing its host or path.
 */
#include "services/RemoteLink.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace pixelora {

bool RemoteLink::IsAcceptable(std::string_view address)
{
    if (address.size() > maxLength)
        return false;
    const auto separator = address.find("://");
    if (separator == std::string_view::npos || separator + 3 >= address.size())
        return false;
    std::string scheme;
    // Lower-cased first, so "HTTPS" passes as well.
    for (const char character : address.substr(0, separator))
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
    if (scheme != "http" && scheme != "https")
        return false;
    return std::all_of(address.begin(), address.end(), [](char character) {
        const auto byte = static_cast<unsigned char>(character);
        // Leaves out the space, control characters, DEL and every non-ASCII byte.
        return byte > 0x20 && byte < 0x7F;
    });
}

} // namespace pixelora
