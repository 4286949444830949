#pragma once

#include "core/Vector2.h"

#include <string>

namespace pixelora {

// How the games write their objects in `dump state` lines.
class StateText {
public:
    // The rounded cell of a position as "x,y".
    static std::string Cell(Vector2 position);
};

} // namespace pixelora
