/*
 * Keeps two tables of colours by name, one for skins and one for buttons. The constructor fills
 * them with built-in values, and Load may lay a JSON document over them, taking either the whole
 * document or nothing. Lookups always return a colour, with a fallback for names not in the table.
 */
#include "SkinPalette.h"

#include "data/SetupData.h"
#include "platform/Log.h"

namespace pixelora {

namespace {

// `where` only goes into the error text, so that a message names the entry at fault.
Rgba ReadColor(const nlohmann::json& value, const std::string& where)
{
    if (!value.is_array() || value.size() != 3)
        throw DataError(where + ": must be [red, green, blue]");
    Rgba color;
    std::uint8_t* parts[3] = { &color.r, &color.g, &color.b };
    for (std::size_t index = 0; index < 3; ++index) {
        // The integer test comes first because get<int>() throws its own error on a string and
        // would cut 12.5 down to 12.
        if (!value[index].is_number_integer() || value[index].get<int>() < 0 || value[index].get<int>() > 255)
            throw DataError(where + ": each part must be a whole number from 0 to 255");
        *parts[index] = static_cast<std::uint8_t>(value[index].get<int>());
    }
    return color;
}

} // namespace

SkinPalette::SkinPalette()
    : m_skins {
        { "Yellow", { { 238, 196, 52 }, { 196, 150, 24 } } },
        { "Pink", { { 238, 146, 176 }, { 200, 104, 138 } } },
        { "Black", { { 44, 44, 48 }, { 22, 22, 24 } } },
        { "Blue", { { 56, 102, 192 }, { 32, 64, 140 } } },
        { "Green", { { 74, 162, 94 }, { 42, 116, 62 } } },
        { "Red", { { 198, 46, 46 }, { 142, 26, 26 } } },
        { "Purple", { { 124, 74, 172 }, { 84, 42, 126 } } },
        { "Orange", { { 238, 124, 42 }, { 192, 88, 22 } } },
        { "Blue2", { { 42, 152, 202 }, { 22, 106, 152 } } },
        { "Green2", { { 32, 122, 102 }, { 16, 82, 66 } } },
        { "Silver", { { 192, 196, 202 }, { 142, 146, 154 } } },
    }
    , m_buttons {
        { "Blue", { 52, 92, 204 } },
        { "Yellow", { 246, 202, 44 } },
        { "Green", { 72, 172, 84 } },
    }
{
}

void SkinPalette::Load(const SetupData& data)
{
    // Having no skins file is normal: the tables stay as they are and nothing is logged.
    if (!data.Has(skinsFile))
        return;
    const std::string file(skinsFile);
    try {
        const nlohmann::json& document = data.Document(skinsFile);
        // The document is read into copies, so an error halfway through leaves the members
        // untouched.
        std::map<std::string, Rgba, std::less<>> buttons = m_buttons;
        std::map<std::string, Skin, std::less<>> skins = m_skins;
        if (document.contains("buttonColors")) {
            const auto& colors = document.at("buttonColors");
            if (!colors.is_object())
                throw DataError(file + ": buttonColors: must be an object");
            for (const auto& [name, value] : colors.items())
                buttons[name] = ReadColor(value, file + ": buttonColors." + name);
        }
        if (document.contains("skins")) {
            const auto& list = document.at("skins");
            if (!list.is_array())
                throw DataError(file + ": skins: must be a list");
            for (const auto& entry : list) {
                if (!entry.is_object() || !entry.contains("name") || !entry.at("name").is_string())
                    throw DataError(file + ": skins: every skin needs a name");
                const std::string name = entry.at("name").get<std::string>();
                // Parts the entry leaves out come from the skin of that name in m_skins, or from
                // Blue for a new name. A Pink entry with only a casing keeps the shade 200, 104,
                // 138. A second entry of the same name starts from m_skins again and replaces the
                // first.
                Skin skin = SkinNamed(name);
                if (entry.contains("casing"))
                    skin.casing = ReadColor(entry.at("casing"), file + ": " + name + ".casing");
                if (entry.contains("casingShade"))
                    skin.casingShade = ReadColor(entry.at("casingShade"), file + ": " + name + ".casingShade");
                skins[name] = skin;
            }
        }
        // Reached only once both sections have been read without an error.
        m_buttons = std::move(buttons);
        m_skins = std::move(skins);
    } catch (const std::exception& error) {
        Log::Write(std::string(error.what()) + " (the built-in skin colours are used)");
    }
}

SkinPalette::Skin SkinPalette::SkinNamed(std::string_view name) const
{
    if (const auto found = m_skins.find(name); found != m_skins.end())
        return found->second;
    // Dereferenced without a check, so the constructor must keep a Blue skin. Load can change its
    // colours but never removes it.
    return m_skins.find(std::string_view("Blue"))->second;
}

Rgba SkinPalette::ButtonColor(std::string_view name) const
{
    if (const auto found = m_buttons.find(name); found != m_buttons.end())
        return found->second;
    // Equal to the built-in Yellow, but fixed: a document that changes Yellow does not change this
    // fallback.
    return { 246, 202, 44 };
}

} // namespace pixelora
