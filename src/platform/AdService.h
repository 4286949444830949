#pragma once

#include <string>
#include <vector>

namespace pixelora {

enum class AdFormat {
    Banner,
    Interstitial,
    RewardedVideo,
};

enum class AdEvent {
    Loaded,
    FailedToLoad,
    Opening,
    Closed,
    Rewarded,
};

struct AdRequest {
    std::vector<std::string> testDevices;
};

// Receives the advertising service's events. They may arrive on any thread, inside or outside
// the service's calls, so a listener only records them.
class AdListener {
public:
    virtual ~AdListener() = default;
    virtual void OnAdEvent(AdFormat format, AdEvent event) = 0;
};

// An advertising service with one banner, one interstitial and one rewarded video at a time.
class AdService {
public:
    virtual ~AdService() = default;
    virtual void Initialize(const std::string& appId) = 0;
    virtual void SetListener(AdListener* listener) = 0;
    // Answers later (or at once) with Loaded or FailedToLoad.
    virtual void Load(AdFormat format, const std::string& adUnitId, const AdRequest& request) = 0;
    virtual bool IsLoaded(AdFormat format) const = 0;
    // Full-screen formats answer Opening, then Closed (a rewarded video Rewarded before Closed
    // when it was watched to the end).
    virtual void Show(AdFormat format) = 0;
    virtual void Hide(AdFormat format) = 0;
    virtual void Destroy(AdFormat format) = 0;
};

} // namespace pixelora
