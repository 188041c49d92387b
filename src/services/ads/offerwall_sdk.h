// What the game needs of an offerwall service: a page of offers, found by the name of its placement, and word of what
// the player has earned there. Its events come on the main thread.
#pragma once

#include <string>

#include "engine/scene/callback.h"

namespace services {

class OfferwallSdk {
 public:
  virtual ~OfferwallSdk() = default;

  virtual bool IsConnected() const = 0;
  virtual void Connect(const std::string& sdkKey) = 0;

  virtual void RequestContent(const std::string& placement) = 0;
  virtual bool IsContentReady(const std::string& placement) const = 0;
  virtual void ShowContent(const std::string& placement) = 0;
  // True when the page was on the screen and took the key.
  virtual bool OnBackKey() = 0;

  // Answered by `onEarnedCurrency` when something has been earned since the last time.
  virtual void RequestCurrencyBalance() = 0;
  virtual void ShowEarnedCurrencyAlert() = 0;

  // The first argument of each is the placement.
  Event<const std::string&> onRequestSucceeded;
  Event<const std::string&, const std::string&> onRequestFailed;  // with the error
  Event<const std::string&> onContentReady;
  Event<const std::string&> onContentDismissed;

  Event<const std::string&, int> onEarnedCurrency;  // the currency's name and the amount
};

}  // namespace services
