#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pixelora {

// Sound and vibration calls that reached their device, with the frame they happened in; the
// sim prints them with `dump sounds`.
class CallRecord {
public:
    struct Entry {
        std::uint64_t frame;
        std::string operation;
    };

    static void Add(std::string operation);
    static std::vector<Entry> Take();
    static void Clear();

private:
    static std::vector<Entry>& Entries();
};

} // namespace pixelora
