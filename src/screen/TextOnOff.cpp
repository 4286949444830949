#include "screen/TextOnOff.h"

#include "screen/UIElement.h"

namespace pixelora {

TextOnOff::TextOnOff(UIElement* label)
    : Object("TextOnOff")
    , text(label)
{
    EnableUpdate();
}

void TextOnOff::SetOn(bool on)
{
    m_on = on;
    if (on) {
        timeStart = 0;
        EnableUpdate();
    }
    else if (text != nullptr)
        text->Show();
}

std::uint64_t TextOnOff::FramesUntilUpdateActs() const
{
    // Off, the next run switches the handler off. On, it counts frames unseen and changes the
    // text once the count has passed framesPerChange.
    if (!m_on || timeStart > framesPerChange)
        return 1;
    return static_cast<std::uint64_t>(framesPerChange - timeStart) + 2;
}

void TextOnOff::Update()
{
    // Off it has nothing to count: its handler rests until it is switched on.
    if (!m_on) {
        DisableUpdate();
        return;
    }
    if (timeStart <= framesPerChange) {
        ++timeStart;
        return;
    }
    timeStart = 0;
    if (text != nullptr)
        text->SetShown(state);
    state = !state;
}

} // namespace pixelora
