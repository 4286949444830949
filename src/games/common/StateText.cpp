/*
 * Turns a position into cell text, rounding before the cast because the cast alone would cut 3.9
 * to 3.
 */
#include "games/common/StateText.h"

#include "core/FunctionLibrary.h"

#include <cstdio>

namespace pixelora {

std::string StateText::Cell(Vector2 position)
{
    const Vector2 cell = FunctionLibrary::Round(position);
    char text[32];
    std::snprintf(text, sizeof text, "%d,%d", static_cast<int>(cell.x), static_cast<int>(cell.y));
    return text;
}

} // namespace pixelora
