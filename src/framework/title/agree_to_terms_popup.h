// The terms, shown at the very first start on a device. Agreeing starts the download.
#pragma once

#include "engine/scene/component.h"

class AgreeToTermsPopup : public Component {
 public:
  Ref<SceneObject> serviceCheckImage;
  Ref<SceneObject> privacyCheckImage;

  // Works whatever the check marks show.
  void OnAgreeBtnClick();
  void OnRefuseBtnClick();
  void OnServiceCheckBtnClick();
  void OnPrivacyCheckBtnClick();
  void OnAllCheckBtnClick() { ShowChecks(true); }
  void ServiceUrlBtnClick();
  void PrivacyUrlBtnClick();

 protected:
  void OnEnable() override { ShowChecks(false); }

 private:
  void ShowChecks(bool shown);
};
