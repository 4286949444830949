#include "FirstFrameMemory.h"

#include <SDL.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <utility>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace pixelora {

namespace {

std::size_t PageSize()
{
    static const std::size_t size = [] {
        const long page = sysconf(_SC_PAGESIZE);
        return page > 0 ? static_cast<std::size_t>(page) : std::size_t { 4096 };
    }();
    return size;
}

std::size_t WholePages(std::size_t bytes) { return (bytes + PageSize() - 1) / PageSize() * PageSize(); }

// One mapping handed out block by block, whole pages each, never reused: a block let go gives its
// pages back at once, and the mapping goes with the last block once the reserve is closed.
struct Reserve {
    std::mutex mutex;
    std::atomic<char*> base { nullptr };
    std::atomic<std::size_t> size { 0 };
    std::atomic<bool> open { false };
    std::size_t used { 0 };
    std::vector<std::pair<char*, std::size_t>> blocks;

    bool Contains(const void* pointer) const
    {
        const char* start = base.load(std::memory_order_acquire);
        const auto* at = static_cast<const char*>(pointer);
        return start != nullptr && at >= start && at < start + size.load(std::memory_order_relaxed);
    }

    void* Take(std::size_t bytes)
    {
        if (bytes < FirstFrameMemory::smallestReserved || !open.load(std::memory_order_acquire))
            return nullptr;
        std::lock_guard lock(mutex);
        const std::size_t pages = WholePages(bytes);
        if (!open.load(std::memory_order_relaxed) || pages > size - used)
            return nullptr;
        char* block = base.load(std::memory_order_relaxed) + used;
        used += pages;
        blocks.emplace_back(block, pages);
        return block;
    }

    // Under the lock.
    std::vector<std::pair<char*, std::size_t>>::iterator Find(const void* pointer)
    {
        return std::find_if(blocks.begin(), blocks.end(), [pointer](const auto& block) { return block.first == pointer; });
    }

    std::size_t SizeOf(const void* pointer)
    {
        std::lock_guard lock(mutex);
        const auto found = Find(pointer);
        return found == blocks.end() ? 0 : found->second;
    }

    void Give(void* pointer)
    {
        std::lock_guard lock(mutex);
        const auto found = Find(pointer);
        if (found == blocks.end())
            return;
        madvise(found->first, found->second, MADV_DONTNEED);
        blocks.erase(found);
        UnmapWhenDone();
    }

    // Under the lock.
    void UnmapWhenDone()
    {
        if (open.load(std::memory_order_relaxed) || !blocks.empty() || base.load(std::memory_order_relaxed) == nullptr)
            return;
        char* start = base.exchange(nullptr, std::memory_order_acq_rel);
        munmap(start, size.exchange(0, std::memory_order_relaxed));
        used = 0;
    }
};

Reserve& TheReserve()
{
    static Reserve reserve;
    return reserve;
}

void* SDLCALL Allocate(std::size_t bytes)
{
    if (void* block = TheReserve().Take(bytes))
        return block;
    return std::malloc(bytes);
}

void* SDLCALL AllocateCleared(std::size_t count, std::size_t bytes)
{
    if (bytes != 0 && count > SIZE_MAX / bytes)
        return nullptr;
    // A reserve block has never been written but by the helpers' zeros.
    if (void* block = TheReserve().Take(count * bytes))
        return block;
    return std::calloc(count, bytes);
}

void SDLCALL Free(void* pointer)
{
    if (pointer == nullptr)
        return;
    if (TheReserve().Contains(pointer)) {
        TheReserve().Give(pointer);
        return;
    }
    std::free(pointer);
}

void* SDLCALL Reallocate(void* pointer, std::size_t bytes)
{
    if (pointer == nullptr || !TheReserve().Contains(pointer))
        return std::realloc(pointer, bytes);
    void* moved = std::malloc(bytes);
    if (moved == nullptr)
        return nullptr;
    std::memcpy(moved, pointer, std::min(bytes, TheReserve().SizeOf(pointer)));
    TheReserve().Give(pointer);
    return moved;
}

// Populating faults every page of a range in at once, one call instead of a fault a page, and
// leaves what is in it as it is; where the system cannot, a zero byte is written to each page.
bool Populate(char* start, std::size_t bytes)
{
    const auto first = reinterpret_cast<std::uintptr_t>(start);
    const std::uintptr_t aligned = first / PageSize() * PageSize();
    return madvise(reinterpret_cast<void*>(aligned), first + bytes - aligned, MADV_POPULATE_WRITE) == 0;
}

void WriteZeros(char* start, std::size_t bytes)
{
    for (std::size_t offset = 0; offset < bytes; offset += PageSize())
        static_cast<volatile char*>(start)[offset] = 0;
    if (bytes > 0)
        static_cast<volatile char*>(start)[bytes - 1] = 0;
}

} // namespace

