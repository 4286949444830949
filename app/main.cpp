#include "AppOptions.h"
#include "DesktopApp.h"
#include "FirstFrameMemory.h"

#include <iostream>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <string>
#include <vector>

int main(int argc, char** argv)
{
#ifdef __GLIBC__
    // The pictures are large and come and go (the picture cache lets the unused ones go): with a
    // fixed threshold each stays a mapping of its own, given back whole when let go. Left to
    // itself glibc raises the threshold once one is freed, and the later ones land in a heap that
    // keeps their pages after they are gone.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
#ifndef __EMSCRIPTEN__
    pixelora::FirstFrameMemory::Install();
#endif
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    auto options = pixelora::AppOptions::Parse(arguments, std::cerr);
    if (!options) {
        std::cerr << pixelora::AppOptions::Usage();
        return 2;
    }
    if (options->helpRequested) {
        std::cout << pixelora::AppOptions::Usage();
        return 0;
    }
#ifdef __EMSCRIPTEN__
    // The page's loop goes on after main has returned: the application lives as long as the page.
    auto* app = new pixelora::DesktopApp(std::move(*options));
    return app->Run();
#else
    pixelora::DesktopApp app(std::move(*options));
    return app.Run();
#endif
}
