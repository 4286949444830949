/*
 * Keeps a banner, an interstitial and a rewarded video requested from one ad service and feeds the
 * outcome of each show back into the game. Start launches a coroutine that initializes the service
 * and makes the first requests; from then on OnAdEvent records loads, failures and closings in
 * atomic flags. Update consumes the closing flags, ending or resuming play or opening the next
 * menu, and repeats missing loads on a frame count. FramesUntilUpdateActs predicts when Update
 * next has work, so the conditions in the two must stay in step.
 */
#include "services/AdvertisingManager.h"

#include "core/GameManager.h"
#include "data/Config.h"
#include "screen/GUIManager.h"
#include "screen/UIElement.h"
#include "services/HouseAdService.h"

#include <algorithm>

namespace pixelora {

AdvertisingManager::AdvertisingManager()
    : Object("AdvertisingManager")
{
    EnableUpdate();
    m_house = static_cast<HouseAdService*>(AddChild(std::make_unique<HouseAdService>()));
    m_service = m_house;
    developmentBuild = Config::GetBool("adsDevelopmentBuild", false);
    deviceTestId = Config::Get("adsDeviceTestId");
    appId = Config::Get("adsAppId", "pixelora-house");
    bannerId = Config::Get("adsBannerId", "house-banner");
    interstitialId = Config::Get("adsInterstitialId", "house-interstitial");
    rewardBasedVideoId = Config::Get("adsRewardBasedVideoId", "house-rewarded");
}

AdvertisingManager::~AdvertisingManager()
{
    // Nothing may reach this manager once it is gone.
    if (m_service != nullptr)
        m_service->SetListener(nullptr);
}

void AdvertisingManager::SetService(AdService* service)
{
    // The outgoing service is detached first so that its late events can't set flags here. The new
    // one is held as a raw pointer and never deleted here, so it must stay alive until it is
    // replaced or this manager is gone.
    if (m_service != nullptr)
        m_service->SetListener(nullptr);
    m_service = service != nullptr ? service : m_house;
    // Before InitAds has run no listener is attached, since InitAds attaches it to whichever
    // service is current then.
    if (m_started)
        m_service->SetListener(this);
}

HouseAdService* AdvertisingManager::HouseService() const
{
    return m_service == m_house ? m_house : nullptr;
}

void AdvertisingManager::Start() { StartRoutine(InitAds()); }

Routine AdvertisingManager::InitAds()
{
    co_await WaitSeconds(1.0f);
    m_service->Initialize(appId);
    m_started = true;
    // Attached before the first requests, so that their load results reach the handlers.
    m_service->SetListener(this);
    RequestBanner();
    RequestInterstitial();
    // Start-up counts as a show, so the first interstitial comes 45 s after this at the earliest.
    lastTimeShowInterstitial = static_cast<float>(World::Current().Clock().Time());
    RequestRewardBasedVideo();
}

AdRequest AdvertisingManager::CreateAdRequest() const
{
    AdRequest request;
    if (developmentBuild)
        request.testDevices.push_back(deviceTestId);
    return request;
}

void AdvertisingManager::RequestBanner()
{
    m_service->Destroy(AdFormat::Banner);
    m_service->Load(AdFormat::Banner, bannerId, CreateAdRequest());
}

void AdvertisingManager::RequestInterstitial()
{
    m_service->Destroy(AdFormat::Interstitial);
    m_service->Load(AdFormat::Interstitial, interstitialId, CreateAdRequest());
}

void AdvertisingManager::RequestRewardBasedVideo()
{
    m_service->Load(AdFormat::RewardedVideo, rewardBasedVideoId, CreateAdRequest());
}

// Pairs without a branch, such as a banner's Opening, are ignored.
void AdvertisingManager::OnAdEvent(AdFormat format, AdEvent event)
{
    switch (format) {
    case AdFormat::Banner:
        if (event == AdEvent::Loaded)
            HandleBannerLoaded();
        else if (event == AdEvent::FailedToLoad)
            HandleBannerFailedToLoad();
        break;
    case AdFormat::Interstitial:
        if (event == AdEvent::Loaded)
            HandleInterstitialLoaded();
        else if (event == AdEvent::FailedToLoad)
            HandleInterstitialFailedToLoad();
        else if (event == AdEvent::Opening)
            HandleInterstitialOpened();
        else if (event == AdEvent::Closed)
            HandleInterstitialClosed();
        break;
    case AdFormat::RewardedVideo:
        if (event == AdEvent::Loaded)
            HandleRewardBasedVideoLoaded();
        else if (event == AdEvent::FailedToLoad)
            HandleRewardBasedVideoFailedToLoad();
        else if (event == AdEvent::Opening)
            HandleRewardBasedVideoOpened();
        else if (event == AdEvent::Rewarded)
            HandleRewardBasedVideoRewarded();
        else if (event == AdEvent::Closed)
            HandleRewardBasedVideoClosed();
        break;
    }
}

void AdvertisingManager::HandleBannerLoaded()
{
    bannerLoaded = true;
    isBannerReloaded = false;
}

void AdvertisingManager::HandleBannerFailedToLoad() { bannerLoaded = false; }

void AdvertisingManager::HandleInterstitialLoaded()
{
    interstitialLoaded = true;
    isInterstitialReloaded = false;
}

void AdvertisingManager::HandleInterstitialFailedToLoad() { interstitialLoaded = false; }

void AdvertisingManager::HandleInterstitialOpened() { m_service->Hide(AdFormat::Banner); }

void AdvertisingManager::HandleInterstitialClosed()
{
    m_service->Show(AdFormat::Banner);
    RequestInterstitial();
    interstitialAdsClose = true;
}

void AdvertisingManager::HandleRewardBasedVideoLoaded()
{
    rewardBasedVideoLoaded = true;
    isRewardBasedVideoReloaded = false;
}

void AdvertisingManager::HandleRewardBasedVideoFailedToLoad() { rewardBasedVideoLoaded = false; }

// Cleared on each opening so a reward from an earlier video can't count for this one.
void AdvertisingManager::HandleRewardBasedVideoOpened() { watchFullVideoAds = false; }

void AdvertisingManager::HandleRewardBasedVideoRewarded() { watchFullVideoAds = true; }

void AdvertisingManager::HandleRewardBasedVideoClosed()
{
    // A Rewarded event must come between opening and closing to revive the player; otherwise the
    // cancel flag makes Update end the game.
    if (watchFullVideoAds)
        rewardedRelivePlayer = true;
    else
        cancelWatchFullVideoAds = true;
    RequestRewardBasedVideo();
}

namespace {

// Most frames no flag is raised: a plain read then, not a locked exchange.
bool TakeFlag(std::atomic<bool>& flag) { return flag.load(std::memory_order_relaxed) && flag.exchange(false); }

} // namespace

void AdvertisingManager::Update()
{
    ++timer;
    if (m_started) {
        // One timed request goes out until a load succeeds, because only the Loaded handler clears
        // isBannerReloaded. A banner missing at count 1500 is requested then, but not again at
        // 3000 while the flag is still set.
        if (timer % bannerRetryFrames == 0 && !bannerLoaded && !isBannerReloaded) {
            isBannerReloaded = true;
            RequestBanner();
        }
        if (timer % interstitialRetryFrames == 0 && !interstitialLoaded && !isInterstitialReloaded) {
            isInterstitialReloaded = true;
            RequestInterstitial();
        }
        if (timer % rewardedRetryFrames == 0 && !rewardBasedVideoLoaded && !isRewardBasedVideoReloaded) {
            isRewardBasedVideoReloaded = true;
            RequestRewardBasedVideo();
        }
    }
    // The shield raised by ShowInterstitialNow goes down before the postponed step opens a menu.
    if (TakeFlag(interstitialAdsClose)) {
        if (UIElement* shield = GUIManager::Instance().shieldPanel)
            shield->Hide();
        ActAfterInterstitialStep();
    }
    if (TakeFlag(cancelWatchFullVideoAds))
        GameManager::Instance().GameOver();
    if (TakeFlag(rewardedRelivePlayer))
        GameManager::Instance().RelivePlayer();
}

std::uint64_t AdvertisingManager::FramesUntilUpdateActs() const
{
    // The service's events (any thread) raise flags the next frame acts on; one raised while the
    // window sleeps is taken when it wakes next.
    if (interstitialAdsClose.load(std::memory_order_relaxed) || cancelWatchFullVideoAds.load(std::memory_order_relaxed)
        || rewardedRelivePlayer.load(std::memory_order_relaxed))
        return 1;
    if (!m_started)
        return noFrameSoon;
    // Otherwise the handler counts frames, and asks for an advertisement again on the first
    // multiple of a period while that one is neither loaded nor asked for already.
    std::uint64_t soonest = noFrameSoon;
    const auto untilMultiple = [this, &soonest](std::int64_t period, bool wanted) {
        if (!wanted)
            return;
        // The next handler counts timer + 1.
        const std::int64_t next = static_cast<std::int64_t>(timer) + 1;
        // Adding period before the second remainder keeps rest non-negative even for a negative
        // count. With timer at 1498 and period 1500, next and rest are 1499 and the answer is 2,
        // since the second update from now counts 1500.
        const std::int64_t rest = ((next % period) + period) % period;
        soonest = std::min(soonest, static_cast<std::uint64_t>(rest == 0 ? 1 : period - rest + 1));
    };
    untilMultiple(bannerRetryFrames, !bannerLoaded && !isBannerReloaded);
    untilMultiple(interstitialRetryFrames, !interstitialLoaded && !isInterstitialReloaded);
    untilMultiple(rewardedRetryFrames, !rewardBasedVideoLoaded && !isRewardBasedVideoReloaded);
    return soonest;
}

void AdvertisingManager::ActAfterInterstitialStep()
{
    // Any other value, including the initial -1, does nothing.
    if (actionAfterCloseInterstitialAds == 1)
        GUIManager::Instance().BackSelectGameMenu();
    else if (actionAfterCloseInterstitialAds == 0)
        GUIManager::Instance().EnableFinishMenu();
}

void AdvertisingManager::ShowInterstitialNow()
{
    // A show makes the next one wait for the longer interval, unless a skipped call in between
    // raises the flag again.
    showInterstitialAds = false;
    lastTimeShowInterstitial = static_cast<float>(World::Current().Clock().Time());
    if (UIElement* shield = GUIManager::Instance().shieldPanel)
        shield->Show();
    m_service->Show(AdFormat::Interstitial);
}

void AdvertisingManager::ShowInterstitial(int actionId)
{
    actionAfterCloseInterstitialAds = actionId;
    const float sinceLast = static_cast<float>(World::Current().Clock().Time()) - lastTimeShowInterstitial;
    // interstitialLoaded stays true after a show until a load fails, so the service is also asked
    // whether one is ready now.
    const bool loaded = m_started && interstitialLoaded && m_service->IsLoaded(AdFormat::Interstitial);
    // With an advertisement loaded, a call right after a show needs 180 s, a call after a skipped
    // one only 45 s. After a show at 100 s, a call at 150 s is skipped (50 < 180) but raises the
    // flag, and one at 160 s shows (60 >= 45).
    if (loaded && showInterstitialAds && sinceLast >= interstitialMinInterval) {
        ShowInterstitialNow();
        return;
    }
    if (loaded && !showInterstitialAds && sinceLast >= interstitialMaxInterval) {
        ShowInterstitialNow();
        return;
    }
    // With nothing shown there is no Closed event to wait for, so the step runs at once.
    showInterstitialAds = true;
    GameManager::Instance().OptimizeMemory();
    ActAfterInterstitialStep();
}

bool AdvertisingManager::GetRewardBasedVideoLoadedState()
{
    return m_started && rewardBasedVideoLoaded && m_service->IsLoaded(AdFormat::RewardedVideo);
}

void AdvertisingManager::ShowRewardBasedVideo()
{
    if (!GetRewardBasedVideoLoadedState()) {
        // Without a video there is no revival to earn, so the game ends here.
        GameManager::Instance().GameOver();
        return;
    }
    m_service->Show(AdFormat::RewardedVideo);
}

} // namespace pixelora
