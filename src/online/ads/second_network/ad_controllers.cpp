/*
 * Keeps the state of the second network's ads: `Initialize` sets the first state, the load events
 * move it on, and `Show` acts on it. A show asked for during a request is remembered in
 * `showWhenLoaded` and taken up by `OnAdLoaded`. An ad-free save puts the banner and the
 * interstitial in `Remove`.
 */
#include "online/ads/second_network/ad_controllers.h"

#include <cmath>

#include "core/util.h"
#include "data/save/data_manager.h"

namespace qirn::plugin {
namespace {

constexpr float kBaseDpi = 160;

bool IsAdFree() { return DataManager::Ins()->GetAdState(); }
AdState FirstState() { return IsAdFree() ? AdState::Remove : AdState::Ready; }
// Rounds to a whole factor: 420 / 160 = 2.625 gives 3, so a size of 50 becomes 150 pixels. Below
// 80 dpi the factor is 0, which `FromPixels` must not divide by.
int Density(float dpi) { return static_cast<int>(std::lround(dpi / kBaseDpi)); }

}  // namespace

AdBannerController::AdBannerController() : state(FirstState()) {}

void AdBannerController::Initialize(const std::string& adUnitId) {
  state = FirstState();
  if (!IsAdFree()) unitId = adUnitId;
}

void AdBannerController::Ready() {
  if (!IsAdFree() && state == AdState::Loaded) state = AdState::Show;
}

int AdBannerController::ToPixels(int size, float dpi) { return size * Density(dpi); }

int AdBannerController::FromPixels(int pixels, float dpi) { return Density(dpi) == 0 ? 0 : pixels / Density(dpi); }

void AdInterstitialController::Initialize(const std::string& adUnitId) {
  unitId = adUnitId;
  state = FirstState();
}

void AdInterstitialController::Show(Action onClose) {
  // The empty action that `OnAdLoaded` passes must not wipe out the one stored by the first call.
  if (onClose) closeAction = std::move(onClose);
  if (IsAdFree() || state == AdState::FailedToLoad || state == AdState::Remove) return Close();
  if (state == AdState::Request) showWhenLoaded = true;
}

void AdInterstitialController::OnAdLoaded() {
  state = AdState::Loaded;
  if (std::exchange(showWhenLoaded, false))
    Util::RunMainTreadTask(Tie(this, &AdInterstitialController::Show, Action()));
}

void AdInterstitialController::OnAdClosed() { Util::RunMainTreadTask(Tie(this, &AdInterstitialController::Close)); }

void AdRewardController::Initialize(const std::string& adUnitId) {
  unitId = adUnitId;
  state = AdState::Init;
}

void AdRewardController::Show(Ref<IAdmobRewardedAdCallback> sender) {
  listener = std::move(sender);
  // A failed load is asked for again here; that sets the state to `Request`, so the next line also
  // defers the show.
  if (state == AdState::FailedToLoad || state == AdState::FailedLoadNoFill) Request();
  if (state == AdState::Request) showWhenLoaded = true;
}

void AdRewardController::OnAdLoaded() {
  state = AdState::Loaded;
  if (std::exchange(showWhenLoaded, false)) Util::RunMainTreadTask(Tie(this, &AdRewardController::Show, listener));
}

}  // namespace qirn::plugin
