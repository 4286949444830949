#include "FirstFrameMemory.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace pixelora {
namespace {

// What SDL allocates while the reserve is open: the large blocks from it, each given back when let
// go, their contents kept when one grows; the small ones and those after closing as before.
TEST(FirstFrameMemoryTest, LargeBlocksComeFromTheReserveWhileItIsOpen)
{
    // Installed late on purpose: blocks SDL allocated before are freed as they always were.
    void* before = SDL_malloc(256 * 1024);
    FirstFrameMemory::Install();
    std::vector<char> buffer(512 * 1024, 'x');
    FirstFrameMemory memory;
    memory.Start(buffer.data(), buffer.size(), 2u << 20);
    memory.Ready();
    if (!FirstFrameMemory::ReserveOpen())
        GTEST_SKIP() << "fewer than four cores: no reserve";
    SDL_free(before);

    void* small = SDL_malloc(1000);
    EXPECT_EQ(FirstFrameMemory::ReservedInUse(), 0u);
    auto* large = static_cast<unsigned char*>(SDL_malloc(300 * 1024));
    ASSERT_NE(large, nullptr);
    const std::size_t largeBytes = FirstFrameMemory::ReservedInUse();
    EXPECT_GE(largeBytes, 300u * 1024);
    for (std::size_t index = 0; index < 300 * 1024; ++index)
        large[index] = static_cast<unsigned char>(index * 7);
    auto* cleared = static_cast<unsigned char*>(SDL_calloc(4, 64 * 1024));
    ASSERT_NE(cleared, nullptr);
    EXPECT_GT(FirstFrameMemory::ReservedInUse(), largeBytes);
    EXPECT_TRUE(std::all_of(cleared, cleared + 4 * 64 * 1024, [](unsigned char byte) { return byte == 0; }));
    // Larger than what is left: from the C library.
    const std::size_t inUse = FirstFrameMemory::ReservedInUse();
    void* tooLarge = SDL_malloc(4u << 20);
    ASSERT_NE(tooLarge, nullptr);
    EXPECT_EQ(FirstFrameMemory::ReservedInUse(), inUse);

    auto* grown = static_cast<unsigned char*>(SDL_realloc(large, 600 * 1024));
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(FirstFrameMemory::ReservedInUse(), inUse - largeBytes);
    bool kept = true;
    for (std::size_t index = 0; index < 300 * 1024; ++index)
        kept = kept && grown[index] == static_cast<unsigned char>(index * 7);
    EXPECT_TRUE(kept);

    memory.Close();
    EXPECT_FALSE(FirstFrameMemory::ReserveOpen());
    void* afterClosing = SDL_malloc(300 * 1024);
    EXPECT_EQ(FirstFrameMemory::ReservedInUse(), inUse - largeBytes);
    SDL_free(cleared);
    EXPECT_EQ(FirstFrameMemory::ReservedInUse(), 0u);
    for (void* block : { small, static_cast<void*>(grown), tooLarge, afterClosing })
        SDL_free(block);
}

} // namespace
} // namespace pixelora
