#pragma once

namespace pixelora {

// Hold-to-repeat of one held command: the first step at once, then, once the command has been
// held for the hold delay, one step every repeat interval. The counters count frame time only
// while a step is attempted; Release() starts over.
class HoldRepeat {
public:
    // Whether the step is taken in this frame (call once per frame while the command is held).
    bool IsStepDue(float holdDelay, float repeatInterval);
    void Release();

    bool moveImmediate { true };
    float buttonDownTimer { 0.0f };
    float repeatTimer { 0.0f };
};

} // namespace pixelora
