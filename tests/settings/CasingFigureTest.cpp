/*
 * Builds a console for each of five display sizes and compares the rectangles of the two casing
 * images and the figure after one frame.
 */
#include "console/Console.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

namespace pixelora {
namespace {

// On every display the casing is laid out symmetrically, and the figure stays on the right
// casing part instead of hanging over the window's edge.
TEST(CasingFigureTest, NarrowDisplaysKeepTheCasingSymmetricAndTheFigureOnIt)
{
    const auto directory = std::filesystem::temp_directory_path() / ("pixelora-figure-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(directory);
    for (const auto& [width, height] : { std::pair { 400, 800 }, std::pair { 405, 900 }, std::pair { 360, 800 },
             std::pair { 420, 1500 }, std::pair { 1080, 1920 } }) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        // Set before the console is built, so that its layout starts from this size.
        Platform::Current().displayWidth = width;
        Platform::Current().displayHeight = height;
        ConsoleOptions options;
        options.dataDirectory = directory;
        Console console(options);
        console.RunFrame();
        const UIRect left = console.Ui().Get("casingLeftImage").Rect();
        const UIRect right = console.Ui().Get("casingRightImage").Rect();
        const UIRect figure = console.Ui().Get("boyAnimator").Rect();
        // The left gap must equal the right one: what remains of the reference width beyond the
        // right image's far edge.
        EXPECT_NEAR(left.x, console.Ui().ReferenceWidth() - (right.x + right.width), 0.01f);
        EXPECT_NEAR(left.width, right.width, 0.01f);
        EXPECT_GE(figure.x, right.x);
        EXPECT_LE(figure.x + figure.width, right.x + right.width);
        // A figure of no width could pass both edge checks.
        EXPECT_GT(figure.width, 0.0f);
    }
    // The Platform is shared with other tests, so the display size is put back.
    Platform::Current() = Platform {};
    std::filesystem::remove_all(directory);
}

} // namespace
} // namespace pixelora
