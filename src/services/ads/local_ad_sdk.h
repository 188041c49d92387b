// Stands in for an ad network: it shows the game's own sample ads, and raises the events that a real one would.
#pragma once

#include <set>

#include "engine/scene/template.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "services/ads/ad_sdk.h"

namespace services {

// A full-screen sample. Only the rewarded spot has more than its close button.
struct SampleAdView : Component {
  Ref<Button> closeButton;
  Ref<Image> progress;
  Ref<Text> secondsLeft;
  Ref<SceneObject> whilePlaying;
  Ref<SceneObject> whenRewarded;
};

class LocalAdSdk : public Component, public AdSdk {
 public:
  static constexpr float kSpotSeconds = 5;
  static constexpr float kBannerHeight = 100;

  void Initialize(const std::string& sdkKey) override;
  // The samples learn nothing about the player.
  void SetUserConsent(bool /*consent*/) override {}
  void Load(AdFormat format, const std::string& unitId) override;
  bool IsReady(AdFormat format) const override { return loaded.contains(format) && !view; }
  void Show(AdFormat format) override;
  bool OnBackKey() override;
  void CreateBanner(const std::string& unitId) override;
  void SetBannerShown(bool shown) override;
  float BannerHeight() const override { return kBannerHeight; }

  Template rewardedTemplate;
  Template interstitialTemplate;
  Template bannerTemplate;
  Ref<SceneObject> adParent;
  Ref<SceneObject> bannerParent;

  // For trying out a service that is in trouble.
  bool failsLoads = false;
  bool failsDisplays = false;

 private:
  Routine PlaySpot();
  void Close();

  std::set<AdFormat> loaded;
  AdFormat shownFormat = AdFormat::Rewarded;
  Ref<SampleAdView> view;
  RoutineHandle spot;
  Ref<SceneObject> banner;
  bool isBannerShown = false;
};

}  // namespace services
