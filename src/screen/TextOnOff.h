#pragma once

#include "core/Object.h"

namespace pixelora {

class UIElement;

// Blinks a text label by counting frames, so it blinks on while the game clock is stopped.
class TextOnOff : public Object {
public:
    explicit TextOnOff(UIElement* label = nullptr);

    // Switching on restarts the count; switching off leaves the text shown.
    void SetOn(bool on);
    bool IsOn() const { return m_on; }

    void Update() override;
    std::uint64_t FramesUntilUpdateActs() const override;

    UIElement* text { nullptr };
    bool state { false };
    int timeStart { 0 };

private:
    static constexpr int framesPerChange { 30 };

    bool m_on { false };
};

} // namespace pixelora
