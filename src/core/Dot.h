#pragma once

#include "core/Object.h"

namespace pixelora {

// One lit cell of the dot screen, alone or as a child of a group.
class Dot : public Object {
public:
    explicit Dot(std::string name = "Dot")
        : Object(std::move(name))
    {
    }
    Dot(const Dot&) = default;

    bool IsDot() const override { return true; }

    PIXELORA_CLONEABLE(Dot)
};

} // namespace pixelora
