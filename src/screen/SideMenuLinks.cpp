/*
 * Runs the side menu actions that leave the game, by opening configured addresses or by asking the
 * platform to quit. The constructor reads the addresses once, and BindOperations ties the actions
 * to the operation names used by the layout's buttons. Web and store addresses go through
 * OpenLink, which logs a failure and returns false; ShowNotificationMenu gets no operation name
 * here.
 */
#include "screen/SideMenuLinks.h"

#include "core/GameManager.h"
#include "data/Config.h"
#include "platform/LinkOpener.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "save/SaveManager.h"
#include "screen/GUIManager.h"
#include "screen/UITree.h"

#include <algorithm>
#include <cctype>

namespace pixelora {

namespace {

// The social network's app takes its pages by number only.
bool IsPageNumber(const std::string& text)
{
    // The empty check is needed because all_of is true for an empty range. The unsigned char
    // parameter keeps isdigit defined for bytes that a signed char would make negative.
    return !text.empty()
        && std::all_of(text.begin(), text.end(), [](unsigned char character) { return std::isdigit(character) != 0; });
}

// A review prompt shown this often never returns.
constexpr int playCountsAfterReview { 16 };

} // namespace

SideMenuLinks::SideMenuLinks(UITree& tree)
    : Object("SideMenuLinks")
    , storeLink(Config::Get("storeLink"))
    , proVersionStoreLink(Config::Get("proVersionStoreLink"))
    , developerPageLink(Config::Get("developerPageLink"))
    , facebookPageId(Config::Get("facebookPageId"))
    , facebookWebLink(Config::Get("facebookWebLink"))
    , m_tree(tree)
{
}

void SideMenuLinks::BindOperations(UITree& tree)
{
    tree.Bind("ExitGame", [this] { ExitGame(); });
    tree.Bind("LeaveFeedBack", [this] { LeaveFeedBack(); });
    tree.Bind("GoToUpdate", [this] { GoToUpdate(); });
    tree.Bind("MoreGames", [this] { MoreGames(); });
    tree.Bind("BuyProVersion", [this] { BuyProVersion(); });
    tree.Bind("Facebook", [this] { Facebook(); });
}

void SideMenuLinks::ExitGame()
{
    // The front end answers with the quit event, which saves, as when the system closes the game.
    Platform::Current().quitRequested = true;
}

void SideMenuLinks::LeaveFeedBack()
{
    GUIManager::Instance().BackSelectGameMenu();
    // The count is set before the link is tried, so it stands even when the store cannot be
    // opened.
    SaveManager::playCounts = playCountsAfterReview;
    OpenLink(storeLink);
}

void SideMenuLinks::GoToUpdate()
{
    GUIManager::Instance().BackSelectGameMenu();
    OpenLink(storeLink);
}

void SideMenuLinks::ShowNotificationMenu()
{
    // The feedback menu takes precedence: while it is visible, the notification is dropped and no
    // game is paused.
    if (m_tree.Get(feedbackMenu).IsShown())
        return;
    GUIManager& gui = GUIManager::Instance();
    if (GameManager::Instance().playGameStatus != PlayGameStatus::None)
        gui.PauseGame();
    gui.ShowSideMenu(m_tree.Get(notificationMenu));
}

void SideMenuLinks::MoreGames() { OpenLink(developerPageLink); }

void SideMenuLinks::BuyProVersion() { OpenLink(proVersionStoreLink); }

void SideMenuLinks::Facebook()
{
    const std::string appAddress = "fb://page/" + facebookPageId;
    LinkOpener* links = Platform::Current().links;
    // Open is called inside the second condition, so the app is tried just for a numeric id and an
    // existing opener. Both failing branches log their reason and go on to the web page; the else
    // branch returns because the app took the address.
    if (!IsPageNumber(facebookPageId))
        Log::Write("Facebook page id \"" + facebookPageId + "\" is not a page number; opening " + facebookWebLink);
    else if (links == nullptr || !links->Open(appAddress))
        Log::Write("Cannot open " + appAddress + " (no app takes it here); opening " + facebookWebLink);
    else
        return;
    OpenLink(facebookWebLink);
}

bool SideMenuLinks::OpenLink(const std::string& address)
{
    if (address.empty()) {
        Log::Write("Cannot open a link: no address is configured");
        return false;
    }
    LinkOpener* links = Platform::Current().links;
    // A platform without an opener is handled like an address that was refused.
    if (links == nullptr || !links->Open(address)) {
        Log::Write("Cannot open " + address);
        return false;
    }
    return true;
}

} // namespace pixelora
