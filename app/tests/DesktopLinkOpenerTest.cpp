/*
 * Runs a table of addresses through the static check that decides what may be opened, then checks
 * that opening a refused address returns false and leaves one log line naming it.
 */
#include "DesktopLinkOpener.h"

#include "platform/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pixelora {
namespace {

TEST(DesktopLinkOpener, OnlyPlainHttpAndHttpsAddressesAreOpened)
{
    struct Case {
        std::string address;
        bool openable;
    };
    // The scheme matches in either case, a bare scheme with nothing after it is refused, and a
    // space or line break refuses an address that begins well.
    const std::vector<Case> cases {
        { "https://play.google.com/store/apps/details?id=com.pixelora", true },
        { "http://example.org/a?b=c&d=e", true },
        { "HTTPS://example.org/", true },
        { "fb://page/100000000000000", false },
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
        { "--help", false },
        { "https://", false },
        { "https://example.org/ --new-window", false },
        { "https://example.org/\nrm -rf ~", false },
        { "https://example.org/$(reboot)", true }, // harmless: no shell ever sees it
        { "", false },
    };
    for (const Case& test : cases)
        EXPECT_EQ(DesktopLinkOpener::IsOpenable(test.address), test.openable) << test.address;
}

TEST(DesktopLinkOpener, ARefusedLinkIsLoggedAndNotOpened)
{
    Log::SetSink(nullptr);
    // Takes out lines logged earlier, so the single line counted below is this refusal's.
    Log::TakeLines();
    DesktopLinkOpener links;
    EXPECT_FALSE(links.Open("fb://page/1"));
    const std::vector<std::string> lines = Log::TakeLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("fb://page/1"), std::string::npos);
}

} // namespace
} // namespace pixelora
