// The strip over the lobby and the story: the way back, the two currency counters, mail or profiles, and the settings.
#pragma once

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "framework/widgets/button.h"
#include "screens/lobby/store_button.h"

class TitleBarUI : public Component {
 public:
  void Initialize();
  // Follows the hub's screen mode.
  void UpdateUI();
  void CheckAlert();

  Ref<qirn::UIExtension::Button> backButton;
  Ref<qirn::UIExtension::Button> settingButton;
  Ref<qirn::UIExtension::Button> mailBtn;
  Ref<qirn::UIExtension::Button> profileBtn;
  Ref<qirn::UIExtension::StoreButton> ticketButton;
  Ref<qirn::UIExtension::StoreButton> gemButton;
  Ref<Image> ticketImage;
  Ref<Image> gemImage;
  Ref<SceneObject> mailAlertImage;
  Ref<SceneObject> profileAlertImage;
  Ref<CanvasGroup> popupCanvasGroup;  // holds all of the above; rests at local position zero

 private:
  void OnStoreBtnClick();
  void OnSettingBtnClick();
  void OnProfileBtnClick();
  void OnBackBtnClick();
};
