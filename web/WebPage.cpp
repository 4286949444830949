#include "WebPage.h"

#include "ScreenRenderer.h"

#include "console/Console.h"
#include "save/SaveManager.h"
#include "screen/UIElement.h"
#include "screen/UITree.h"

#include <emscripten.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <system_error>
#include <utility>

namespace pixelora {

namespace {

std::function<bool()> loopStep;
std::function<void(bool)> visibilityHandler;
// What the browser's storage last received of the saved file.
std::string syncedContents;
Console* attachedConsole { nullptr };
SDL_Window* attachedWindow { nullptr };
SDL_Renderer* attachedRenderer { nullptr };
std::string answer;

void LoopCallback()
{
    if (!loopStep())
        emscripten_cancel_main_loop();
}

} // namespace

void WebPage::RunLoop(std::function<bool()> step)
{
    loopStep = std::move(step);
    emscripten_set_main_loop(LoopCallback, 0, 1);
}

void WebPage::FollowPageSize(SDL_Window* window)
{
    static int calls = 0;
    if (++calls % 15 != 1)
        return;
    // In device pixels: the page stretches the canvas over its CSS size, so drawing at full
    // resolution stays sharp on a phone's dense screen.
    const int width = EM_ASM_INT({ return Math.round(window.innerWidth * (window.devicePixelRatio || 1)); });
    const int height = EM_ASM_INT({ return Math.round(window.innerHeight * (window.devicePixelRatio || 1)); });
    int current = 0;
    int currentHeight = 0;
    SDL_GetWindowSize(window, &current, &currentHeight);
    if (width > 0 && height > 0 && (width != current || height != currentHeight))
        SDL_SetWindowSize(window, width, height);
}

void WebPage::FirstFrameShown()
{
    EM_ASM({ Module.pixeloraFirstFrame = performance.now(); });
}

void WebPage::AfterFrames(const std::filesystem::path& directory)
{
    // A few looks a second are enough, and spare the browser a file read in every frame.
    static int calls = 0;
    if (++calls % 15 != 1)
        return;
    SyncSavedData(directory);
}

void WebPage::SyncSavedData(const std::filesystem::path& directory)
{
    // Compared by content: two saves within a second have the same time and often the same size.
    std::ifstream file(directory / "playerInfo.dat", std::ios::binary);
    if (!file)
        return;
    std::string contents((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (contents == syncedContents)
        return;
    syncedContents = std::move(contents);
    EM_ASM({
        FS.syncfs(false, function(err) {
            if (err) console.log("pixelora: saving to the browser's storage failed: " + err);
            Module.pixeloraSaves = (Module.pixeloraSaves || 0) + 1;
        });
    });
}

void WebPage::OnVisibility(std::function<void(bool hidden)> handler) { visibilityHandler = std::move(handler); }

void WebPage::PresentRects(SDL_Window* window, const SDL_Rect* rects, int count)
{
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr || count <= 0)
        return;
    // The picture's bytes are red, green, blue, alpha, as the canvas takes them; the context is
    // the one SDL made at its first present (until then SDL presents itself).
    const int handled = EM_ASM_INT({
        var SDL2 = Module.SDL2;
        if (!SDL2 || !SDL2.ctx || SDL2.ctxCanvas !== Module.canvas) return 0;
        var pitch = $0 >> 2;
        var pixels = $1 >> 2;
        var rects = $2 >> 2;
        var count = $3;
        var width = $4;
        var height = $5;
        for (var r = 0; r < count; ++r) {
            var x = Math.max(0, HEAP32[rects + 4 * r]);
            var y = Math.max(0, HEAP32[rects + 4 * r + 1]);
            var w = Math.min(width - x, HEAP32[rects + 4 * r + 2]);
            var h = Math.min(height - y, HEAP32[rects + 4 * r + 3]);
            if (w <= 0 || h <= 0) continue;
            var image = SDL2.ctx.createImageData(w, h);
            var target = new Int32Array(image.data.buffer);
            for (var row = 0; row < h; ++row) {
                var from = pixels + (y + row) * pitch + x;
                target.set(HEAP32.subarray(from, from + w), row * w);
            }
            var bytes = image.data;
            for (var i = 3; i < bytes.length; i += 4) bytes[i] = 255;
            SDL2.ctx.putImageData(image, x, y);
        }
        return 1;
    }, surface->pitch, surface->pixels, rects, count, surface->w, surface->h);
    if (handled == 0)
        SDL_UpdateWindowSurfaceRects(window, rects, count);
}

void WebPage::SuspendSound(bool suspended)
{
    EM_ASM({
        var audio = Module.SDL2 && Module.SDL2.audioContext;
        if (!audio) return;
        if ($0 && audio.state === "running") audio.suspend();
        else if (!$0 && audio.state === "suspended") audio.resume();
    }, suspended ? 1 : 0);
}

void WebPage::OpenLink(const std::string& address)
{
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); }, address.c_str());
}

