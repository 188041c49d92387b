// The window in which a guest picks the provider to link their progress to.
#pragma once

#include <vector>

#include "framework/tab_ui_component.h"

class AccountLinkPopup : public qirn::ui::TabUIComponent {
 public:
  std::vector<Ref<SceneObject>> linkBtns;  // the last is Apple's, which this platform does not offer

  void Initialize() override;
  void OnComponentAppears() override;
  void OnComponentDisappears() override;

  void OnGoogleLinkBtnClick();
  void OnFaceBookLinkBtnClick();
  void OnAppleLinkBtnClick();

 private:
  // False while the window is closing or another link runs.
  bool BeginLink() const;
};
