#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pixelora {

// The platform's plain-text log. Lines are kept for `dump log` and passed to a sink
// (stderr by default; the desktop front end may route them elsewhere).
class Log {
public:
    using Sink = std::function<void(std::string_view line)>;

    static void Write(std::string_view line);
    static void SetSink(Sink sink);
    // Lines written since the last call.
    static std::vector<std::string> TakeLines();
    static void Clear();

private:
    static std::vector<std::string>& Pending();
    static Sink& CurrentSink();
};

} // namespace pixelora
