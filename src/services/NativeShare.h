#pragma once

#include "core/Object.h"
#include "core/Singleton.h"

#include <string>

namespace pixelora {

class UITree;

// The share button: a text with the game's store link, handed to the platform's share function
// (a phone's share sheet; the desktop copies it to the clipboard).
class NativeShare : public Object, public Singleton<NativeShare> {
public:
    static constexpr std::string_view shareText { "Let's play with me this Pixelora: " };

    NativeShare();

    void BindOperations(UITree& tree);

    void ShareLink();
    void Share(const std::string& text, const std::string& subject);

    std::string subject { "Share Pixelora" };
    // A configuration value.
    std::string storeLink;
};

} // namespace pixelora
