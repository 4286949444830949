#include "TextCache.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace pixelora {
namespace {

// The fallback lookup loads fontconfig when it is asked; the font package the game depends on
// is found through it.
TEST(TextCacheTest, TheFallbackLookupFindsAnInstalledFont)
{
    const std::string file = TextCache::FindFontFile("DejaVu Sans:style=Bold");
    ASSERT_FALSE(file.empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
}

} // namespace
} // namespace pixelora
