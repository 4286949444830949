#pragma once

#include <cstddef>
#include <string_view>

namespace pixelora {

// Links that come from outside (the remote version record) are untrusted: only an http or https
// address of printable characters, without spaces and of bounded length, is shown, kept or opened.
class RemoteLink {
public:
    static constexpr std::size_t maxLength { 2048 };

    static bool IsAcceptable(std::string_view address);
};

} // namespace pixelora
