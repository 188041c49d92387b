// One controller per kind of ad of the second ad network. No network is linked behind them: they keep the state that
// its events would drive, and the game creates none.
#pragma once

#include <string>

#include "engine/scene/callback.h"
#include "online/ads/ad_listeners.h"

namespace qirn::plugin {

class AdBannerController {
 public:
  AdBannerController();

  void Initialize(const std::string& adUnitId);
  void OnAdLoaded() { state = AdState::Loaded; }
  // Turns a loaded banner into a shown one.
  void Ready();

  // Between density-independent sizes and pixels.
  static int ToPixels(int size, float dpi);
  static int FromPixels(int pixels, float dpi);

  AdState state;
  std::string unitId;
};

class AdInterstitialController : public Tracked {
 public:
  void Initialize(const std::string& adUnitId);
  // `onClose` runs once: when the ad closes, or at once when there will be none.
  void Show(Action onClose);
  void OnAdLoaded();
  void OnAdClosed();

  AdState state = AdState::None;
  std::string unitId;

 private:
  void Close() { Call(std::exchange(closeAction, nullptr)); }

  Action closeAction;
  bool showWhenLoaded = false;
};

class AdRewardController : public Tracked {
 public:
  void Initialize(const std::string& adUnitId);
  void Request() { state = AdState::Request; }
  void Show(Ref<IAdmobRewardedAdCallback> sender);
  void OnAdLoaded();

  AdState state = AdState::None;
  std::string unitId;
  Ref<IAdmobRewardedAdCallback> listener;
  bool showWhenLoaded = false;
};

class AdOpenAdController {
 public:
  void Initialize(const std::string& adUnitId) { unitId = adUnitId; }
  bool IsAdAvailable() const { return false; }
  void OnAdDismissed() { isShowing = false; }

  std::string unitId;
  bool isShowing = false;
};

}  // namespace qirn::plugin
