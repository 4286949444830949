#pragma once

#include "core/Object.h"
#include "core/Singleton.h"
#include "platform/AdService.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace pixelora {

class HouseAdService;

// Banner, interstitial and rewarded video advertisements through the platform's ad service.
// The service's events may come from another thread: the handlers only set flags (and ask the
// service for new loads); the per-frame handler turns the flags into game actions.
class AdvertisingManager : public Object, public Singleton<AdvertisingManager>, public AdListener {
public:
    static constexpr float interstitialMinInterval { 45.0f };
    static constexpr float interstitialMaxInterval { 180.0f };
    // An advertisement that did not load is asked for again when the handler's frame count
    // reaches a multiple of these.
    static constexpr std::int32_t bannerRetryFrames { 1500 };
    static constexpr std::int32_t interstitialRetryFrames { 2000 };
    static constexpr std::int32_t rewardedRetryFrames { 2500 };

    AdvertisingManager();
    ~AdvertisingManager() override;

    // Advertising starts 1 s into the run.
    void Start() override;
    void Update() override;
    std::uint64_t FramesUntilUpdateActs() const override;

    void ShowInterstitial(int actionId);
    bool GetRewardBasedVideoLoadedState();
    void ShowRewardBasedVideo();

    // Another service instead of the house cards (tests); nullptr goes back to the house cards.
    void SetService(AdService* service);
    AdService& Service() const { return *m_service; }
    // The house cards' service, or nullptr while another one is set.
    HouseAdService* HouseService() const;

    // SDK events (any thread).
    void OnAdEvent(AdFormat format, AdEvent event) override;
    void HandleBannerLoaded();
    void HandleBannerFailedToLoad();
    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad();
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad();
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoRewarded();
    void HandleRewardBasedVideoClosed();

    bool developmentBuild { false };
    std::string deviceTestId;

private:
    Routine InitAds();
    AdRequest CreateAdRequest() const;
    void RequestBanner();
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    void ShowInterstitialNow();
    void ActAfterInterstitialStep();

    std::string appId;
    std::string bannerId;
    std::string interstitialId;
    std::string rewardBasedVideoId;
    std::int32_t timer { 0 };
    std::atomic<bool> bannerLoaded { false };
    std::atomic<bool> interstitialLoaded { false };
    std::atomic<bool> rewardBasedVideoLoaded { false };
    std::atomic<bool> isBannerReloaded { false };
    std::atomic<bool> isInterstitialReloaded { false };
    std::atomic<bool> isRewardBasedVideoReloaded { false };
    std::atomic<bool> interstitialAdsClose { false };
    bool showInterstitialAds { true };
    float lastTimeShowInterstitial { 0.0f };
    std::atomic<bool> watchFullVideoAds { false };
    std::atomic<bool> cancelWatchFullVideoAds { false };
    std::atomic<bool> rewardedRelivePlayer { false };
    std::int32_t actionAfterCloseInterstitialAds { -1 };
    bool m_started { false };

    HouseAdService* m_house { nullptr };
    AdService* m_service { nullptr };
};

} // namespace pixelora
