#include "services/AdvertisingManager.h"

namespace pixelora {

AdvertisingManager::AdvertisingManager()
    : Object("AdvertisingManager")
{
    EnableUpdate();
}

// Filled in with the advertising service; until then no advertisement is ever ready.
void AdvertisingManager::ShowInterstitial(int) { }
bool AdvertisingManager::GetRewardBasedVideoLoadedState() { return false; }
void AdvertisingManager::ShowRewardBasedVideo() { }

} // namespace pixelora
