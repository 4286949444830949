/*
 * Turns one downloaded record into on-screen notices. CheckHTTP fetches and parses it, and
 * ApplyRecord passes its two fields on: the version drives the update notice, the link the
 * blinking gift button, and both together the discontinued notice. Notices are first flagged as
 * waiting, and ShowWaitingNotices puts them up at once or, when the screen is taken, from a later
 * Update. The saved version code, gift link and deadGame flag carry results over to later starts.
 */
#include "services/VersionManager.h"

#include "core/GameManager.h"
#include "data/Config.h"
#include "data/DataError.h"
#include "platform/LinkOpener.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "save/SaveManager.h"
#include "screen/GUIManager.h"
#include "screen/UITree.h"
#include "services/AdvertisingManager.h"
#include "services/HouseAdService.h"
#include "services/PlayerInfo.h"
#include "services/RemoteLink.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cctype>
#include <cerrno>

namespace pixelora {

namespace {

constexpr float connectTimeoutSeconds { 5.0f };
constexpr float maxTimeoutSeconds { 60.0f };

std::int32_t VersionCodeFromConfig()
{
    const std::string text = Config::Get("versionCodeOnDevice", "1");
    const auto version = PlayerInfo::ParseVersion(text);
    if (!version || *version < 0)
        throw DataError("config: versionCodeOnDevice: must be a whole number from 0 to 2147483647, not \"" + text + "\"");
    return *version;
}

float TimeoutFromConfig()
{
    const std::string text = Config::Get("remoteVersionTimeout", "10");
    // strtof rather than from_chars: the web toolchain's library has no floating-point from_chars.
    char* stop = nullptr;
    // strtof sets errno on a range error but does not clear it. It also skips leading blanks,
    // stops at the first foreign character and accepts "inf" and "nan", so the test below covers
    // each: "10s" is refused because stop does not reach the end.
    errno = 0;
    const float seconds = text.empty() ? 0.0f : std::strtof(text.c_str(), &stop);
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front())) != 0 || errno == ERANGE
        || stop != text.c_str() + text.size() || !std::isfinite(seconds) || seconds < 0.1f || seconds > maxTimeoutSeconds)
        throw DataError("config: remoteVersionTimeout: must be a number of seconds from 0.1 to 60, not \"" + text + "\"");
    return seconds;
}

std::chrono::milliseconds Milliseconds(float seconds)
{
    return std::chrono::milliseconds(static_cast<long long>(std::lround(seconds * 1000.0f)));
}

void SetShown(UIElement* element, bool shown)
{
    if (element != nullptr)
        element->SetShown(shown);
}

bool IsShown(const UIElement* element) { return element != nullptr && element->IsShown(); }

} // namespace

VersionManager::VersionManager()
    : Object("VersionManager")
    , versionCodeOnDevice(VersionCodeFromConfig())
    , url(Config::Get("remoteVersionAddress"))
{
    EnableUpdate();
    const float timeout = TimeoutFromConfig();
    limits.totalTimeout = Milliseconds(timeout);
    // Connecting may use at most 5 seconds of the total: a timeout of 10 gives 5, a timeout of 3
    // gives 3.
    limits.connectTimeout = Milliseconds(std::min(timeout, connectTimeoutSeconds));
    if (const UITree* tree = UITree::CurrentOrNull()) {
        proVersionBtn = tree->Find("proVersionBtn");
        giftBtn = tree->Find("giftBtn");
        giftAnimator = tree->Find("giftBtnCaption");
        deadMenu = tree->Find("deadMenu");
    }
}

// The request in flight is cancelled with this manager (at quit).
VersionManager::~VersionManager() = default;

void VersionManager::BindOperations(UITree& tree)
{
    tree.Bind("CheckGiftBox", [this] { CheckGiftBox(); });
    tree.Bind("DownloadApk", [this] { DownloadApk(); });
}

void VersionManager::Start()
{
    StartRoutine(CheckHTTP());
    StartRoutine(CheckDeadGame());
}

Routine VersionManager::CheckDeadGame()
{
    // The saved flag is read after the wait, so a record that arrives first can still clear it;
    // one that arrives later takes the notice down through HideDeadMenu.
    co_await WaitSeconds(2.0f);
    if (SaveManager::deadGame == 1)
        ShowDeadMenu();
}

