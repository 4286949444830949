#pragma once

#include "AppOptions.h"
#include "ClipboardShareSheet.h"
#include "ConsoleDriver.h"
#include "ControllerVibrator.h"
#include "DataDirectoryLock.h"
#include "DesktopLinkOpener.h"
#include "DesktopSound.h"
#include "FirstFrameMemory.h"
#include "GameHelp.h"
#include "GameControllers.h"
#include "InputRouter.h"
#include "PictureCache.h"
#include "PicturePainter.h"
#include "ScreenRenderer.h"
#include "SkinPalette.h"
#include "TextCache.h"

#ifdef __EMSCRIPTEN__
#include "FetchHttpClient.h"
#else
#include "CurlHttpClient.h"
#endif
#include "console/Console.h"

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pixelora {

class UIElement;

// `pixelora`: the console in a window. Runs the fixed 60 frames per second loop, draws the
// screen when it changed, turns mouse, touch, keyboard and controller input into console events,
// and supplies the platform services (sound, rumble, links, the data directory).
class DesktopApp {
public:
    explicit DesktopApp(AppOptions options);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // The process's exit status.
    int Run();

private:
    bool StartSdl();
    bool ChooseDataDirectory();
    bool CreateWindow();
    bool CreateConsole();
    void InstallPlatform();
    int RunWindow();
    // One pass of the window's loop: events, the frames due, the drawing; false once it ends.
    bool StepWindow(class FramePacer& pacer, class ScriptPlayer& replay);
    // Until the next frames are due, or (on the display's connection) until input comes.
    void WaitForNextFrame(class FramePacer& pacer, const class ScriptPlayer& replay);
    // The frames until the first that may change anything (the console's and the replay's
    // answer), capped so that what the loop looks after between frames is still done in time.
    int FramesUntilWork(const class ScriptPlayer& replay) const;
    static constexpr std::uint64_t framesAtMost { 30 };
    static constexpr std::uint64_t soundingFramesAtMost { 6 };
    // Takes SDL's events: the window's input, device and window events.
    void PumpEvents();
    // After a present: whether its round trip to the display left input read but not taken.
    bool ShownPumpDue() const;
    // The display's connection, where the window's input arrives (X11), for WaitForNextFrame.
    void FindDisplayConnection();
    int RunScreenshot();
    // Once the console, the help page and the skin's colours are built (and, in the window, the
    // first frame is shown: it waits for nothing more), the parsed set-up data goes.
    void LetSetUpDataGo();
    // False (with the exit status) when the script cannot be read or is malformed.
    bool LoadScript(const std::string& path, class ScriptPlayer& player, int& status);

    void HandleEvent(const SDL_Event& event);
    void HandleWindowEvent(const SDL_WindowEvent& event);
    // The display size for the narrow-screen layout, which is laid out again at once.
    void LayOutForWindow();
    void HandleKey(const SDL_KeyboardEvent& event);
    void HandleControllerAxis(const SDL_ControllerAxisEvent& event);
    void PointerDown(InputRouter::SourceId source, float pixelX, float pixelY);
    void PointerMove(InputRouter::SourceId source, float pixelX, float pixelY);
    void PointerUp(InputRouter::SourceId source, float pixelX, float pixelY);
    void ReleaseEverything();
    void RaisePause();
    void RaiseResume();
    void ToggleFullscreen();
    // Shows or hides the help page; a running game waits while it is up.
    void ShowHelp(bool shown);
    // Presses and lets go of the start button, as the player would (and a recording says so).
    void PressStart();
    ScreenRenderer::HelpPage HelpPageNow() const;

    // Window pixels (mouse coordinates) to layout units.
    void ToLayout(float pixelX, float pixelY, float& x, float& y) const;
    // The menu button a pointer holds down (drawn pressed), or nullptr.
    const UIElement* HeldMenuButton() const;
    // One Pixelora per data directory; false (and said plainly) when another one has it.
    bool LockDataDirectory();
    void SetWindowIcon();
    void ShowTitle();
    // A menu or card is on top: the navigation keys are its (see KeyBindings::ControlFor).
    bool MenuOnTop() const;
    // Draws what changed since the last drawing (all of it when `force`).
    void Render(bool force);

    struct PointerHold {
        std::string consoleButton;
        const UIElement* menuButton { nullptr };
    };

    AppOptions m_options;
    std::filesystem::path m_dataDirectory;
    std::filesystem::path m_temporaryDataDirectory;
    bool m_sdlStarted { false };
    // The screen saver is to be kept off once the first frame is shown (see StartSdl).
    bool m_screenSaverLater { false };
    // Environment variables set only for SDL's start (see StartSdl), unset once the window is open.
    std::vector<const char*> m_startEnvironment;
    SDL_Window* m_window { nullptr };
    SDL_Renderer* m_renderer { nullptr };
    SDL_Surface* m_screenshotSurface { nullptr };

    SkinPalette m_palette;
    PicturePainter m_painter { m_palette };
    PictureCache m_pictures { m_painter };
    TextCache m_texts;
    FirstFrameMemory m_firstFrameMemory;
    ScreenRenderer m_screen { m_pictures, m_texts };

    DesktopSound m_sound;
    GameControllers m_controllers;
    ControllerVibrator m_vibrator { m_controllers };
    DesktopLinkOpener m_links;
    ClipboardShareSheet m_share;
    // Outlives the console, whose remote version request it runs.
#ifdef __EMSCRIPTEN__
    FetchHttpClient m_http;
#else
    CurlHttpClient m_http;
#endif

    std::ofstream m_record;
    std::unique_ptr<Console> m_console;
    std::unique_ptr<ConsoleDriver> m_driver;
    std::unique_ptr<InputRouter> m_router;
    std::map<InputRouter::SourceId, PointerHold> m_pointers;
    std::map<std::int64_t, int> m_stickDirections;

    bool m_running { true };
    int m_displayConnection { -1 };
    // The X11 display (an Xlib Display*) behind m_displayConnection, for ShownPumpDue.
    void* m_display { nullptr };
    // SDL's event sources are to be looked at before waiting again.
    bool m_pumpDue { true };
    // The frames the last wait was for (all due at once when it ends, not a stall).
    int m_plannedFrames { 1 };
    // Events were taken since the last wait.
    bool m_eventsCame { false };
    std::uint64_t m_framesAtPump { 0 };
    std::uint64_t m_framesAtHousekeeping { 0 };
    // The loop's state while the browser drives it.
    class FramePacer* m_pacer { nullptr };
    class ScriptPlayer* m_replay { nullptr };
    bool m_paused { false };
    bool m_minimized { false };
    bool m_showHelp { false };
    bool m_helpPausedGame { false };
    GameHelp m_help;
    DataDirectoryLock m_lock;
    std::string m_title;
    // The counters when the screen was last looked at.
    bool m_looked { false };
    std::uint64_t m_lookedObjectChanges { 0 };
    std::uint64_t m_lookedUiChanges { 0 };
    const UIElement* m_lookedHeld { nullptr };
    // What the last drawing showed.
    ScreenRenderer::CellRowBits m_lastRows {};
    std::vector<SDL_Rect> m_changedAreas;
    std::uint64_t m_drawnUiChanges { 0 };
    const UIElement* m_drawnHeld { nullptr };
    int m_drawnWidth { 0 };
    int m_drawnHeight { 0 };
    // The software renderer draws into the window's own surface, which keeps the last picture.
    bool m_keepsPicture { false };
    // The window opened hidden and is shown once its first picture is drawn (see CreateWindow).
    bool m_showAfterFirstDraw { false };
    std::uint64_t m_draws { 0 };
    std::uint64_t m_fullDraws { 0 };
};

} // namespace pixelora
