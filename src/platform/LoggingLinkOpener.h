#pragma once

#include "platform/LinkOpener.h"
#include "platform/Log.h"

#include <string>

namespace pixelora {

// The sim's opener: records like RecordingLinkOpener and writes every address to the log as
// `link ADDRESS`, with ` refused` after one a desktop would not open.
class LoggingLinkOpener final : public LinkOpener {
public:
    bool Open(std::string_view address) override
    {
        const bool openable = m_recording.Open(address);
        Log::Write("link " + std::string(address) + (openable ? "" : " refused"));
        return openable;
    }
    const std::vector<std::string>& Opened() const { return m_recording.opened; }

private:
    RecordingLinkOpener m_recording;
};

} // namespace pixelora