Routine VersionManager::CheckHTTP()
{
    if (url.empty())
        co_return;
    HttpClient* http = Platform::Current().http;
    if (http == nullptr) {
        Log::Write("Remote version record: no HTTP client on this platform");
        co_return;
    }
    m_request = http->Get(url, limits);
    co_await WaitUntil([this] { return m_request->IsDone(); });
    const HttpAnswer answer = m_request->TakeAnswer();
    m_request.reset();
    // A failed request or an unreadable record leaves the saved state untouched, so an earlier
    // deadGame stays in force.
    if (!answer.succeeded) {
        Log::Write("Remote version record: " + answer.error);
        co_return;
    }
    std::string error;
    const auto info = PlayerInfo::CreateFromJSON(answer.body, error);
    if (!info) {
        Log::Write("Remote version record: " + error);
        co_return;
    }
    ApplyRecord(*info);
}

// A malformed "v" drops the whole record, the gift included; a missing one only skips what needs
// it.
void VersionManager::ApplyRecord(const PlayerInfo& info)
{
    std::int32_t version = 0;
    if (info.v) {
        const auto parsed = PlayerInfo::ParseVersion(*info.v);
        if (!parsed) {
            Log::Write("Remote version record: \"v\" \"" + *info.v + "\" is not a decimal integer");
            return;
        }
        version = *parsed;
        ApplyVersion(version);
    }
    if (info.g)
        ApplyGift(*info.g);
    // Runs after ApplyGift because it reads the giftStringUrl set there. A record with only one of
    // the fields leaves deadGame as it was.
    if (info.v && info.g)
        ApplyDeadGame(version);
}

void VersionManager::ApplyVersion(std::int32_t version)
{
    versionCodeOnStore = version;
    // The saved code is first raised to at least the device's: saved 3, device 5 and store 6
    // compare 5 with 6 and raise the notice. A store version of -1 does not, as the device's is at
    // least 0.
    if (SaveManager::versionCode < versionCodeOnDevice)
        SaveManager::versionCode = versionCodeOnDevice;
    if (SaveManager::versionCode < versionCodeOnStore) {
        m_noticeWaiting = true;
        ShowWaitingNotices();
    }
}

void VersionManager::ApplyGift(const std::string& link)
{
    giftStringUrl = link;
    if (!link.empty() && !RemoteLink::IsAcceptable(link)) {
        const std::string shown = link.size() > 80 ? link.substr(0, 80) + "..." : link;
        Log::Write("Remote version record: \"g\" \"" + shown + "\" is not an http or https link; taken as empty");
        giftStringUrl.clear();
    }
    // A link equal to the saved one was taken already or stored with the discontinued notice, so
    // it is not offered again.
    if (!giftStringUrl.empty() && giftStringUrl != SaveManager::gift) {
        SetShown(giftBtn, true);
        SetGiftAnimation(true);
        SetShown(proVersionBtn, false);
    }
}

void VersionManager::ApplyDeadGame(std::int32_t version)
{
    // -1 in place of a version marks the game as discontinued; any other value lifts that again.
    // The link is saved before the notice shows, since DownloadApk opens SaveManager::gift.
    if (version == -1) {
        // Without a usable link the notice keeps the link it had, rather than a button that opens nothing.
        if (!giftStringUrl.empty())
            SaveManager::gift = giftStringUrl;
        SaveManager::deadGame = 1;
        ShowDeadMenu();
    } else {
        HideDeadMenu();
        SaveManager::deadGame = 0;
    }
}

void VersionManager::SetGiftAnimation(bool running)
{
    m_giftAnimating = running;
    // The blink may have stopped in its dim half.
    if (!running && giftAnimator != nullptr)
        giftAnimator->SetAlpha(1.0f);
}

void VersionManager::Update()
{
    // With 30 frames per half, frames 0 to 29 are bright and 30 to 59 dim. Requiring a positive
    // count also keeps the division below from dividing by zero.
    if (m_giftAnimating && giftAnimator != nullptr && giftBlinkFrames > 0) {
        // Counts frames, not game time: the exit menu that holds the button pauses the game.
        const bool dim = (World::Current().Clock().FrameCount() / static_cast<std::uint64_t>(giftBlinkFrames)) % 2 == 1;
        giftAnimator->SetAlpha(dim ? giftDimAlpha : 1.0f);
    }
    ShowWaitingNotices();
}

