/*
 * Keeps every written line in a pending list and also hands it to one replaceable sink. Both live
 * in function-local statics, so they exist by the first call.
 */
#include "platform/Log.h"

#include <cstdio>

namespace pixelora {

std::vector<std::string>& Log::Pending()
{
    static std::vector<std::string> lines;
    return lines;
}

Log::Sink& Log::CurrentSink()
{
    static Sink sink = [](std::string_view line) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    };
    return sink;
}

void Log::Write(std::string_view line)
{
    Pending().emplace_back(line);
    // With an empty sink the line is kept but printed nowhere.
    if (CurrentSink())
        CurrentSink()(line);
}

void Log::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

std::vector<std::string> Log::TakeLines()
{
    std::vector<std::string> lines;
    lines.swap(Pending());
    return lines;
}

void Log::Clear() { Pending().clear(); }

} // namespace pixelora
