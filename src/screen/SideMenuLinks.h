#pragma once

#include "core/Object.h"
#include "core/Singleton.h"

#include <string>

namespace pixelora {

class UITree;

// The side menus' actions that lead out of the game: quitting, the review prompt, the update
// notice, the store pages and the maker's social page. Links open through the platform's link
// opener; a link that cannot be opened is written to the log.
class SideMenuLinks : public Object, public Singleton<SideMenuLinks> {
public:
    // Reads the addresses from the configuration values. The tree must outlive this object.
    explicit SideMenuLinks(UITree& tree);

    void BindOperations(UITree& tree);

    void ExitGame();
    void LeaveFeedBack();
    void GoToUpdate();
    void ShowNotificationMenu();
    void MoreGames();
    void BuyProVersion();
    void Facebook();

    // Configuration values.
    std::string storeLink;
    std::string proVersionStoreLink;
    std::string developerPageLink;
    std::string facebookPageId;
    std::string facebookWebLink;
    // Element names (set-up values).
    std::string feedbackMenu { "feedbackMenu" };
    std::string notificationMenu { "notificationMenu" };

private:
    static bool OpenLink(const std::string& address);

    UITree& m_tree;
};

} // namespace pixelora
