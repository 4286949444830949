#pragma once

// The console driven as a player drives it, a frame at a time: what the fixtures of several
// subsystems' tests share.

#include "console/Console.h"

#include <string>

namespace pixelora::testing {

inline void RunFrames(Console& console, int count)
{
    for (int frame = 0; frame < count; ++frame)
        console.RunFrame();
}

// A pointer click on a UI element, then a frame.
inline void ClickAndRun(Console& console, const std::string& name)
{
    console.Click(name);
    RunFrames(console, 1);
}

// A console button pressed for a frame, then released for a frame.
inline void TapAndRun(Console& console, const std::string& button)
{
    console.PressButton(button);
    RunFrames(console, 1);
    console.ReleaseButton(button);
    RunFrames(console, 1);
}

} // namespace pixelora::testing
