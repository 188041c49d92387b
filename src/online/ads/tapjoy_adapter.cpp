/*
 * Runs the offerwall through the service's events. `Initialize` hooks the handlers up and
 * connects; `ShowOfferwall` then stores the listener, sets a flag and asks for the content, which
 * is shown from an event. Events for a placement other than the configured one are ignored. A
 * failure or a dismissal tells the listener and lets go of it.
 */
#include "online/ads/tapjoy_adapter.h"

#include "core/util.h"
#include "data/save/data_manager.h"
#include "framework/game_ui_component.h"
#include "services/ads/offerwall_sdk.h"
#include "services/service_config.h"

namespace qirn::plugin {

void TapjoyAdapter::Initialize() {
  offerwallPlacement = services::ServiceConfig::Current().offerwall.placement;
  if (sdk->IsConnected()) return;
  // Added before `Connect`, so that an event during it finds its handler. The payout goes through
  // `RunMainTreadTask`, tied to this adapter.
  sdk->onEarnedCurrency.Add(this, [this](const std::string& /*currency*/, int amount) {
    Util::RunMainTreadTask(Tie(this, &TapjoyAdapter::OnEarnedCurrency, amount));
  });
  sdk->onRequestSucceeded.Add(this, &TapjoyAdapter::OnContentMayBeReady);
  sdk->onContentReady.Add(this, &TapjoyAdapter::OnContentMayBeReady);
  sdk->onRequestFailed.Add(this, &TapjoyAdapter::OnRequestFailed);
  sdk->onContentDismissed.Add(this, &TapjoyAdapter::OnDismissed);
  Connect();
}

void TapjoyAdapter::Connect() { sdk->Connect(services::ServiceConfig::Current().offerwall.sdkKey); }

void TapjoyAdapter::ShowOfferwall(Ref<ITapjoyListener> sender) {
  if (!sdk->IsConnected()) {
    tapjoyOfferwallCallbackListener = nullptr;
    if (sender) sender->OnTapjoyConnectFailed();
    return Connect();
  }
  tapjoyOfferwallCallbackListener = std::move(sender);
  showOfferwallOnReady = true;
  sdk->RequestContent(offerwallPlacement);
}

// Both a finished request and ready content lead here. Clearing the flag before showing lets just
// one of them open the offerwall, and `CancelShowOfferwall` stops both.
void TapjoyAdapter::OnContentMayBeReady(const std::string& placement) {
  if (placement != offerwallPlacement || !showOfferwallOnReady || !sdk->IsContentReady(placement)) return;
  showOfferwallOnReady = false;
  sdk->ShowContent(placement);
}

void TapjoyAdapter::OnRequestFailed(const std::string& placement, const std::string& error) {
  if (placement != offerwallPlacement) return;
  // Taken out before the call, so that a listener which opens the offerwall again from within it
  // is not cleared afterwards.
  if (const auto listener = std::exchange(tapjoyOfferwallCallbackListener, nullptr))
    listener->OnTapjoyOfferwallRequestFailed(error);
}

void TapjoyAdapter::OnDismissed(const std::string& placement) {
  if (placement != offerwallPlacement) return;
  if (const auto listener = std::exchange(tapjoyOfferwallCallbackListener, nullptr))
    Guarded("the offerwall's listener", [&] { listener->OnTapjoyOfferwallDismiss(); });
  sdk->RequestCurrencyBalance();
}

void TapjoyAdapter::OnEarnedCurrency(int amount) {
  DataManager::Ins()->SetGemAmount(amount);
  sdk->ShowEarnedCurrencyAlert();
  ui::GameUIComponent::Ins()->UpdateGemUI(false);
}

}  // namespace qirn::plugin
