/*
 * Takes a sample ad from loading to closing: `Load` marks its format as loaded, `Show` spends that
 * mark and opens the view, and `Close`, reached by the button or the back key, removes the view
 * and raises `hidden`. A rewarded ad also runs a timed routine, which grants the reward at its
 * end; closing early stops the routine and so forfeits it.
 */
#include "services/ads/local_ad_sdk.h"

#include <cmath>

#include "engine/motion/tween.h"
#include "engine/os/time.h"

namespace services {

void LocalAdSdk::Initialize(const std::string& /*sdkKey*/) {
  tween::DelayedCall(this, 0, [this] { onInitialized.Raise(); });
}

void LocalAdSdk::Load(AdFormat format, const std::string& /*unitId*/) {
  tween::DelayedCall(this, 0, [this, format] {
    if (failsLoads) return Events(format).loadFailed.Raise();
    loaded.insert(format);
    Events(format).loaded.Raise();
  });
}

void LocalAdSdk::Show(AdFormat format) {
  // Asked before the mark is erased. A display that fails uses up the loaded ad too.
  const bool wasReady = IsReady(format);
  loaded.erase(format);
  if (!wasReady || failsDisplays) {
    tween::DelayedCall(this, 0, [this, format] { Events(format).displayFailed.Raise(); });
    return;
  }
  shownFormat = format;
  view = (format == AdFormat::Rewarded ? rewardedTemplate : interstitialTemplate).Instantiate<SampleAdView>(*adParent);
  view->closeButton->onClick.Add(this, &LocalAdSdk::Close);
  Events(format).displayed.Raise();
  if (format == AdFormat::Rewarded) spot = StartRoutine(PlaySpot());
}

Routine LocalAdSdk::PlaySpot() {
  for (float played = 0; played < kSpotSeconds; played += Time::RealDelta()) {
    view->progress->SetFillAmount(played / kSpotSeconds);
    // Rounded up, so the count runs from 5 to 1 and doesn't show 0: after 4.2 seconds it still
    // says 1.
    view->secondsLeft->SetText(std::to_string(std::lround(std::ceil(kSpotSeconds - played))));
    co_await NextFrame();
  }
  view->whilePlaying->SetActive(false);
  view->whenRewarded->SetActive(true);
  onRewardEarned.Raise();
}

void LocalAdSdk::Close() {
  if (!view) return;
  spot.Stop();
  // `view` is emptied before `hidden` is raised, so a handler already finds `IsReady` free of this
  // ad.
  std::exchange(view, nullptr)->Object().Destroy();
  Events(shownFormat).hidden.Raise();
}

bool LocalAdSdk::OnBackKey() {
  const bool wasShowing = bool(view);
  Close();
  return wasShowing;
}

void LocalAdSdk::CreateBanner(const std::string& /*unitId*/) {
  if (!banner) banner = bannerTemplate.Instantiate(*bannerParent);
  banner->SetActive(isBannerShown);
}

void LocalAdSdk::SetBannerShown(bool shown) {
  isBannerShown = shown;
  if (banner) banner->SetActive(shown);
}

}  // namespace services
