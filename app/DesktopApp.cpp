#include "DesktopApp.h"

#include "FramePacer.h"
#include "KeyBindings.h"
#ifndef __EMSCRIPTEN__
#include "PngWriter.h"
#endif
#include "ScriptPlayer.h"
#include "SimScript.h"
#include "WindowIcon.h"

#include "core/GameManager.h"
#include "core/Object.h"
#include "platform/CallRecord.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "screen/GUIManager.h"
#include "screen/UITree.h"

#include <SDL_ttf.h>
#ifdef __EMSCRIPTEN__
#include "WebPage.h"
#else
#include <SDL_syswm.h>

#include <poll.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <future>
#include <iostream>
#include <locale.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <random>
#include <thread>
#include <utility>

namespace pixelora {

namespace {

using Clock = std::chrono::steady_clock;

// Source ids of the physical controls: a kind in the high bits, the control below.
enum class SourceKind : std::int64_t {
    Keyboard = 1,
    ControllerButton = 2,
    ControllerStick = 3,
    Mouse = 4,
    Finger = 5,
};

InputRouter::SourceId SourceOf(SourceKind kind, std::int64_t value)
{
    return (static_cast<std::int64_t>(kind) << 48) | (value & 0xFFFFFFFFFFFFLL);
}

// A controller's button or stick direction: the controller's instance id above the control.
std::int64_t ControllerControl(SDL_JoystickID controller, int control)
{
    return (static_cast<std::int64_t>(controller) << 8) | control;
}

bool IsConsoleButtonName(const std::string& name)
{
    const auto& names = SimScript::ButtonNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

const Clock::time_point startTime = Clock::now();

// Runs work in C's locale on this thread: while SDL starts it sets the process's locale for a
// moment, and the set-up data's numbers must be read the same whatever that moment is.
void InPlainLocale(const std::function<void()>& work)
{
    const locale_t plain = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    if (plain != static_cast<locale_t>(0))
        uselocale(plain);
    work();
    if (plain != static_cast<locale_t>(0)) {
        uselocale(LC_GLOBAL_LOCALE);
        freelocale(plain);
    }
}

} // namespace

DesktopApp::DesktopApp(AppOptions options)
    : m_options(std::move(options))
{
}

DesktopApp::~DesktopApp()
{
    m_router.reset();
    m_driver.reset();
    m_console.reset();
    Platform::Current() = Platform {};
    Log::SetSink(nullptr);
    m_pictures.Clear();
    m_texts.Close();
    m_sound.Close();
    m_controllers.CloseAll();
    if (m_renderer != nullptr)
        SDL_DestroyRenderer(m_renderer);
    if (m_screenshotSurface != nullptr)
        SDL_FreeSurface(m_screenshotSurface);
    if (m_window != nullptr)
        SDL_DestroyWindow(m_window);
    if (m_sdlStarted) {
        TTF_Quit();
        SDL_Quit();
    }
    if (!m_temporaryDataDirectory.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_temporaryDataDirectory, ignored);
    }
}

int DesktopApp::Run()
{
    const bool report = std::getenv("PIXELORA_FIRST_FRAME_REPORT") != nullptr;
    auto phase = [report](const char* name) {
        if (report)
            std::cerr << "pixelora: " << name << " at "
                      << std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - startTime).count() / 1000.0 << " ms\n";
    };
    if (!ChooseDataDirectory() || !LockDataDirectory())
        return 1;
#ifndef __EMSCRIPTEN__
    // Left unset, SDL's start spends about half its time on two things the game never uses, so
    // for the start only (children, such as the link opener, get the environment as it was):
    // the X input method parses the compose table (thousands of lines; the game takes no text),
    // and with no session bus address libdbus forks to look for a bus. Set before the console's
    // thread starts and unset once it has ended: no thread may write the environment while
    // another reads it.
    for (const auto& [name, value] : { std::pair { "XCOMPOSEFILE", "/dev/null" },
             std::pair { "DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent" } }) {
        if (std::getenv(name) == nullptr && setenv(name, value, 0) == 0)
            m_startEnvironment.push_back(name);
    }
#endif
    InstallPlatform();
    // The console needs nothing of SDL: it is built while SDL starts and the window opens (in the
    // browser, which runs one thread, after them). Its log lines wait for SDL's log. Starting, SDL
    // sets the process's locale for a moment: the console reads its numbers in C's.
#ifdef __EMSCRIPTEN__
    constexpr auto launch = std::launch::deferred;
#else
    constexpr auto launch = std::launch::async;
#endif
    Log::SetSink(nullptr);
    std::future<bool> console = std::async(launch, [this] {
        bool built = false;
        InPlainLocale([this, &built] { built = CreateConsole(); });
        return built;
    });
    // (Returning early waits for the console all the same: the future does.)
    if (!StartSdl())
        return 1;
    phase("SDL started");
    if (!CreateWindow())
        return 1;
    phase("window open");
#ifndef __EMSCRIPTEN__
    if (m_keepsPicture) {
        // The first drawing's memory is made ready while the font opens and the console is built:
        // the window's buffer, and a reserve for the first pictures (about one and a half
        // window-fulls of pixels in any shape of window).
        if (SDL_Surface* surface = SDL_GetWindowSurface(m_window)) {
            const auto bufferBytes = static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(surface->h);
            m_firstFrameMemory.Start(surface->pixels, bufferBytes, bufferBytes * 3 / 2);
        }
    }
#endif
    std::string fontError;
    if (!m_texts.Open(fontError)) {
        std::cerr << "pixelora: " << fontError << '\n';
        return 1;
    }
    phase("font found");
    const bool built = console.get();
    m_firstFrameMemory.Ready();
    for (const char* name : m_startEnvironment)
        unsetenv(name);
    m_startEnvironment.clear();
    const std::vector<std::string> linesSoFar = Log::TakeLines();
    Log::SetSink([](std::string_view line) { SDL_Log("%.*s", static_cast<int>(line.size()), line.data()); });
    for (const std::string& line : linesSoFar)
        Log::Write(line);
    if (!built)
        return 1;
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(m_renderer, &width, &height);
    Platform::Current().displayWidth = width;
    Platform::Current().displayHeight = height;
    phase("console built");
    return m_options.screenshotFile.empty() ? RunWindow() : RunScreenshot();
}

