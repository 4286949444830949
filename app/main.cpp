#include "AppOptions.h"
#include "DesktopApp.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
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
