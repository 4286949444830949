/*
 * Copies the shared text to the system clipboard through SDL and logs the outcome; the subject
 * appears only in the success message.
 */
#include "ClipboardShareSheet.h"

#include "platform/Log.h"

#include <SDL.h>

#include <string>

namespace pixelora {

bool ClipboardShareSheet::Share(std::string_view text, std::string_view subject)
{
    // A string_view need not end in a zero byte, which SDL's C string requires.
    const std::string copy(text);
    if (SDL_SetClipboardText(copy.c_str()) != 0) {
        Log::Write(std::string("Cannot copy to the clipboard: ") + SDL_GetError());
        return false;
    }
    Log::Write(std::string(subject) + ": the text is on the clipboard");
    return true;
}

} // namespace pixelora