bool DesktopApp::ChooseDataDirectory()
{
    std::error_code error;
    if (!m_options.dataDirectory.empty()) {
        m_dataDirectory = m_options.dataDirectory;
    } else if (!m_options.recordFile.empty() || !m_options.screenshotFile.empty()) {
        // A recording or a screenshot starts as a fresh console, so the sim (which starts
        // from an empty directory too) replays it exactly.
        std::string pattern = (std::filesystem::temp_directory_path(error) / "pixelora-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::cerr << "pixelora: cannot create a temporary data directory\n";
            return false;
        }
        m_dataDirectory = m_temporaryDataDirectory = pattern;
        return true;
    } else {
#ifdef __EMSCRIPTEN__
        // The browser's storage, mounted and loaded by the page before the game starts.
        m_dataDirectory = WebPage::dataDirectory;
        return true;
#endif
        // The XDG data home on Linux (~/.local/share/Pixelora/).
        char* path = SDL_GetPrefPath("", "Pixelora");
        if (path == nullptr) {
            std::cerr << "pixelora: no data directory: " << SDL_GetError() << '\n';
            return false;
        }
        m_dataDirectory = path;
        SDL_free(path);
    }
    std::filesystem::create_directories(m_dataDirectory, error);
    if (error) {
        std::cerr << "pixelora: cannot create the data directory " << m_dataDirectory << ": " << error.message() << '\n';
        return false;
    }
    return true;
}

bool DesktopApp::LockDataDirectory()
{
    std::string error;
    switch (m_lock.Lock(m_dataDirectory, error)) {
    case DataDirectoryLock::Result::Locked:
        return true;
    case DataDirectoryLock::Result::InUse: {
        // The other one keeps the high scores; this one writes nothing.
        const std::string message = "Pixelora is already running (it uses " + m_dataDirectory.string()
            + "). Switch to its window, or quit it before starting Pixelora again.";
        std::cerr << "pixelora: " << message << '\n';
        if (m_options.screenshotFile.empty())
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Pixelora", message.c_str(), nullptr);
        return false;
    }
    case DataDirectoryLock::Result::Failed:
        std::cerr << "pixelora: cannot lock the data directory: " << error << '\n';
        return false;
    }
    return false;
}

bool DesktopApp::StartSdl()
{
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // Touch is handled as touch, so two fingers can hold two buttons; no mouse copies of it.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // SDL keeps the screen saver off from its start on, which on X11 asks the server about its
    // screen-saver extension first: done after the first frame (RunWindow) unless the player
    // lets the screen saver run.
    m_screenSaverLater = SDL_GetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER) == nullptr;
    if (m_screenSaverLater)
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    const bool screenshot = !m_options.screenshotFile.empty();
    if (screenshot && std::getenv("SDL_VIDEODRIVER") == nullptr && std::getenv("DISPLAY") == nullptr
        && std::getenv("WAYLAND_DISPLAY") == nullptr)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    Uint32 systems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
#ifdef __EMSCRIPTEN__
    if (!screenshot)
        systems |= SDL_INIT_GAMECONTROLLER;
#endif
    if (SDL_Init(systems) != 0) {
        std::cerr << "pixelora: cannot start SDL: " << SDL_GetError() << '\n';
        return false;
    }
    m_sdlStarted = true;
    if (TTF_Init() != 0) {
        std::cerr << "pixelora: cannot start SDL_ttf: " << TTF_GetError() << '\n';
        return false;
    }
    return true;
}

