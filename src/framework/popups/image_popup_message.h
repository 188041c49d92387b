// A popup with a picture over its text and two buttons: the shortage prompts.
#pragma once

#include "engine/ui/image.h"
#include "framework/popups/popup_message.h"

class ImagePopupMessage : public qirn::UIExtension::PopupMessage {
 public:
  void SetupElement(const Sprite& itemSprite, const std::string& mainString, const std::string& button1String,
                    Action button1OnClick, const std::string& button2String, Action button2OnClick,
                    Action myOnCloseCallBack = {});

  Ref<Image> image;
};
