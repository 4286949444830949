#pragma once

#include "platform/Log.h"

#include <string>
#include <string_view>
#include <vector>

namespace pixelora {

// The platform's way of sharing a text (a phone's share sheet, the desktop's clipboard).
// Answers false when it could not.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual bool Share(std::string_view text, std::string_view subject) = 0;
};

// Writes what is shared to the log (the sim and the tests): `share TEXT`, newlines as \n.
class RecordingShareSheet final : public ShareSheet {
public:
    bool Share(std::string_view text, std::string_view) override
    {
        std::string line = "share ";
        for (const char character : text) {
            if (character == '\n')
                line += "\\n";
            else if (character == '\\')
                line += "\\\\";
            else
                line += character;
        }
        Log::Write(line);
        shared.emplace_back(text);
        return true;
    }
    std::vector<std::string> shared;
};

} // namespace pixelora
