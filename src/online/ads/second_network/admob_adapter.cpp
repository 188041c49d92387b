/*
 * Decides whether an interstitial is due and leaves the rest to the controllers.
 */
#include "online/ads/second_network/admob_adapter.h"

#include "data/save/data_manager.h"

namespace qirn::plugin {

void AdmobAdapter::InitInterstitial() {
  DataManager::Ins()->SetLastInterstitialAdDisplayedTime();
  interstitial.Initialize(ids.interstitialUnitId);
}

void AdmobAdapter::ReadyBanner() {
  if (isInitialized) banner.Ready();
}

void AdmobAdapter::ShowInterstitialAd(Action onClose) {
  const DataManager& save = *DataManager::Ins();
  // The order matters: an ad-free player keeps a pending skip, while a skip is used up even when
  // the cool time alone would have held the ad back.
  if (save.GetAdState() || std::exchange(skipInterstitial, false) || save.IsSkipForCoolTime()) return Call(onClose);
  interstitial.Show([onClose = std::move(onClose)] {
    DataManager::Ins()->SetLastInterstitialAdDisplayedTime();
    Call(onClose);
  });
}

}  // namespace qirn::plugin
