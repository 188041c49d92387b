/*
 * Passes the screens' calls on to the ads and the offerwall. `Init` fills in a local sample for a
 * service that has not been set, then makes and starts the offerwall adapter, then the ad adapter.
 * Until it has run, the banner calls do nothing, while the back key goes straight to a service
 * that is set.
 */
#include "online/ads/plugin_manager.h"

#include "data/save/data_manager.h"
#include "framework/scene_instance.h"
#include "online/ads/sample_ad_layout.h"
#include "services/ads/ad_sdk.h"
#include "services/ads/offerwall_sdk.h"

namespace qirn::plugin {

Ref<PluginManager> PluginManager::Ins() {
  if (const Ref<PluginManager> found = SceneInstance<PluginManager>()) return found;
  return Scene::Root().AddChild("PluginManager").Add<PluginManager>();
}

void PluginManager::Init() {
  if (applovinAdapter) return;
  if (!offerwallSdk) offerwallSdk = BuildSampleOfferwall(Scene::Root());
  if (!adSdk) adSdk = BuildSampleAds(Scene::Root(), Scene::Root());

  ownedOfferwallAdapter = std::make_unique<TapjoyAdapter>(offerwallSdk);
  tapjoyAdapter = *ownedOfferwallAdapter;
  tapjoyAdapter->Initialize();
  ownedAdAdapter = std::make_unique<ApplovinAdapter>(adSdk);
  applovinAdapter = *ownedAdAdapter;
  applovinAdapter->Initialize();
}

void PluginManager::ShowBanner() {
  if (applovinAdapter) applovinAdapter->ShowBanner();
}

void PluginManager::HideBanner() {
  if (applovinAdapter) applovinAdapter->HideBanner();
}

void PluginManager::DoPurchaseRemoveAd() {
  DataManager& save = *DataManager::Ins();
  if (save.GetAdState()) return;
  save.SetAdState(true, true);
  HideBanner();
}

bool PluginManager::OnEscClick() {
  // The ad service is asked first; once it takes the key, the offerwall is not asked.
  return (adSdk && adSdk->OnBackKey()) || (offerwallSdk && offerwallSdk->OnBackKey());
}

}  // namespace qirn::plugin
