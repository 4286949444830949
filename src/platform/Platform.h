#pragma once

namespace pixelora {

class SoundOutput;
class Vibrator;
class LinkOpener;
class GameService;
class HttpClient;
class ShareSheet;

// The platform services the game talks to; each front end supplies its own. A missing one
// is replaced by a null service.
struct Platform {
    SoundOutput* sound { nullptr };
    Vibrator* vibrator { nullptr };
    LinkOpener* links { nullptr };
    // Sharing a text; none: the share button only writes to the log.
    ShareSheet* share { nullptr };
    // The remote version record's client; none: no record is fetched.
    HttpClient* http { nullptr };
    // An online game service; none: the local one (the local player, local leaderboards).
    GameService* gameService { nullptr };
    // Display size in pixels, for the narrow-screen layout.
    int displayWidth { 1080 };
    int displayHeight { 1920 };
    // What the screen controller asked of the frame loop.
    int requestedFrameRate { 60 };
    bool verticalSync { false };
    // What the narrow-screen layout asked of the drawing: how the layout's scale follows the
    // display (0 its width, 1 its height, between: a logarithmic mix) and the factor on the
    // camera's vertical extent.
    float layoutWidthHeightWeighting { 1.0f };
    float cameraVerticalScale { 1.0f };
    // The game asked to quit (the exit menu): the front end sends the quit event, so the save
    // runs, and ends.
    bool quitRequested { false };

    static Platform& Current();
};

} // namespace pixelora
