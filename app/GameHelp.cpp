/*
 * Reads the help document into a table of button lines indexed by game number, checking each entry
 * as it goes and the whole range at the end. ButtonsOf then answers from that table.
 */
#include "GameHelp.h"

#include "data/DataReader.h"
#include "data/SetupData.h"

namespace pixelora {

void GameHelp::Load(const SetupData& data)
{
    m_buttons = {};
    // Twenty slots let a game number be its own index; slot 0 stays unused.
    std::array<bool, 20> described {};
    const DataReader help(std::string(helpFile), data.Document(helpFile));
    for (const DataReader& entry : help.Children("games")) {
        const auto& games = entry.Raw("games");
        if (!games.is_array() || games.empty())
            entry.Fail("games", "must list game numbers");
        std::vector<Line> lines;
        for (const DataReader& button : entry.Children("buttons"))
            lines.emplace_back(button.String("button"), button.String("does"));
        if (lines.empty())
            entry.Fail("buttons", "must say what at least one button does");
        for (const auto& number : games) {
            if (!number.is_number_integer() || number.get<int>() < 1 || number.get<int>() > 19)
                entry.Fail("games", "game numbers run from 1 to 19");
            const auto game = static_cast<std::size_t>(number.get<int>());
            // One entry may serve several games: [4, 5] gives both the same lines. A number
            // repeated within an entry or across entries fails here.
            if (described[game])
                entry.Fail("games", "game " + std::to_string(game) + " is described twice");
            described[game] = true;
            m_buttons[game] = lines;
        }
    }
    for (std::size_t game = 1; game < described.size(); ++game) {
        if (!described[game])
            help.Fail("games", "game " + std::to_string(game) + " is not described");
    }
}

const std::vector<GameHelp::Line>& GameHelp::ButtonsOf(int game) const
{
    // Static, because the caller gets a reference that must outlive this call.
    static const std::vector<Line> none;
    return game >= 1 && game <= 19 ? m_buttons[static_cast<std::size_t>(game)] : none;
}

} // namespace pixelora