FirstFrameMemory::~FirstFrameMemory() { Close(); }

void FirstFrameMemory::Install() { SDL_SetMemoryFunctions(Allocate, AllocateCleared, Reallocate, Free); }

void FirstFrameMemory::Start(void* buffer, std::size_t bufferBytes, std::size_t reserveBytes)
{
    Join();
    const unsigned cores = std::thread::hardware_concurrency();
    // With a core or two the helpers would only take turns with the start's own threads.
    const std::size_t helpers = cores >= 4 ? 3 : 0;
    if (helpers == 0)
        return;
    Reserve& reserve = TheReserve();
    char* start = nullptr;
    {
        std::lock_guard lock(reserve.mutex);
        if (reserve.base.load() == nullptr && reserveBytes > 0) {
            void* mapped = mmap(nullptr, WholePages(reserveBytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (mapped != MAP_FAILED) {
                start = static_cast<char*>(mapped);
                reserve.size.store(WholePages(reserveBytes));
                reserve.used = 0;
                reserve.base.store(start, std::memory_order_release);
                reserve.open.store(true, std::memory_order_release);
            }
        }
    }
    // In slices the helpers take in turn, so none waits on another's share.
    struct Slice {
        char* start;
        std::size_t bytes;
    };
    auto slices = std::make_shared<std::vector<Slice>>();
    auto cut = [&slices](char* from, std::size_t bytes) {
        constexpr std::size_t slice = 256 * 1024;
        for (std::size_t offset = 0; offset < bytes; offset += slice)
            slices->push_back({ from + offset, std::min(slice, bytes - offset) });
    };
    if (buffer != nullptr)
        cut(static_cast<char*>(buffer), bufferBytes);
    if (start != nullptr)
        cut(start, reserve.size.load());
    if (slices->empty())
        return;
    // Populating leaves the pages' contents alone, so the drawing need not wait for it.
    m_populates = Populate(slices->front().start, std::min(slices->front().bytes, PageSize()));
    auto next = std::make_shared<std::atomic<std::size_t>>(0);
    for (std::size_t helper = 0; helper < helpers; ++helper) {
        try {
            m_helpers.emplace_back([slices, next, populates = m_populates] {
                // A slice that cannot be populated is left to the drawing: writing to it could
                // meet memory no longer there, the drawing going on meanwhile.
                for (std::size_t index = (*next)++; index < slices->size(); index = (*next)++) {
                    if (populates)
                        Populate((*slices)[index].start, (*slices)[index].bytes);
                    else
                        WriteZeros((*slices)[index].start, (*slices)[index].bytes);
                }
            });
        } catch (const std::system_error&) {
            break; // the pages are then written by the drawing, as without helpers
        }
    }
}

void FirstFrameMemory::Ready()
{
    if (!m_populates)
        Join();
}

void FirstFrameMemory::Join()
{
    for (std::thread& helper : m_helpers)
        helper.join();
    m_helpers.clear();
}

void FirstFrameMemory::Close()
{
    Join();
    Reserve& reserve = TheReserve();
    std::lock_guard lock(reserve.mutex);
    if (!reserve.open.exchange(false))
        return;
    char* start = reserve.base.load();
    if (start != nullptr && reserve.used < reserve.size.load())
        madvise(start + reserve.used, reserve.size.load() - reserve.used, MADV_DONTNEED);
    reserve.UnmapWhenDone();
}

std::size_t FirstFrameMemory::ReservedInUse()
{
    Reserve& reserve = TheReserve();
    std::lock_guard lock(reserve.mutex);
    std::size_t bytes = 0;
    for (const auto& block : reserve.blocks)
        bytes += block.second;
    return bytes;
}

bool FirstFrameMemory::ReserveOpen() { return TheReserve().open.load(); }

} // namespace pixelora
