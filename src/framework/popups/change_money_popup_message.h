// Asks whether to exchange gems for tickets, and has the shop do it.
#pragma once

#include "engine/ui/image.h"
#include "framework/popups/popup_message.h"

class ChangeMoneyPopupMessage : public qirn::UIExtension::PopupMessage {
 public:
  void SetupElement(const Sprite& sprite, int gem, int ticket, Action myOnCloseCallBack = {});

  Ref<Image> itemImage;
  Ref<Text> itemText;
  Ref<Image> priceImage;
  Ref<Text> priceText;

 private:
  void Confirm(const Sprite& sprite, int gem, int ticket);
};
