// The warning before a guest sign-in: a two-button popup with a title.
#pragma once

#include "framework/popups/popup_message.h"

class GuestSignCheckPopup : public qirn::UIExtension::PopupMessage {
 public:
  Ref<Text> titleText;

 protected:
  void OnEnable() override;
};
