/*
 * Builds the share text and hands it to the platform's share sheet, logging when there is none or
 * when it reports failure.
 */
#include "services/NativeShare.h"

#include "audio/AudioManager.h"
#include "data/Config.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/ShareSheet.h"
#include "screen/UITree.h"

namespace pixelora {

NativeShare::NativeShare()
    : Object("NativeShare")
    , storeLink(Config::Get("storeLink"))
{
}

void NativeShare::BindOperations(UITree& tree)
{
    tree.Bind("ShareLink", [this] { ShareLink(); });
}

void NativeShare::ShareLink()
{
    AudioManager::Instance().ClickButton();
    // The blank line keeps the link apart from the sentence in the shared text.
    Share(std::string(shareText) + "\n\n" + storeLink, subject);
}

void NativeShare::Share(const std::string& text, const std::string& subject)
{
    ShareSheet* sheet = Platform::Current().share;
    if (sheet == nullptr) {
        Log::Write("Cannot share: this platform has no share function");
        return;
    }
    if (!sheet->Share(text, subject))
        Log::Write("Cannot share the text \"" + subject + "\"");
}

} // namespace pixelora
