#pragma once

#include "GameControllers.h"

#include "platform/Vibrator.h"

namespace pixelora {

// The vibration service on the desktop: the rumble of the first game controller that has one.
class ControllerVibrator final : public Vibrator {
public:
    explicit ControllerVibrator(const GameControllers& controllers)
        : m_controllers(controllers)
    {
    }

    bool HasVibrator() override { return m_controllers.FirstWithRumble() != nullptr; }
    void Vibrate(std::int64_t milliseconds) override;
    void Cancel() override;

private:
    const GameControllers& m_controllers;
};

} // namespace pixelora