bool DesktopApp::CreateWindow()
{
    const bool screenshot = !m_options.screenshotFile.empty();
    int width = m_options.windowWidth;
    int height = m_options.windowHeight;
    if (width == 0) {
        // Portrait 9:16, most of the display's height.
        width = 540;
        height = 960;
        SDL_Rect usable;
        if (!screenshot && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
            height = std::max(480, usable.h * 9 / 10);
            width = height * 9 / 16;
        }
    }
#ifdef __EMSCRIPTEN__
    // The page sizes the window in device pixels itself (WebPage::FollowPageSize).
    Uint32 flags = SDL_WINDOW_RESIZABLE;
#else
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    if (screenshot)
        flags = SDL_WINDOW_HIDDEN;
    else if (m_options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // On X11 the window is mapped only once its first picture is drawn (RunWindow): everything
    // before it (size hints, icon, the window's buffer, the drawing) then goes by without the
    // window manager, a compositor or a screen grabber reacting to a mapped, still empty window,
    // and the first frame shows the moment it maps. The software renderer's picture stays in
    // the window's buffer while the window is hidden; another renderer's would not.
    const char* driver = SDL_GetCurrentVideoDriver();
    m_showAfterFirstDraw = !screenshot && !m_options.fullscreen && std::getenv("SDL_RENDER_DRIVER") == nullptr
        && driver != nullptr && std::string(driver) == "x11";
    if (m_showAfterFirstDraw)
        flags |= SDL_WINDOW_HIDDEN;
    m_window = SDL_CreateWindow("Pixelora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (m_window == nullptr) {
        std::cerr << "pixelora: cannot open a window: " << SDL_GetError() << '\n';
        return false;
    }
    // Its title so far: the first frame's, unless a game is shown, sets none again.
    m_title = "Pixelora";
    SDL_SetWindowMinimumSize(m_window, 180, 320);
    if (screenshot) {
        // Drawn in memory with the same code as the window, then written as it is.
        m_screenshotSurface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (m_screenshotSurface != nullptr)
            m_renderer = SDL_CreateSoftwareRenderer(m_screenshotSurface);
    } else {
        // The screen changes a few times a second and is drawn only then, so the software
        // renderer costs little and spares loading a GL stack (which, on a machine without a
        // GPU, is a software rasteriser costing more than the drawing itself). SDL_RENDER_DRIVER
        // picks another.
        if (std::getenv("SDL_RENDER_DRIVER") == nullptr) {
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (m_renderer == nullptr)
            m_renderer = SDL_CreateRenderer(m_window, -1, 0);
    }
    if (m_renderer == nullptr) {
        std::cerr << "pixelora: cannot draw: " << SDL_GetError() << '\n';
        return false;
    }
    SDL_RendererInfo info;
    m_keepsPicture = !screenshot && SDL_GetRendererInfo(m_renderer, &info) == 0 && std::string(info.name) == "software";
    if (m_showAfterFirstDraw && !m_keepsPicture) {
        m_showAfterFirstDraw = false;
        SDL_ShowWindow(m_window);
    }
    return true;
}

void DesktopApp::SetWindowIcon()
{
    const Canvas icon = WindowIcon::Paint(64);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(icon.Pixels().data()), icon.Width(),
        icon.Height(), 32, icon.Width() * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr)
        return;
    SDL_SetWindowIcon(m_window, surface);
    SDL_FreeSurface(surface);
}

void DesktopApp::ShowTitle()
{
    // The previews carry no names, so the title says which game is on the screen.
    const std::string game = GUIManager::Instance().ShownGameTitle();
    const std::string title = game.empty() ? "Pixelora" : "Pixelora - " + game;
    if (title == m_title)
        return;
    m_title = title;
    SDL_SetWindowTitle(m_window, title.c_str());
}

void DesktopApp::InstallPlatform()
{
    Platform& platform = Platform::Current();
    platform = Platform {};
    platform.sound = &m_sound;
    platform.vibrator = &m_vibrator;
    platform.links = &m_links;
    platform.share = &m_share;
    // A screenshot is taken of a fresh console that reads nothing from outside.
    if (m_options.screenshotFile.empty())
        platform.http = &m_http;
}

bool DesktopApp::CreateConsole()
{
    const bool fixedSeed = !m_options.recordFile.empty() || !m_options.screenshotFile.empty();
    ConsoleOptions options;
    options.dataDirectory = m_dataDirectory;
    options.seed = m_options.seed.value_or(fixedSeed ? 1 : std::random_device {}());
    options.configFile = m_options.configFile;
    options.settings = m_options.settings;
#ifndef __EMSCRIPTEN__
    // The set-up data is most of the console's build, and the first frame waits for it.
    options.setupHelpers.count = 3;
    options.setupHelpers.around = InPlainLocale;
#endif
    std::ostream* record = nullptr;
    if (!m_options.recordFile.empty()) {
        m_record.open(m_options.recordFile, std::ios::trunc);
        if (!m_record) {
            std::cerr << "pixelora: cannot write " << m_options.recordFile << '\n';
            return false;
        }
        std::string replay = "pixelora-sim";
        if (options.seed != 1)
            replay += " --seed " + std::to_string(options.seed);
        if (!m_options.dataDirectory.empty())
            replay += " --data-dir COPY-OF-THE-DATA-DIRECTORY-AS-IT-WAS";
        if (!options.configFile.empty())
            replay += " --config " + options.configFile;
        for (const auto& [key, value] : options.settings)
            replay += " --set " + key + "=" + value;
        m_record << "# Recorded by pixelora. Replay: " << replay << " " << m_options.recordFile << '\n';
        record = &m_record;
    }
    try {
        m_console = std::make_unique<Console>(options);
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return false;
    }
    try {
        m_help.Load(m_console->Data());
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return false;
    }
    m_palette.Load(m_console->Data());
    m_driver = std::make_unique<ConsoleDriver>(*m_console, record);
#ifdef __EMSCRIPTEN__
    WebPage::Attach(m_console.get(), m_window, m_renderer);
    WebPage::OnVisibility([this](bool hidden) {
        if (hidden) {
            ReleaseEverything();
            m_minimized = true;
            RaisePause();
            // The loop stands still while hidden: the save goes to the browser's storage now.
            WebPage::SyncSavedData(m_dataDirectory);
        } else {
            m_minimized = false;
            RaiseResume();
            Render(true);
        }
    });
#endif
    m_router = std::make_unique<InputRouter>(*m_driver);
    return true;
}

int DesktopApp::RunWindow()
{
    ScriptPlayer replay;
    int status = 0;
    if (!m_options.replayFile.empty() && !LoadScript(m_options.replayFile, replay, status))
        return status;
    FramePacer pacer(Platform::Current().requestedFrameRate);
    replay.BeforeFrame(*m_driver);
    m_driver->RunFrame();
    Render(true);
    if (m_showAfterFirstDraw) {
        // Drawn into the hidden window's buffer: shown, and the buffer put on it at once.
        m_showAfterFirstDraw = false;
        SDL_ShowWindow(m_window);
        SDL_UpdateWindowSurface(m_window);
    }
    m_firstFrameMemory.Close();
    LetSetUpDataGo();
    if (std::getenv("PIXELORA_FIRST_FRAME_REPORT") != nullptr) {
        const auto sinceMain = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - startTime).count();
        const auto wall = std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::chrono::system_clock::now().time_since_epoch()).count();
        std::cerr << "pixelora: first frame on screen at " << wall << " ns (" << sinceMain << " ms after main)\n";
    }
    pacer.Start(Clock::now());
