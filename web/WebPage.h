#pragma once

// The page around the game in a phone's browser: its loop, its size, its storage, links and
// vibration. Only the web build compiles this.

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <string>

namespace pixelora {

class Console;

class WebPage {
public:
    // Mounted on the browser's storage and loaded by the page before main runs.
    static constexpr const char* dataDirectory { "/pixelora" };

    // Calls step at the browser's animation frames until it returns false; does not return.
    static void RunLoop(std::function<bool()> step);
    // The window takes the page's size, so the casing fills a phone's screen in portrait.
    static void FollowPageSize(SDL_Window* window);
    // Tells the page (and its tests) that the console is on screen.
    static void FirstFrameShown();
    // After the frames of one animation frame: a saved file that changed is written through to
    // the browser's storage.
    static void AfterFrames(const std::filesystem::path& dataDirectory);
    // Writes a changed saved file through to the browser's storage now.
    static void SyncSavedData(const std::filesystem::path& dataDirectory);
    // The page's hidden and shown events (the browser stops the loop while hidden, so they come
    // straight from the page): true when hidden.
    static void OnVisibility(std::function<void(bool hidden)> handler);
    // Shows the changed areas of the window's picture. SDL's own web present copies the whole
    // picture (several megabytes on a phone's screen) for every change, however small.
    static void PresentRects(SDL_Window* window, const SDL_Rect* rects, int count);
    // Stops the page's sound processing while nothing plays, and starts it again.
    static void SuspendSound(bool suspended);
    static void OpenLink(const std::string& address);
    static void Vibrate(int milliseconds);
    // What the page's own checks read (the dots, where a button is).
    static void Attach(Console* console, SDL_Window* window, SDL_Renderer* renderer);
};

} // namespace pixelora
