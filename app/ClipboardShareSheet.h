#pragma once

#include "platform/ShareSheet.h"

namespace pixelora {

// The desktop's share: the text goes to the clipboard, ready to paste wherever the player likes.
class ClipboardShareSheet final : public ShareSheet {
public:
    bool Share(std::string_view text, std::string_view subject) override;
};

} // namespace pixelora
