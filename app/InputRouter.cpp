/*
 * Remembers which control each source pressed and counts the holders of every button and key. The
 * sink hears only of a count leaving zero or returning to it.
 */
#include "InputRouter.h"

namespace pixelora {

void InputRouter::Press(SourceId source, const ConsoleControl& control)
{
    if (m_held.contains(source))
        return;
    m_held.emplace(source, control);
    if (!control.button.empty() && m_buttonHolders[control.button]++ == 0)
        m_sink.PressButton(control.button);
    if (control.key && m_keyHolders[*control.key]++ == 0)
        m_sink.KeyEvent(*control.key, true);
}

void InputRouter::Release(SourceId source)
{
    const auto held = m_held.find(source);
    if (held == m_held.end())
        return;
    // Copied because erasing destroys the stored entry. Using the control kept from the press
    // releases what was really pressed, even if the source's binding has changed since.
    const ConsoleControl control = held->second;
    m_held.erase(held);
    if (!control.button.empty() && --m_buttonHolders[control.button] == 0) {
        // The entry goes at zero because IsButtonHeld only asks whether one exists.
        m_buttonHolders.erase(control.button);
        m_sink.ReleaseButton(control.button);
    }
    if (control.key && --m_keyHolders[*control.key] == 0) {
        m_keyHolders.erase(*control.key);
        m_sink.KeyEvent(*control.key, false);
    }
}

void InputRouter::ReleaseAll()
{
    while (!m_held.empty())
        Release(m_held.begin()->first);
}

bool InputRouter::IsButtonHeld(const std::string& button) const { return m_buttonHolders.contains(button); }

} // namespace pixelora