#ifdef __EMSCRIPTEN__
    WebPage::FirstFrameShown();
#endif
    // Opening sound and looking for controllers take tens of milliseconds (a missing sound
    // device longer; a browser allows no sound before the first touch anyway): done once the
    // console is on screen, so it shows sooner; so is painting the window's icon.
    m_sound.Open();
    SetWindowIcon();
    if (m_screenSaverLater)
        SDL_DisableScreenSaver();
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
        m_controllers.OpenAttached();
    else
        Log::Write(std::string("No game controllers: ") + SDL_GetError());
#ifdef __EMSCRIPTEN__
    // The browser calls back at its animation frames; the pacer turns them into 1/60 s steps.
    // The loop outlives this call (the page keeps it), so what it uses lives on the heap.
    m_pacer = new FramePacer(pacer);
    m_replay = new ScriptPlayer(std::move(replay));
    WebPage::RunLoop([this] { return StepWindow(*m_pacer, *m_replay); });
    return 0;
#else
    FindDisplayConnection();
    while (StepWindow(pacer, replay))
        WaitForNextFrame(pacer, replay);
    m_driver->FlushRecord();
    if (std::getenv("PIXELORA_FIRST_FRAME_REPORT") != nullptr)
        std::cerr << "pixelora: " << m_driver->FramesRun() << " frames, " << m_draws << " drawn, " << m_fullDraws
                  << " of them in full\n";
    return 0;
#endif
}

bool DesktopApp::StepWindow(FramePacer& pacer, ScriptPlayer& replay)
{
#ifdef __EMSCRIPTEN__
    // What the browser queued since its last callback goes to the frames due now.
    PumpEvents();
    if (!m_running)
        return false;
    WebPage::FollowPageSize(m_window);
    // Also while hidden: the save made as the page went away reaches the browser's storage.
    WebPage::AfterFrames(m_dataDirectory);
#endif
    if (m_minimized) {
        // Nothing to see and nothing runs, as on a phone in the background.
#ifndef __EMSCRIPTEN__
        PumpEvents();
        if (!m_running)
            return false;
        if (m_minimized)
            SDL_WaitEventTimeout(nullptr, 100);
#endif
        pacer.Start(Clock::now());
        return true;
    }
    // The frames whose time has come run before the input that came after them is taken, so
    // waking for input several frames into a wait gives every frame its input as waking at
    // each frame would.
    const int steps = pacer.StepsDue(Clock::now(), m_plannedFrames);
    m_plannedFrames = 1;
    for (int step = 0; step < steps && !m_console->HasQuit(); ++step) {
        if (!replay.Ended())
            replay.BeforeFrame(*m_driver);
        m_driver->RunFrame();
    }
    // The exit menu quit the game; it has saved already.
    if (m_console->HasQuit())
        return false;
    if (steps > 0) {
        Render(false);
        m_sound.PauseWhenSilent();
    }
#ifndef __EMSCRIPTEN__
    // Waiting on the display's connection takes the window's input as it comes (a signal
    // interrupts the wait too); SDL's other sources (a controller plugged in) are looked at
    // twice a second.
    if (m_displayConnection < 0 || m_pumpDue || m_driver->FramesRun() - m_framesAtPump >= 30)
        PumpEvents();
    if (!m_running)
        return false;
#endif
    if (m_driver->FramesRun() - m_framesAtHousekeeping >= 64) {
        m_framesAtHousekeeping = m_driver->FramesRun();
        m_links.Reap();
        // The window has no `dump log` or `dump sounds`: what the sim keeps for them is let go.
        Log::TakeLines();
        CallRecord::Take();
    }
    return true;
}

