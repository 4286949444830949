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
    if (on)
        timeStart = 0;
    else if (text != nullptr)
        text->Show();
}

void TextOnOff::Update()
{
    if (!m_on)
        return;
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
