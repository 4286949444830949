/*
 * Decides visibility by walking up the parent links, and sets that link when a parent takes
 * ownership of a child.
 */
#include "screen/UIElement.h"

namespace pixelora {

bool UIElement::IsShown() const
{
    for (const UIElement* element = this; element != nullptr; element = element->m_parent) {
        if (!element->m_shown)
            return false;
    }
    return true;
}

UIElement* UIElement::AddChild(std::unique_ptr<UIElement> child)
{
    child->m_parent = this;
    m_children.push_back(std::move(child));
    return m_children.back().get();
}

} // namespace pixelora
