// Opens the offerwall and pays the gems that the player has earned there.
#pragma once

#include <string>

#include "engine/scene/callback.h"

namespace services {
class OfferwallSdk;
}

namespace qirn::plugin {

// The screen that waits for the offerwall. It is told exactly one of these.
class ITapjoyListener {
 public:
  virtual ~ITapjoyListener() = default;
  virtual void OnTapjoyConnectFailed() = 0;
  virtual void OnTapjoyOfferwallRequestFailed(const std::string& error) = 0;
  virtual void OnTapjoyOfferwallDismiss() = 0;
};

class TapjoyAdapter : public Tracked {
 public:
  explicit TapjoyAdapter(Ref<services::OfferwallSdk> sdk) : sdk(std::move(sdk)) {}

  void Initialize();
  // Replaces a listener that is still waiting.
  void ShowOfferwall(Ref<ITapjoyListener> sender);
  void CancelShowOfferwall() { showOfferwallOnReady = false; }

 private:
  void Connect();
  void OnContentMayBeReady(const std::string& placement);
  void OnRequestFailed(const std::string& placement, const std::string& error);
  void OnDismissed(const std::string& placement);
  void OnEarnedCurrency(int amount);

  Ref<services::OfferwallSdk> sdk;
  std::string offerwallPlacement;
  Ref<ITapjoyListener> tapjoyOfferwallCallbackListener;
  bool showOfferwallOnReady = false;
};

}  // namespace qirn::plugin
