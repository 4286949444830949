// A small X11 helper for measure_window.sh: waits for a window to show something, sends keys
// through the XTest extension, and saves what a window shows as a PNG.
//   x11_helper wait TITLE      prints the wall-clock time (ns) when a window whose title contains
//                              TITLE is mapped and no longer one flat colour
//   x11_helper run TITLE PROGRAM [ARG...]
//                              starts PROGRAM (its standard output to /dev/null) and, once its
//                              window shows something, prints "PID EXEC_NS FIRST_NS" and leaves
//                              it running; the clock starts just before the exec, after this
//                              helper's own start-up, so only the program's start is measured
//   x11_helper keys TITLE K... sends each key (an X keysym name), click:X,Y or sleep:MS
//   x11_helper shot TITLE FILE saves the window's picture
// Built by the script: g++ x11_helper.cpp -lX11 -lXext libXtst.so.6 $(pkg-config --cflags --libs sdl2 SDL2_image)
#include <SDL.h>
#include <SDL_image.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

extern "C" int XTestFakeKeyEvent(Display*, unsigned int, int, unsigned long);
extern "C" int XTestFakeButtonEvent(Display*, unsigned int, int, unsigned long);
extern "C" int XTestFakeMotionEvent(Display*, int, int, int, unsigned long);

namespace {

Window FindWindow(Display* display, Window window, const char* title)
{
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name != nullptr) {
        const bool match = std::strstr(name, title) != nullptr;
        XFree(name);
        XWindowAttributes attributes;
        if (match && XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable)
            return window;
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned int index = 0; index < count && found == 0; ++index)
        found = FindWindow(display, children[index], title);
    if (children != nullptr)
        XFree(children);
    return found;
}

// A picture of the window. Through shared memory when the server offers it: a 2 MB picture sent
// over the socket took 4 to 6 ms, during which the single-threaded server made the measured
// program wait, and the first frame was stamped only once it had arrived. The segment is as large
// as the screen, made and filled once before the program starts (the first filling of fresh
// shared memory took as long as a picture over the socket).
class Grabber {
public:
    explicit Grabber(Display* display)
        : m_display(display)
    {
        if (!XShmQueryExtension(display))
            return;
        const int screen = DefaultScreen(display);
        m_segment.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(ScreenBytes()), IPC_CREAT | 0600);
        if (m_segment.shmid < 0)
            return;
        void* address = shmat(m_segment.shmid, nullptr, 0);
        // Gone with the last detach, also if this helper is killed.
        shmctl(m_segment.shmid, IPC_RMID, nullptr);
        if (address == reinterpret_cast<void*>(-1))
            return;
        m_segment.shmaddr = static_cast<char*>(address);
        m_segment.readOnly = False;
        if (!XShmAttach(display, &m_segment)) {
            shmdt(m_segment.shmaddr);
            m_segment.shmaddr = nullptr;
            return;
        }
        m_shared = true;
        XImage* whole = Header(DefaultVisual(display, screen), DefaultDepth(display, screen), DisplayWidth(display, screen),
            DisplayHeight(display, screen));
        if (whole != nullptr) {
            XShmGetImage(display, DefaultRootWindow(display), whole, 0, 0, AllPlanes);
            whole->data = nullptr;
            XDestroyImage(whole);
        }
        XSync(display, False);
    }
    ~Grabber()
    {
        Drop();
        if (m_shared) {
            XShmDetach(m_display, &m_segment);
            XSync(m_display, False);
            shmdt(m_segment.shmaddr);
        }
    }
    Grabber(const Grabber&) = delete;
    Grabber& operator=(const Grabber&) = delete;

    // Valid until the next call.
    XImage* Grab(Window window)
    {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(m_display, window, &attributes))
            return nullptr;
        if (!m_shared) {
            Drop();
            m_image = XGetImage(m_display, window, 0, 0, static_cast<unsigned>(attributes.width),
                static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
            return m_image;
        }
        if (m_image == nullptr || m_image->width != attributes.width || m_image->height != attributes.height) {
            Drop();
            m_image = Header(attributes.visual, attributes.depth, attributes.width, attributes.height);
        }
        return m_image != nullptr && XShmGetImage(m_display, window, m_image, 0, 0, AllPlanes) ? m_image : nullptr;
    }

