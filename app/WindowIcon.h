#pragma once

#include "Canvas.h"

namespace pixelora {

// The game's icon, drawn from the console's own dots: a piece falling onto a stack on the
// LCD panel, each dot in the screen's style. The window shows it and the install ships it.
class WindowIcon {
public:
    static Canvas Paint(int size);
};

} // namespace pixelora
