// What the game needs of an ad-mediation service. Its events come on the main thread, and an ad that has been shown
// must be loaded anew.
#pragma once

#include <string>

#include "engine/scene/callback.h"

namespace services {

enum class AdFormat { Rewarded, Interstitial };

struct AdEvents {
  Event<> loaded;
  Event<> loadFailed;
  Event<> displayed;
  Event<> displayFailed;
  Event<> hidden;
};

class AdSdk {
 public:
  virtual ~AdSdk() = default;

  virtual void Initialize(const std::string& sdkKey) = 0;
  virtual void SetUserConsent(bool consent) = 0;

  virtual void Load(AdFormat format, const std::string& unitId) = 0;
  virtual bool IsReady(AdFormat format) const = 0;
  virtual void Show(AdFormat format) = 0;
  // True when an ad was on the screen and took the key.
  virtual bool OnBackKey() = 0;

  // At the bottom centre, on black, hidden.
  virtual void CreateBanner(const std::string& unitId) = 0;
  virtual void SetBannerShown(bool shown) = 0;
  // In layout units, for the screen's width.
  virtual float BannerHeight() const = 0;

  AdEvents& Events(AdFormat format) { return format == AdFormat::Rewarded ? rewardedEvents : interstitialEvents; }

  Event<> onInitialized;
  Event<> onRewardEarned;

 private:
  AdEvents rewardedEvents;
  AdEvents interstitialEvents;
};

}  // namespace services
