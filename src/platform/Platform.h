#pragma once

#include <memory>

namespace pixelora {

class SoundOutput;
class Vibrator;
class LinkOpener;

// The platform services the game talks to; each front end supplies its own. A missing one
// is replaced by a null service.
struct Platform {
    SoundOutput* sound { nullptr };
    Vibrator* vibrator { nullptr };
    LinkOpener* links { nullptr };
    // Display size in pixels, for the narrow-screen layout.
    int displayWidth { 1080 };
    int displayHeight { 1920 };
    // What the screen controller asked of the frame loop.
    int requestedFrameRate { 60 };
    bool verticalSync { false };

    static Platform& Current();
};

} // namespace pixelora
