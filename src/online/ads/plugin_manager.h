// The one way from the screens to the ads and the offerwall.
#pragma once

#include <memory>

#include "engine/scene/component.h"
#include "online/ads/applovin_adapter.h"
#include "online/ads/tapjoy_adapter.h"

namespace qirn::plugin {

class PluginManager : public Component {
 public:
  // Made on first use when the scene has none.
  static Ref<PluginManager> Ins();

  // Creates and starts both adapters; only the first call acts.
  void Init();
  void ShowBanner();
  void HideBanner();
  // Grants the ad-free state.
  void DoPurchaseRemoveAd();
  // True when a full-screen ad or the offerwall took the back key.
  bool OnEscClick();

  // The services behind the adapters. Where none has been given by `Init`, the local sample is used.
  Ref<services::AdSdk> adSdk;
  Ref<services::OfferwallSdk> offerwallSdk;

  // Both are none before `Init`.
  Ref<ApplovinAdapter> applovinAdapter;
  Ref<TapjoyAdapter> tapjoyAdapter;

 private:
  std::unique_ptr<ApplovinAdapter> ownedAdAdapter;
  std::unique_ptr<TapjoyAdapter> ownedOfferwallAdapter;
};

}  // namespace qirn::plugin

using qirn::plugin::PluginManager;
