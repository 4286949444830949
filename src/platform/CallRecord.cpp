#include "platform/CallRecord.h"

#include "core/World.h"

namespace pixelora {

std::vector<CallRecord::Entry>& CallRecord::Entries()
{
    static std::vector<Entry> entries;
    return entries;
}

void CallRecord::Add(std::string operation)
{
    const World* world = World::CurrentOrNull();
    const std::uint64_t frame = world != nullptr ? world->Clock().FrameCount() : 0;
    // Bounded, so a long run that never dumps does not grow without end.
    if (Entries().size() >= 100000)
        Entries().erase(Entries().begin(), Entries().begin() + 50000);
    Entries().push_back({ frame, std::move(operation) });
}

std::vector<CallRecord::Entry> CallRecord::Take()
{
    std::vector<Entry> taken;
    taken.swap(Entries());
    return taken;
}

void CallRecord::Clear() { Entries().clear(); }

} // namespace pixelora