std::uint64_t VersionManager::FramesUntilUpdateActs() const
{
    // A waiting notice goes up once the screen is free, which only another act can make it.
    if ((m_noticeWaiting || m_deadMenuWaiting) && !ScreenIsTaken())
        return 1;
    if (!m_giftAnimating || giftAnimator == nullptr || giftBlinkFrames <= 0)
        return noFrameSoon;
    // The blink changes the caption's alpha when the frame count crosses a multiple of its frames.
    const auto frames = static_cast<std::uint64_t>(giftBlinkFrames);
    const std::uint64_t frame = World::Current().Clock().FrameCount();
    const bool dim = (frame / frames) % 2 == 1;
    // Out of step with the blink, as when it has just started in a dim half: Update must act on
    // the next frame.
    if (giftAnimator->Alpha() != (dim ? giftDimAlpha : 1.0f))
        return 1;
    // Frames left to the next change: at frame 70 with 30 per half, 30 - 10 = 20, so frame 90.
    return frames - frame % frames;
}

bool VersionManager::ScreenIsTaken()
{
    const AdvertisingManager* ads = AdvertisingManager::InstanceIfAlive();
    const HouseAdService* house = ads != nullptr ? ads->HouseService() : nullptr;
    if (house != nullptr && house->IsShowingCard())
        return true;
    const GUIManager* gui = GUIManager::InstanceIfAlive();
    return gui != nullptr
        && (IsShown(gui->rewardVideoPanel) || IsShown(gui->finishMenu) || IsShown(gui->shieldPanel));
}

void VersionManager::ShowWaitingNotices()
{
    if ((!m_noticeWaiting && !m_deadMenuWaiting) || ScreenIsTaken())
        return;
    GUIManager& gui = GUIManager::Instance();
    // With both waiting, the update notice goes first and the discontinued menu is opened after
    // it.
    if (m_noticeWaiting) {
        m_noticeWaiting = false;
        gui.ShowNotificationMenu();
    }
    if (m_deadMenuWaiting && deadMenu != nullptr) {
        m_deadMenuWaiting = false;
        if (GameManager::Instance().playGameStatus != PlayGameStatus::None)
            gui.PauseGame();
        gui.ShowSideMenu(*deadMenu);
    }
    // Cleared even without a deadMenu, or FramesUntilUpdateActs would go on asking for the next
    // frame.
    m_deadMenuWaiting = false;
}

void VersionManager::ShowDeadMenu()
{
    m_deadMenuWaiting = true;
    ShowWaitingNotices();
}

void VersionManager::HideDeadMenu()
{
    // Withdraws a notice that has not gone up yet.
    m_deadMenuWaiting = false;
    if (deadMenu == nullptr || !deadMenu->ShownSelf())
        return;
    deadMenu->Hide();
    // The notice was the side menu on top: its backdrop goes with it.
    GUIManager& gui = GUIManager::Instance();
    if (gui.CurrentMenu() == deadMenu && gui.blankBtn != nullptr)
        gui.blankBtn->Hide();
}

void VersionManager::CheckGiftBox()
{
    if (giftStringUrl.empty())
        return;
    SetGiftAnimation(false);
    // Stored whether or not the link then opens. giftStringUrl stays, so another press opens the
    // same link again.
    SaveManager::gift = giftStringUrl;
    OpenLink(giftStringUrl);
}

void VersionManager::DownloadApk() { OpenLink(SaveManager::gift); }

void VersionManager::OpenLink(const std::string& address)
{
    // Tested here as well as in ApplyGift, because DownloadApk passes the saved link, which may
    // date from an earlier start.
    if (!RemoteLink::IsAcceptable(address)) {
        Log::Write("Not opening \"" + address.substr(0, 80) + "\": not an http or https link");
        return;
    }
    LinkOpener* links = Platform::Current().links;
    if (links == nullptr || !links->Open(address))
        Log::Write("Cannot open " + address);
}

} // namespace pixelora