void DesktopApp::PumpEvents()
{
    m_pumpDue = false;
    m_framesAtPump = m_driver->FramesRun();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        m_eventsCame = true;
        HandleEvent(event);
    }
}

void DesktopApp::FindDisplayConnection()
{
#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(m_window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        m_displayConnection = ConnectionNumber(info.info.x11.display);
        m_display = info.info.x11.display;
    }
#endif
}

bool DesktopApp::ShownPumpDue() const
{
#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__)
    // Showing waits for the display's answer and queues what input came with it, where waiting
    // on the connection no longer sees it; when none came, SDL's sources need no look (a pump
    // costs a flush, a read and the controllers' update).
    if (m_display != nullptr)
        return QLength(static_cast<Display*>(m_display)) > 0;
#endif
    return true;
}

int DesktopApp::FramesUntilWork(const ScriptPlayer& replay) const
{
    // The sleep's cap: SDL's other sources, the housekeeping and what other threads hand the
    // frames (service answers, ad events) are looked at at least this often; while sound plays
    // its device is paused soon after it falls silent.
    const std::uint64_t cap = m_sound.IsOpen() && !m_sound.IsPaused() ? soundingFramesAtMost : framesAtMost;
    const std::uint64_t frames = std::min(m_console->FramesUntilWork(cap), replay.FramesUntilEvent(cap));
    return static_cast<int>(std::clamp<std::uint64_t>(frames, 1, cap));
}

void DesktopApp::WaitForNextFrame(FramePacer& pacer, const ScriptPlayer& replay)
{
    // With a joystick attached SDL polls it every millisecond while waiting for events, so then
    // a plain sleep is the one wake-up, and the controller's input is looked for at every frame.
    if (m_controllers.JoysticksAttached() > 0) {
        std::this_thread::sleep_until(pacer.NextDeadline());
        m_pumpDue = true;
        return;
    }
#ifndef __EMSCRIPTEN__
    if (m_displayConnection >= 0) {
        // Input comes through the display's connection: waiting on it alone spares SDL's own
        // wait, which looks at every source several times a frame. While the console foresees
        // frames that change nothing, the wait lasts until the first that may change something,
        // drawn at its own time. Otherwise, while no input comes, two frames run a wake-up (a
        // change shows at most a frame late); right after input the next frame is drawn at its
        // own time, so what a press does shows at once.
        const bool quiet = !m_eventsCame;
        m_eventsCame = false;
        const int idle = FramesUntilWork(replay);
        m_plannedFrames = idle > 1 ? idle : (quiet ? 2 : 1);
        const Clock::time_point deadline = pacer.NextDeadline(m_plannedFrames);
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return;
        pollfd connection { m_displayConnection, POLLIN, 0 };
        // Input, or a signal (a termination comes as an event): StepWindow runs the frames due
        // by now and then takes it.
        if (poll(&connection, 1, static_cast<int>((left + 999) / 1000)) != 0)
            m_pumpDue = true;
        return;
    }
#endif
    // An event ends the wait and stays queued: StepWindow runs the frames due by then before
    // it takes it, so it goes to the frame after them, as with the display's connection.
    m_plannedFrames = FramesUntilWork(replay);
    const Clock::time_point deadline = pacer.NextDeadline(m_plannedFrames);
    const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now()).count();
    if (left > 0)
        SDL_WaitEventTimeout(nullptr, static_cast<int>((left + 999) / 1000));
}

bool DesktopApp::LoadScript(const std::string& path, ScriptPlayer& player, int& status)
{
    std::ifstream file(path);
    if (!file) {
        std::cerr << "pixelora: cannot open " << path << '\n';
        status = 1;
        return false;
    }
    SimScript script;
    std::string error;
    if (!script.Parse(file, error)) {
        std::cerr << "pixelora: " << path << ": " << error << '\n';
        status = 2;
        return false;
    }
    for (const SimCommand& command : script.Commands()) {
        if (command.kind == SimCommand::Kind::Click && m_console->Ui().Find(command.argument) == nullptr) {
            std::cerr << "pixelora: " << path << ": line " << command.line << ": unknown UI element \""
                      << command.argument << "\"\n";
            status = 2;
            return false;
        }
    }
    player = ScriptPlayer(script.Commands());
    return true;
}