private:
    // An image whose pixels are the segment, or none when the segment is too small for it.
    XImage* Header(Visual* visual, int depth, int width, int height)
    {
        XImage* image = XShmCreateImage(m_display, visual, static_cast<unsigned>(depth), ZPixmap, m_segment.shmaddr,
            &m_segment, static_cast<unsigned>(width), static_cast<unsigned>(height));
        if (image != nullptr && static_cast<long>(image->bytes_per_line) * image->height > ScreenBytes()) {
            image->data = nullptr;
            XDestroyImage(image);
            return nullptr;
        }
        return image;
    }
    long ScreenBytes() const
    {
        const int screen = DefaultScreen(m_display);
        return static_cast<long>(DisplayWidth(m_display, screen)) * DisplayHeight(m_display, screen) * 4;
    }
    void Drop()
    {
        if (m_image == nullptr)
            return;
        if (m_shared)
            m_image->data = nullptr;
        XDestroyImage(m_image);
        m_image = nullptr;
    }

    Display* m_display;
    bool m_shared { false };
    XShmSegmentInfo m_segment {};
    XImage* m_image { nullptr };
};

bool ShowsSomething(XImage* image)
{
    const unsigned long first = XGetPixel(image, 0, 0);
    for (int y = 0; y < image->height; y += 7) {
        for (int x = 0; x < image->width; x += 7) {
            if (XGetPixel(image, x, y) != first)
                return true;
        }
    }
    return false;
}

long long NowNs()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

// Polls every millisecond until a window titled TITLE is mapped and drawn; 0 when none came.
long long WaitForFirstFrame(Display* display, Grabber& grabber, const char* title, pid_t child)
{
    for (int attempt = 0; attempt < 20000; ++attempt) {
        if (Window window = FindWindow(display, DefaultRootWindow(display), title)) {
            if (XImage* image = grabber.Grab(window); image != nullptr && ShowsSomething(image))
                return NowNs();
        }
        if (child > 0 && waitpid(child, nullptr, WNOHANG) == child)
            return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return 1;
    const std::string command = argv[1];
    const char* title = argv[2];
    if (command == "wait") {
        Grabber grabber(display);
        const long long first = WaitForFirstFrame(display, grabber, title, 0);
        if (first == 0)
            return 1;
        std::printf("%lld\n", first);
        return 0;
    }
    if (command == "run" && argc >= 4) {
        Grabber grabber(display);
        std::fflush(stdout);
        const long long exec = NowNs();
        const pid_t child = fork();
        if (child < 0)
            return 1;
        if (child == 0) {
            const int null = open("/dev/null", O_WRONLY);
            if (null >= 0)
                dup2(null, STDOUT_FILENO);
            execv(argv[3], argv + 3);
            _exit(127);
        }
        const long long first = WaitForFirstFrame(display, grabber, title, child);
        if (first == 0)
            return 1;
        std::printf("%d %lld %lld\n", static_cast<int>(child), exec, first);
        return 0;
    }
    if (command == "keys") {
        // Without a window manager the keyboard follows the pointer: put both on the window.
        if (Window window = FindWindow(display, DefaultRootWindow(display), title)) {
            XWarpPointer(display, None, window, 0, 0, 0, 0, 20, 20);
            XSetInputFocus(display, window, RevertToParent, CurrentTime);
            XFlush(display);
        }
        for (int index = 3; index < argc; ++index) {
            if (std::strncmp(argv[index], "click:", 6) == 0) {
                int x = 0;
                int y = 0;
                std::sscanf(argv[index] + 6, "%d,%d", &x, &y);
                XTestFakeMotionEvent(display, -1, x, y, 0);
                XFlush(display);
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                XTestFakeButtonEvent(display, 1, True, 0);
                XFlush(display);
                std::this_thread::sleep_for(std::chrono::milliseconds(60));
                XTestFakeButtonEvent(display, 1, False, 0);
                XFlush(display);
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                continue;
            }
            if (std::strncmp(argv[index], "sleep:", 6) == 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[index] + 6)));
                continue;
            }
            const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(argv[index]));
            XTestFakeKeyEvent(display, code, True, 0);
            XFlush(display);
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
            XTestFakeKeyEvent(display, code, False, 0);
            XFlush(display);
            std::this_thread::sleep_for(std::chrono::milliseconds(120));
        }
        return 0;
    }
    if (command == "shot" && argc == 4) {
        Grabber grabber(display);
        const Window window = FindWindow(display, DefaultRootWindow(display), title);
        XImage* image = window != 0 ? grabber.Grab(window) : nullptr;
        if (image == nullptr)
            return 1;
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, image->width, image->height, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < image->height; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < image->width; ++x)
                row[x] = 0xFF000000u | static_cast<Uint32>(XGetPixel(image, x, y) & 0xFFFFFFu);
        }
        const int status = IMG_SavePNG(surface, argv[3]);
        SDL_FreeSurface(surface);
        return status == 0 ? 0 : 1;
    }
    return 2;
}
