#include "PicturePainter.h"
#include "SkinPalette.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pixelora {
namespace {

// The window draws these pictures from a strip (a few rows shown again down the height, or a few
// columns shown again across the width): painted whole, each must be that strip repeated, pixel for
// pixel, whatever the size.
TEST(PicturePainterTest, PicturesDrawnFromAStripAreThatStripRepeated)
{
    struct Case {
        std::string picture;
        bool rowsRepeat;
    };
    const std::vector<Case> cases { { "MenuBackdrop", true }, { "LoadingCover", true }, { "HouseCard", false } };
    const SkinPalette palette;
    const PicturePainter painter(palette);
    constexpr int strip { 32 };
    for (const Case& item : cases) {
        EXPECT_EQ(PicturePainter::IsUniform(item.picture), item.rowsRepeat) << item.picture;
        EXPECT_EQ(PicturePainter::IsRowUniform(item.picture), !item.rowsRepeat) << item.picture;
        for (const auto& [width, height] : std::vector<std::pair<int, int>> { { 540, 960 }, { 333, 777 }, { 1080, 1920 } }) {
            SCOPED_TRACE(item.picture + " " + std::to_string(width) + "x" + std::to_string(height));
            const Canvas whole = painter.Paint(item.picture, width, height, false);
            const Canvas part = item.rowsRepeat ? painter.Paint(item.picture, width, strip, false)
                                                : painter.Paint(item.picture, strip, height, false);
            int differing = 0;
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const int px = item.rowsRepeat ? x : x % strip;
                    const int py = item.rowsRepeat ? y % strip : y;
                    const auto expected = part.Pixels()[static_cast<std::size_t>(py * part.Width() + px)];
                    differing += whole.Pixels()[static_cast<std::size_t>(y * width + x)] != expected ? 1 : 0;
                }
            }
            EXPECT_EQ(differing, 0);
        }
    }
}

} // namespace
} // namespace pixelora