void DesktopApp::LetSetUpDataGo()
{
    m_console->ReleaseSetupData();
#ifdef __GLIBC__
    // Built on threads of their own, the console and its parsed documents are in arenas no other
    // allocation shares for long: what letting them go freed goes back now instead of staying.
    malloc_trim(0);
#endif
}

int DesktopApp::RunScreenshot()
{
    LetSetUpDataGo();
    ScriptPlayer player;
    int status = 0;
    if (!m_options.script.empty() && !LoadScript(m_options.script, player, status))
        return status;
    while (static_cast<long long>(m_driver->FramesRun()) < m_options.screenshotFrames) {
        player.BeforeFrame(*m_driver);
        m_driver->RunFrame();
    }
    m_showHelp = m_options.showHelp;
    Render(true);
#ifdef __EMSCRIPTEN__
    std::cerr << "pixelora: no screenshots in the browser\n";
    return 1;
#else
    std::string error;
    if (!PngWriter::Write(*m_screenshotSurface, m_options.screenshotFile, error)) {
        std::cerr << "pixelora: cannot write " << m_options.screenshotFile << ": " << error << '\n';
        return 1;
    }
    return 0;
#endif
}

void DesktopApp::HandleEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
        ReleaseEverything();
        m_driver->AppQuit();
        m_running = false;
        break;
    case SDL_WINDOWEVENT:
        HandleWindowEvent(event.window);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        HandleKey(event.key);
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
            if (m_showHelp) {
                ShowHelp(false);
            } else {
                PointerDown(SourceOf(SourceKind::Mouse, 0), static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            }
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID && (event.motion.state & SDL_BUTTON_LMASK) != 0)
            PointerMove(SourceOf(SourceKind::Mouse, 0), static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
            PointerUp(SourceOf(SourceKind::Mouse, 0), static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(m_window, &width, &height);
        const float x = event.tfinger.x * static_cast<float>(width);
        const float y = event.tfinger.y * static_cast<float>(height);
        const InputRouter::SourceId source = SourceOf(SourceKind::Finger, event.tfinger.touchId * 131 + event.tfinger.fingerId);
        if (event.type == SDL_FINGERDOWN)
            PointerDown(source, x, y);
        else if (event.type == SDL_FINGERMOTION)
            PointerMove(source, x, y);
        else
            PointerUp(source, x, y);
        break;
    }
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED:
        m_controllers.CountJoysticks();
        break;
    case SDL_CONTROLLERDEVICEADDED:
        m_controllers.CountJoysticks();
        m_controllers.Added(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        // Whatever it held is let go.
        for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button)
            m_router->Release(SourceOf(SourceKind::ControllerButton, ControllerControl(event.cdevice.which, button)));
        for (int direction = 0; direction < 4; ++direction)
            m_router->Release(SourceOf(SourceKind::ControllerStick, ControllerControl(event.cdevice.which, direction)));
        m_controllers.Removed(event.cdevice.which);
        m_controllers.CountJoysticks();
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const auto button = static_cast<SDL_GameControllerButton>(event.cbutton.button);
        const InputRouter::SourceId source
            = SourceOf(SourceKind::ControllerButton, ControllerControl(event.cbutton.which, event.cbutton.button));
        if (event.type == SDL_CONTROLLERBUTTONUP)
            m_router->Release(source);
        else if (m_showHelp)
            ShowHelp(false);
        else if (const ControllerBinding* binding = KeyBindings::FindControllerButton(button))
            m_router->Press(source, KeyBindings::ControlFor(binding->control, binding->menuKey, MenuOnTop()));
        break;
    }
    case SDL_CONTROLLERAXISMOTION:
        HandleControllerAxis(event.caxis);
        break;
    default:
        break;
    }
}

void DesktopApp::HandleWindowEvent(const SDL_WindowEvent& event)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
        ReleaseEverything();
        RaisePause();
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: // a browser page going to the background
        ReleaseEverything();
        m_minimized = true;
        RaisePause();
        break;
    case SDL_WINDOWEVENT_RESTORED:
        m_minimized = false;
        Render(true);
        break;
    case SDL_WINDOWEVENT_SHOWN:
        m_minimized = false;
        Render(true);
        RaiseResume();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        m_minimized = false;
        RaiseResume();
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        LayOutForWindow();
        m_pictures.Clear();
        m_texts.Clear();
        Render(true);
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        Render(true);
        break;
    default:
        break;
    }
}

void DesktopApp::LayOutForWindow()
{
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(m_renderer, &width, &height);
    Platform::Current().displayWidth = width;
    Platform::Current().displayHeight = height;
    GUIManager::Instance().UpdateResolution();
}

void DesktopApp::RaisePause()
{
    if (m_paused)
        return;
    m_paused = true;
    m_driver->AppPause();
}

void DesktopApp::RaiseResume()
{
    if (!m_paused)
        return;
    m_paused = false;
    m_driver->AppResume();
}