void WebPage::Vibrate(int milliseconds)
{
    EM_ASM({ if (navigator.vibrate) navigator.vibrate($0); }, milliseconds);
}

void WebPage::Attach(Console* console, SDL_Window* window, SDL_Renderer* renderer)
{
    attachedConsole = console;
    attachedWindow = window;
    attachedRenderer = renderer;
}

} // namespace pixelora

using pixelora::attachedConsole;

// Called by the page on visibilitychange.
extern "C" EMSCRIPTEN_KEEPALIVE void pixelora_visibility(int hidden)
{
    if (pixelora::visibilityHandler)
        pixelora::visibilityHandler(hidden != 0);
}

// The dot screen as the sim's `dump screen` prints it: 20 rows of 11 columns, row 19 first.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pixelora_dump_screen()
{
    pixelora::answer.clear();
    if (attachedConsole == nullptr)
        return pixelora::answer.c_str();
    std::set<std::pair<int, int>> lit;
    for (const pixelora::Vector2 cell : attachedConsole->LitCells())
        lit.emplace(static_cast<int>(cell.x), static_cast<int>(cell.y));
    for (int row = 19; row >= 0; --row) {
        for (int column = 0; column < 11; ++column)
            pixelora::answer += lit.contains({ column, row }) ? '#' : '.';
        pixelora::answer += '\n';
    }
    return pixelora::answer.c_str();
}

// Where the centre of a UI element is on the page, in CSS pixels: "x y", or "" when unknown.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pixelora_element_center(const char* name)
{
    pixelora::answer.clear();
    if (attachedConsole == nullptr)
        return pixelora::answer.c_str();
    // Console buttons first: a panel label may share a button's name ("speed").
    const pixelora::UIElement* element = attachedConsole->Ui().FindButton(name);
    if (element == nullptr)
        element = attachedConsole->Ui().Find(name);
    if (element == nullptr)
        return pixelora::answer.c_str();
    int windowWidth = 1;
    int windowHeight = 1;
    int outputWidth = 1;
    int outputHeight = 1;
    SDL_GetWindowSize(pixelora::attachedWindow, &windowWidth, &windowHeight);
    SDL_GetRendererOutputSize(pixelora::attachedRenderer, &outputWidth, &outputHeight);
    const float pixelsPerPoint = static_cast<float>(outputWidth) / static_cast<float>(std::max(1, windowWidth));
    const pixelora::UITree& ui = attachedConsole->Ui();
    const auto fit = pixelora::ScreenRenderer::FitLayout(outputWidth, outputHeight, ui.ReferenceWidth(), ui.ReferenceHeight());
    const auto rect = element->Rect();
    // Window points to the canvas's CSS pixels.
    const double cssPerPoint = EM_ASM_DOUBLE({ return Module.canvas.clientWidth / Module.canvas.width; })
        * static_cast<double>(outputWidth) / static_cast<double>(std::max(1, windowWidth)) / pixelsPerPoint;
    const double x = ((rect.x + rect.width / 2.0f) * fit.scale + fit.offsetX) / pixelsPerPoint * cssPerPoint;
    const double y = ((rect.y + rect.height / 2.0f) * fit.scale + fit.offsetY) / pixelsPerPoint * cssPerPoint;
    pixelora::answer = std::to_string(x) + " " + std::to_string(y);
    return pixelora::answer.c_str();
}

// A line of `dump state`, by key ("" when absent).
extern "C" EMSCRIPTEN_KEEPALIVE const char* pixelora_state(const char* key)
{
    pixelora::answer.clear();
    if (attachedConsole == nullptr)
        return pixelora::answer.c_str();
    const std::string prefix = std::string(key) + "=";
    for (const std::string& line : attachedConsole->DumpState()) {
        if (line.rfind(prefix, 0) == 0)
            pixelora::answer = line.substr(prefix.size());
    }
    return pixelora::answer.c_str();
}

// A saved value, by its field name ("" when absent).
extern "C" EMSCRIPTEN_KEEPALIVE const char* pixelora_saved(const char* name)
{
    pixelora::answer.clear();
    for (const auto& [field, value] : pixelora::SaveManager::DumpFields()) {
        if (field == name)
            pixelora::answer = value;
    }
    return pixelora::answer.c_str();
}
