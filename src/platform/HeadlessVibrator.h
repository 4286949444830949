#pragma once

#include "platform/Vibrator.h"

namespace pixelora {

// A vibrator that is present and does nothing; the calls are recorded by EasyVibro.
class HeadlessVibrator final : public Vibrator {
public:
    bool HasVibrator() override { return true; }
    void Vibrate(std::int64_t) override { }
    void Cancel() override { }
};

} // namespace pixelora
