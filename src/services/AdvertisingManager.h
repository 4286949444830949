#pragma once

#include "core/Object.h"
#include "core/Singleton.h"

namespace pixelora {

// Banner, interstitial and rewarded video advertisements through the platform's ad service.
class AdvertisingManager : public Object, public Singleton<AdvertisingManager> {
public:
    AdvertisingManager();

    void ShowInterstitial(int actionId);
    bool GetRewardBasedVideoLoadedState();
    void ShowRewardBasedVideo();
};

} // namespace pixelora
