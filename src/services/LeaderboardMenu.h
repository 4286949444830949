#pragma once

#include "screen/UIElement.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace pixelora {

class GPGSIds;
class UITree;

// The local game service's screen: a side menu with one row per game (its name and best score),
// or only the row of one game.
class LeaderboardMenu {
public:
    static constexpr int rowCount { 19 };
    using BestScore = std::function<std::optional<std::int64_t>(const std::string& leaderboardId)>;

    // Finds the menu's elements; a tree without them (the games' own tests) shows nothing.
    LeaderboardMenu(const UITree& tree, const GPGSIds& ids, BestScore bestScore);

    // An empty identifier: every board.
    void Show(const std::string& leaderboardId);
    // Back to the finish menu when the boards were opened from it, else to the game selection.
    void Back();

    // Element names (set-up values).
    std::string leaderboardMenu { "leaderboardMenu" };
    std::string leaderboardTitle { "leaderboardTitle" };
    std::string allBoardsTitle { "LEADERBOARDS" };

private:
    void FillRow(int game);

    const GPGSIds& m_ids;
    BestScore m_bestScore;
    UIElement* m_menu { nullptr };
    UIElement* m_returnTo { nullptr };
    UIElement* m_title { nullptr };
    std::array<UIElement*, rowCount> m_rows {};
    // Where each row stands in the layout; one board alone takes the first row's place.
    std::array<UIRect, rowCount> m_rowRects {};
};

} // namespace pixelora