void DesktopApp::PressStart()
{
    const InputRouter::SourceId source = SourceOf(SourceKind::Keyboard, SDLK_h);
    m_router->Press(source, { "start", std::nullopt });
    m_router->Release(source);
}

void DesktopApp::ShowHelp(bool shown)
{
    if (shown == m_showHelp)
        return;
    m_showHelp = shown;
    const GUIManager& gui = GUIManager::Instance();
    const bool gameRuns = gui.IsPlaying();
    const bool stopped = m_console->GetWorld().Clock().IsStopped();
    // Pausing goes through start/pause, which an animation's cover covers: then the game goes on.
    if (shown) {
        m_helpPausedGame = gameRuns && !stopped && !gui.Focus().IsCovered();
        if (m_helpPausedGame)
            PressStart();
    } else if (m_helpPausedGame) {
        m_helpPausedGame = false;
        if (gameRuns && stopped && !gui.Focus().IsCovered() && gui.Focus().TopMenu() == nullptr)
            PressStart();
    }
    Render(true);
}

ScreenRenderer::HelpPage DesktopApp::HelpPageNow() const
{
    const GUIManager& gui = GUIManager::Instance();
    const std::string title = gui.ShownGameTitle();
    ScreenRenderer::HelpPage page;
    page.title = title.empty() ? "Pixelora" : title;
    page.buttons = m_help.ButtonsOf(gui.ShownGame());
    return page;
}

void DesktopApp::HandleKey(const SDL_KeyboardEvent& event)
{
    const InputRouter::SourceId source = SourceOf(SourceKind::Keyboard, event.keysym.sym);
    if (event.type == SDL_KEYUP) {
        m_router->Release(source);
        return;
    }
    if (event.repeat != 0)
        return;
    const KeyBinding* binding = KeyBindings::FindKey(event.keysym.sym, event.keysym.mod);
    if (binding == nullptr)
        return;
    if (binding->action == WindowAction::ToggleFullscreen) {
        ToggleFullscreen();
        return;
    }
    // Over the help page every key closes it (and does nothing else).
    if (binding->action == WindowAction::ToggleHelp || m_showHelp) {
        ShowHelp(!m_showHelp);
        return;
    }
    m_router->Press(source, KeyBindings::ControlFor(binding->control, binding->menuKey, MenuOnTop()));
}

bool DesktopApp::MenuOnTop() const { return GUIManager::Instance().Focus().TopMenu() != nullptr; }

void DesktopApp::HandleControllerAxis(const SDL_ControllerAxisEvent& event)
{
    if (event.axis != SDL_CONTROLLER_AXIS_LEFTX && event.axis != SDL_CONTROLLER_AXIS_LEFTY)
        return;
    // Hysteresis, so a stick resting near the threshold does not chatter.
    constexpr int pressAt { 16000 };
    constexpr int releaseBelow { 10000 };
    const bool horizontal = event.axis == SDL_CONTROLLER_AXIS_LEFTX;
    const std::int64_t stick = ControllerControl(event.which, horizontal ? 0 : 2);
    int& direction = m_stickDirections[stick];
    int wanted = direction;
    if (event.value >= pressAt)
        wanted = 1;
    else if (event.value <= -pressAt)
        wanted = -1;
    else if (std::abs(static_cast<int>(event.value)) < releaseBelow)
        wanted = 0;
    if (wanted == direction)
        return;
    if (direction != 0)
        m_router->Release(SourceOf(SourceKind::ControllerStick, stick | (direction > 0 ? 1 : 0)));
    direction = wanted;
    if (direction != 0) {
        const ConsoleControl control = KeyBindings::StickDirection(horizontal, direction > 0);
        m_router->Press(SourceOf(SourceKind::ControllerStick, stick | (direction > 0 ? 1 : 0)),
            KeyBindings::ControlFor(control, control.key, MenuOnTop()));
    }
}

void DesktopApp::ToLayout(float pixelX, float pixelY, float& x, float& y) const
{
    // Mouse coordinates are in window points; the drawing is in output pixels (HiDPI).
    int windowWidth = 1;
    int windowHeight = 1;
    int outputWidth = 1;
    int outputHeight = 1;
    SDL_GetWindowSize(m_window, &windowWidth, &windowHeight);
    SDL_GetRendererOutputSize(m_renderer, &outputWidth, &outputHeight);
    const float pixelsPerPoint = static_cast<float>(outputWidth) / static_cast<float>(std::max(1, windowWidth));
    const UITree& ui = m_console->Ui();
    const ScreenRenderer::Fit fit = ScreenRenderer::FitLayout(outputWidth, outputHeight, ui.ReferenceWidth(), ui.ReferenceHeight());
    x = (pixelX * pixelsPerPoint - fit.offsetX) / fit.scale;
    y = (pixelY * pixelsPerPoint - fit.offsetY) / fit.scale;
}

