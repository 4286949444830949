#pragma once

#include <cstdint>

namespace pixelora {

// The operating system's vibration service.
class Vibrator {
public:
    virtual ~Vibrator() = default;
    virtual bool HasVibrator() = 0;
    virtual void Vibrate(std::int64_t milliseconds) = 0;
    virtual void Cancel() = 0;
};

} // namespace pixelora
