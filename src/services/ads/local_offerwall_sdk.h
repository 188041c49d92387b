// Stands in for an offerwall service: a sample page with one offer, which pays once.
#pragma once

#include <optional>

#include "engine/scene/template.h"
#include "engine/ui/button.h"
#include "services/ads/offerwall_sdk.h"

namespace services {

struct SampleOfferwallView : Component {
  Ref<Button> closeButton;
  Ref<Button> offerButton;
  Ref<SceneObject> doneMark;  // takes the offer button's place
};

class LocalOfferwallSdk : public Component, public OfferwallSdk {
 public:
  static constexpr int kOfferReward = 20;

  bool IsConnected() const override { return isConnected; }
  void Connect(const std::string& sdkKey) override;
  void RequestContent(const std::string& placement) override;
  bool IsContentReady(const std::string& placement) const override { return readyPlacement == placement; }
  void ShowContent(const std::string& placement) override;
  bool OnBackKey() override;
  void RequestCurrencyBalance() override;
  void ShowEarnedCurrencyAlert() override { Call(earnedAlert, kOfferReward); }

  Template pageTemplate;
  Ref<SceneObject> pageParent;
  std::function<void(int amount)> earnedAlert;
  // Like a real service, it serves and pays nothing while this says no.
  std::function<bool()> isOnline = [] { return true; };

  // For trying out a service that is in trouble.
  bool isConnected = false;
  bool failsRequests = false;
  float requestSeconds = 0;  // how long the offers take to come

 private:
  void TakeOffer();
  void ShowOfferState();
  void Close();

  std::optional<std::string> readyPlacement;
  std::string shownPlacement;
  Ref<SampleOfferwallView> view;
};

}  // namespace services
