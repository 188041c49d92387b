/*
 * Keeps ads loaded and runs the callbacks of the video on show. Initialize only reads the ids and
 * starts the service; the listeners, the first loads and the banner wait for onInitialized.
 * KeepLoaded then ties the events of a format into a loop, in which a closed or failed ad loads
 * the next. ShowAd stores two callbacks, which OnRewarded and OnVideoEnded take out again.
 */
#include "online/ads/applovin_adapter.h"

#include <algorithm>

#include "data/save/data_manager.h"
#include "engine/motion/tween.h"
#include "framework/banner_space.h"
#include "framework/effects/effect_manager.h"
#include "framework/game_ui_component.h"
#include "online/cloud/firebase_manager.h"
#include "services/ads/ad_sdk.h"
#include "services/service_config.h"

using services::AdFormat;

namespace {

constexpr int kLongestRetryExponent = 6;

void RefreshBannerRects() {
  if (const auto hub = qirn::ui::GameUIComponent::Ins()) hub->UpdateBannerSpace();
}

}  // namespace

void ApplovinAdapter::Initialize() {
  const auto& config = services::ServiceConfig::Current().ads;
  rewardUnitId = config.rewardedUnitId;
  interstitalUnitId = config.interstitialUnitId;
  bannerAdUnitId = config.bannerUnitId;
  // Added before the service starts, or its report could be missed.
  sdk->onInitialized.Add(this, &ApplovinAdapter::OnSdkInitialized);
  sdk->Initialize(config.sdkKey);
  sdk->SetUserConsent(true);
}

void ApplovinAdapter::OnSdkInitialized() {
  sdk->onRewardEarned.Add(this, &ApplovinAdapter::OnRewarded);
  sdk->Events(AdFormat::Rewarded).hidden.Add(this, &ApplovinAdapter::OnVideoEnded);
  sdk->Events(AdFormat::Rewarded).displayFailed.Add(this, &ApplovinAdapter::OnVideoEnded);
  KeepLoaded(AdFormat::Rewarded);

  // The time is set when the ad closes, not when it opens.
  sdk->Events(AdFormat::Interstitial).hidden.Add(this, [] {
    DataManager::Ins()->SetLastInterstitialAdDisplayedTime();
  });
  KeepLoaded(AdFormat::Interstitial);

  sdk->CreateBanner(bannerAdUnitId);
}

void ApplovinAdapter::KeepLoaded(AdFormat format) {
  services::AdEvents& events = sdk->Events(format);
  events.loaded.Add(this, [this] { retryAttempt = 0; });
  events.loadFailed.Add(this, &ApplovinAdapter::OnLoadFailed, format);
  events.hidden.Add(this, &ApplovinAdapter::Load, format);
  events.displayFailed.Add(this, &ApplovinAdapter::Load, format);
  Load(format);
}

void ApplovinAdapter::Load(AdFormat format) {
  sdk->Load(format, format == AdFormat::Rewarded ? rewardUnitId : interstitalUnitId);
}

void ApplovinAdapter::OnLoadFailed(AdFormat format) {
  // The wait doubles with each failure, from 2 and 4 seconds up to 64 from the sixth on. Both
  // formats share the count, and a successful load of either resets it.
  const int seconds = 1 << std::min(++retryAttempt, kLongestRetryExponent);
  tween::DelayedCall(this, static_cast<float>(seconds), [this, format] { Load(format); }).SetRealTime();
}

void ApplovinAdapter::ShowAd(Action reward, Action noReward) {
  if (!sdk->IsReady(AdFormat::Rewarded)) {
    EffectManager::Ins()->ShowAdLoadFailText();
    return Call(noReward);
  }
  rewardCallback = std::move(reward);
  noRewardCallback = std::move(noReward);
  sdk->Show(AdFormat::Rewarded);
}

void ApplovinAdapter::OnRewarded() {
  // Cleared first, or the closing of the video would run it after the reward.
  noRewardCallback = nullptr;
  // The field is emptied before the call, so the callback can start another video and store a new
  // reward.
  Guarded("a video's reward", [&] { Call(std::exchange(rewardCallback, nullptr)); });

  FirebaseManager& cloud = *FirebaseManager::Ins();
  DataManager& save = *DataManager::Ins();
  cloud.LogEvent("ad_rewardad_earn");
  // The reward has been given by now; with ads removed, the view is just not counted.
  if (save.GetAdState()) return;
  save.SetRewardedAdCnt(true);
  cloud.LogEvent("ad_rewardad_play");
  // A count of 15 logs this event alone, and 20 logs the next one too.
  if (save.userData.rewardedAdWatchCnt % 5 == 0) cloud.LogEvent("ad_rewardad_5time_play");
  if (save.userData.rewardedAdWatchCnt % 10 == 0) cloud.LogEvent("ad_rewardad_10time_play");
}

// The reward stays set: a service may report it just after the video has closed.
void ApplovinAdapter::OnVideoEnded() { Call(std::exchange(noRewardCallback, nullptr)); }

void ApplovinAdapter::ShowInterstitalAd() {
  const DataManager& save = *DataManager::Ins();
  if (save.GetAdState() || save.IsSkipForCoolTime() || !sdk->IsReady(AdFormat::Interstitial)) return;
  sdk->Show(AdFormat::Interstitial);
}

void ApplovinAdapter::ShowBanner() {
  if (DataManager::Ins()->GetAdState()) return;
  sdk->SetBannerShown(true);
  // The height is set before the space is shown, and the layout is refreshed after both.
  Util::SetBannerHeight(sdk->BannerHeight());
  Util::ShowBannerSpace();
  RefreshBannerRects();
}

void ApplovinAdapter::HideBanner() {
  // Does not ask whether ads are removed, so a banner shown before the removal can still be taken
  // away.
  sdk->SetBannerShown(false);
  Util::HideBannerSpace();
  RefreshBannerRects();
}
