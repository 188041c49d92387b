// The game's ad rules over the second ad network's controllers. The game does not create it.
#pragma once

#include <string>

#include "online/ads/second_network/ad_controllers.h"

namespace Configuration {

// The second network's identifiers; none has a built-in value.
struct ThirdPartySDK {
  std::string applicationId;
  std::string bannerUnitId;
  std::string interstitialUnitId;
  std::string rewardedUnitId;
};

}  // namespace Configuration

namespace qirn::plugin {

class AdmobAdapter : public Tracked {
 public:
  explicit AdmobAdapter(Configuration::ThirdPartySDK ids = {}) : ids(std::move(ids)) {}

  // The network would report later that it has started.
  void Initialize() { isInitialized = false; }
  void InitBanner() { banner.Initialize(ids.bannerUnitId); }
  void InitInterstitial();
  void InitRewarded() { rewarded.Initialize(ids.rewardedUnitId); }

  void ReadyBanner();
  // `onClose` runs at once when no ad is due.
  void ShowInterstitialAd(Action onClose);
  // Skips the next one only.
  void SetSkipInterstitialAd() { skipInterstitial = true; }
  void ShowRewardedAd(Ref<IAdmobRewardedAdCallback> sender) { rewarded.Show(std::move(sender)); }

  bool isInitialized = false;
  AdBannerController banner;
  AdInterstitialController interstitial;
  AdRewardController rewarded;
  AdOpenAdController appOpen;

 private:
  Configuration::ThirdPartySDK ids;
  bool skipInterstitial = false;
};

}  // namespace qirn::plugin