void DesktopApp::PointerDown(InputRouter::SourceId source, float pixelX, float pixelY)
{
    PointerUp(source, -1.0f, -1.0f);
    float x = 0.0f;
    float y = 0.0f;
    ToLayout(pixelX, pixelY, x, y);
    UITree& ui = m_console->Ui();
    UIElement* hit = ui.HitTest(x, y);
    if (hit == nullptr || hit->Kind() != UIKind::Button)
        return;
    PointerHold hold;
    if (IsConsoleButtonName(hit->Name()) && ui.FindButton(hit->Name()) == hit) {
        // A console button is held as long as the pointer stays on it.
        hold.consoleButton = hit->Name();
        m_router->Press(source, { hit->Name(), std::nullopt });
    } else {
        // Any other button acts on release over it, like a desktop button; sliding off cancels.
        hold.menuButton = hit;
        Render(true);
    }
    m_pointers[source] = hold;
}

void DesktopApp::PointerMove(InputRouter::SourceId source, float pixelX, float pixelY)
{
    const auto held = m_pointers.find(source);
    if (held == m_pointers.end() || held->second.consoleButton.empty())
        return;
    float x = 0.0f;
    float y = 0.0f;
    ToLayout(pixelX, pixelY, x, y);
    const UIElement* button = m_console->Ui().FindButton(held->second.consoleButton);
    if (button == nullptr || !button->Rect().Contains(x, y)) {
        m_router->Release(source);
        m_pointers.erase(held);
    }
}

void DesktopApp::PointerUp(InputRouter::SourceId source, float pixelX, float pixelY)
{
    const auto held = m_pointers.find(source);
    if (held == m_pointers.end())
        return;
    const PointerHold hold = held->second;
    m_pointers.erase(held);
    if (!hold.consoleButton.empty()) {
        m_router->Release(source);
        return;
    }
    float x = 0.0f;
    float y = 0.0f;
    ToLayout(pixelX, pixelY, x, y);
    if (pixelX >= 0.0f && m_console->Ui().HitTest(x, y) == hold.menuButton)
        m_driver->Click(hold.menuButton->Name());
    Render(true);
}

void DesktopApp::ReleaseEverything()
{
    m_pointers.clear();
    m_stickDirections.clear();
    m_router->ReleaseAll();
}

void DesktopApp::ToggleFullscreen()
{
    const bool fullscreen = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(m_window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    m_pictures.Clear();
    Render(true);
}

const UIElement* DesktopApp::HeldMenuButton() const
{
    const UIElement* held = nullptr;
    for (const auto& [source, hold] : m_pointers) {
        if (hold.menuButton != nullptr)
            held = hold.menuButton;
    }
    return held;
}

void DesktopApp::Render(bool force)
{
    if (m_minimized && m_screenshotSurface == nullptr)
        return;
    const UIElement* held = HeldMenuButton();
    // Nothing on screen can have changed unless a counter moved: then nothing is looked at.
    const std::uint64_t objectChanges = Object::ChangesOfAll();
    const std::uint64_t uiChanges = UITree::Changes();
    if (!force && m_looked && objectChanges == m_lookedObjectChanges && uiChanges == m_lookedUiChanges && held == m_lookedHeld)
        return;
    m_looked = true;
    m_lookedObjectChanges = objectChanges;
    m_lookedUiChanges = uiChanges;
    m_lookedHeld = held;
    ShowTitle();
    const std::vector<Vector2>& cells = m_console->CurrentLitCells();
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(m_renderer, &width, &height);
    force = force || width != m_drawnWidth || height != m_drawnHeight;
    if (!force && m_keepsPicture && !m_showHelp) {
        // The window keeps its picture: only what changed is drawn, and only that is shown.
        if (m_screen.DrawChanges(m_renderer, m_console->Ui(), cells, held, m_changedAreas)) {
            if (!m_changedAreas.empty()) {
                ++m_draws;
                SDL_RenderFlush(m_renderer);
#ifdef __EMSCRIPTEN__
                WebPage::PresentRects(m_window, m_changedAreas.data(), static_cast<int>(m_changedAreas.size()));
#else
                SDL_UpdateWindowSurfaceRects(m_window, m_changedAreas.data(), static_cast<int>(m_changedAreas.size()));
#endif
                // Showing it read the display's connection, maybe input too.
                m_pumpDue = m_pumpDue || ShownPumpDue();
            }
            return;
        }
    } else if (!force) {
        // Another renderer draws every frame anew: all of it, but only when something changed.
        const ScreenRenderer::CellRowBits rows = ScreenRenderer::CellRows(cells);
        if (uiChanges == m_drawnUiChanges && held == m_drawnHeld && rows == m_lastRows)
            return;
        m_lastRows = rows;
    }
    m_drawnUiChanges = uiChanges;
    m_drawnHeld = held;
    m_drawnWidth = width;
    m_drawnHeight = height;
    ++m_draws;
    ++m_fullDraws;
    const ScreenRenderer::HelpPage help = m_showHelp ? HelpPageNow() : ScreenRenderer::HelpPage {};
    m_screen.Draw(m_renderer, m_console->Ui(), cells, held, m_showHelp ? &help : nullptr);
    SDL_RenderPresent(m_renderer);
    m_pumpDue = m_pumpDue || ShownPumpDue();
}

} // namespace pixelora
