#pragma once

#include "Canvas.h"

#include <map>
#include <string>
#include <string_view>

namespace pixelora {

class SetupData;

// The colours behind the skins' picture names: casing colours per skin and the button colours,
// from screen/skins.json when the set-up data has it, else built-in defaults.
class SkinPalette {
public:
    struct Skin {
        Rgba casing;
        Rgba casingShade;
    };

    static constexpr std::string_view skinsFile { "screen/skins.json" };

    SkinPalette();
    // A malformed file is logged and leaves the defaults in place.
    void Load(const SetupData& data);

    Skin SkinNamed(std::string_view name) const;
    Rgba ButtonColor(std::string_view name) const;

private:
    std::map<std::string, Skin, std::less<>> m_skins;
    std::map<std::string, Rgba, std::less<>> m_buttons;
};

} // namespace pixelora
