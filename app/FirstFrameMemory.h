#pragma once

#include <cstddef>
#include <thread>
#include <vector>

namespace pixelora {

// The memory the first drawing writes, made ready beforehand on helper threads. A fresh page costs
// its first write a fault, and the first drawing writes some 5 MB of fresh pages: the window's
// buffer, and the first pictures' textures, whose memory SDL clears as it makes each, one after
// the other on the one thread that talks to SDL. Those faults were most of the first drawing.
// Made ready while the console is still being built, the pages cost the drawing nothing.
//
// The textures' memory comes from a reserve SDL's large allocations are taken from while it is
// open (SDL allocates through Install's functions). Each block of it is given back when let go,
// as a mapping of its own would be; what the first drawing did not use goes back when it closes.
class FirstFrameMemory {
public:
    FirstFrameMemory() = default;
    ~FirstFrameMemory();
    FirstFrameMemory(const FirstFrameMemory&) = delete;
    FirstFrameMemory& operator=(const FirstFrameMemory&) = delete;

    // Before SDL allocates anything (SDL's own rule for its memory functions).
    static void Install();
    // Opens a reserve of `reserveBytes` and has helpers write to every page of it and of the
    // window's buffer (whose contents the first drawing replaces).
    void Start(void* buffer, std::size_t bufferBytes, std::size_t reserveBytes);
    // The first drawing can begin: waits for the helpers when they write the pages rather than
    // fault them in (which leaves the contents alone).
    void Ready();
    // The first frame is drawn: no more blocks from the reserve, and its unused part goes back.
    void Close();

    // The allocations at least this large come from the reserve while it is open.
    static constexpr std::size_t smallestReserved { 64 * 1024 };
    // The bytes of reserve blocks still in use, and whether the reserve is open (for tests).
    static std::size_t ReservedInUse();
    static bool ReserveOpen();

private:
    void Join();

    std::vector<std::thread> m_helpers;
    bool m_populates { false };
};

} // namespace pixelora
