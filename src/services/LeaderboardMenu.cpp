/*
 * Fills and opens the leaderboard side menu and leads back out of it. The constructor looks up the
 * rows and remembers their layout places; Show writes the texts, picks the visible rows and notes
 * the menu to return to, and Back uses that note once. Games count from 1 and the arrays from 0.
 */
#include "services/LeaderboardMenu.h"

#include "audio/AudioManager.h"
#include "screen/GUIManager.h"
#include "screen/IntroductionMenu.h"
#include "screen/UITree.h"
#include "services/GPGSIds.h"

#include <utility>

namespace pixelora {

namespace {

std::string GameName(int game)
{
    const IntroductionMenu* introduction = IntroductionMenu::InstanceIfAlive();
    // Game 0 would wrap to a huge index, fail the size test and get the plain numbered name.
    const auto index = static_cast<std::size_t>(game - 1);
    if (introduction != nullptr && index < introduction->listGame.size() && introduction->listGame[index] != nullptr)
        return introduction->listGame[index]->title;
    return "Game " + std::to_string(game);
}

} // namespace

// The identifiers are kept by reference and the elements by pointer, so both must outlive this
// menu.
LeaderboardMenu::LeaderboardMenu(const UITree& tree, const GPGSIds& ids, BestScore bestScore)
    : m_ids(ids)
    , m_bestScore(std::move(bestScore))
{
    m_menu = tree.Find(leaderboardMenu);
    m_title = tree.Find(leaderboardTitle);
    for (int game = 1; game <= rowCount; ++game) {
        UIElement* row = tree.Find("leaderboardRow." + std::to_string(game));
        m_rows[static_cast<std::size_t>(game - 1)] = row;
        if (row != nullptr)
            m_rowRects[static_cast<std::size_t>(game - 1)] = row->Rect();
    }
}

void LeaderboardMenu::FillRow(int game)
{
    UIElement* row = m_rows[static_cast<std::size_t>(game - 1)];
    if (row == nullptr)
        return;
    const auto best = m_bestScore ? m_bestScore(m_ids.LeaderboardOfGame(game)) : std::nullopt;
    row->SetText(GameName(game) + "   " + std::to_string(best.value_or(0)));
}

void LeaderboardMenu::Show(const std::string& leaderboardId)
{
    if (m_menu == nullptr)
        return;
    // 0 means that no single board matched, and every row is shown.
    const int only = m_ids.GameOfLeaderboard(leaderboardId);
    for (int game = 1; game <= rowCount; ++game) {
        const auto index = static_cast<std::size_t>(game - 1);
        if (m_rows[index] == nullptr)
            continue;
        FillRow(game);
        m_rows[index]->SetShown(only == 0 || only == game);
        // For game 7 alone, row 7 moves to the first place; the next full list puts it back in its
        // own.
        m_rows[index]->SetRect(only == game ? m_rowRects[0] : m_rowRects[index]);
    }
    if (m_title != nullptr)
        m_title->SetText(only == 0 ? allBoardsTitle : GameName(only));
    GUIManager& gui = GUIManager::Instance();
    // When the boards are already open, the earlier return target stays; taking it again would see
    // this menu as current and lose the finish menu.
    if (gui.CurrentMenu() != m_menu)
        m_returnTo = gui.CurrentMenu() != nullptr && gui.CurrentMenu() == gui.finishMenu ? gui.finishMenu : nullptr;
    gui.ShowSideMenu(*m_menu);
}

void LeaderboardMenu::Back()
{
    GUIManager& gui = GUIManager::Instance();
    // Taken and cleared together, so a later Back cannot reuse an old target.
    UIElement* returnTo = std::exchange(m_returnTo, nullptr);
    if (returnTo != nullptr && returnTo == gui.finishMenu && gui.CurrentMenu() == m_menu) {
        AudioManager::Instance().ClickButton();
        gui.EnableFinishMenu();
        return;
    }
    gui.BackSelectGameMenu();
}

} // namespace pixelora
