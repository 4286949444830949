#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pixelora {

// Opens an outside link with the operating system. Answers false when it could not.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    virtual bool Open(std::string_view address) = 0;
};

// Records the links instead of opening them (the sim and the tests).
class RecordingLinkOpener final : public LinkOpener {
public:
    bool Open(std::string_view address) override
    {
        opened.emplace_back(address);
        return address.starts_with("http://") || address.starts_with("https://");
    }
    std::vector<std::string> opened;
};

} // namespace pixelora
