#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pixelora {

class SetupData;

// What the console's buttons do in each game, for the help page (set-up data).
class GameHelp {
public:
    static constexpr std::string_view helpFile { "screen/help.json" };
    // A button (or buttons) and what it does.
    using Line = std::pair<std::string, std::string>;

    // Every game must be described exactly once; throws DataError otherwise.
    void Load(const SetupData& data);
    // The lines of game 1 to 19; none for another number.
    const std::vector<Line>& ButtonsOf(int game) const;

private:
    std::array<std::vector<Line>, 20> m_buttons {};
};

} // namespace pixelora
