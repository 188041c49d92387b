// The game's rules for rewarded videos, interstitials and the banner, over the ad service. It keeps one video and one
// interstitial loaded.
#pragma once

#include <string>

#include "engine/scene/callback.h"

namespace services {
class AdSdk;
enum class AdFormat;
}  // namespace services

class ApplovinAdapter : public Tracked {
 public:
  explicit ApplovinAdapter(Ref<services::AdSdk> sdk) : sdk(std::move(sdk)) {}

  void Initialize();
  // `reward` runs when the video has been watched to its end. `noReward` runs instead when there is no video, it cannot
  // be shown or it is closed early.
  void ShowAd(Action reward, Action noReward = {});
  // Nothing when ads are removed, the last one is too recent or none is loaded.
  void ShowInterstitalAd();
  void ShowBanner();
  void HideBanner();

 private:
  void OnSdkInitialized();
  void KeepLoaded(services::AdFormat format);
  void Load(services::AdFormat format);
  void OnLoadFailed(services::AdFormat format);
  void OnRewarded();
  void OnVideoEnded();

  Ref<services::AdSdk> sdk;
  std::string rewardUnitId;
  std::string interstitalUnitId;
  std::string bannerAdUnitId;
  int retryAttempt = 0;  // loads of either kind that failed in a row
  Action rewardCallback;
  Action noRewardCallback;
};
