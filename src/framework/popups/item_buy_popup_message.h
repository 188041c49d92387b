// The popups of a purchase: the question, and the news that it is done.
#pragma once

#include "engine/ui/image.h"
#include "framework/popups/popup_message.h"

class ItemBuyPopupMessage : public qirn::UIExtension::PopupMessage {
 public:
  void SetupElement(const std::string& mainString, const std::string& subString, const std::string& button1String,
                    Action button1OnClick, const std::string& button2String, Action button2OnClick,
                    Action myOnCloseCallBack = {});

  Ref<Text> subText;
};

class BuyCompletePopupMessage : public ItemBuyPopupMessage {
 public:
  // A `btnType` of 0 hides the first button. Either sprite may be none.
  void SetupElement(int btnType, const Sprite& itemSprite, const Sprite& iconSprite, const std::string& mainString,
                    const std::string& subString, const std::string& button1String, Action button1OnClick,
                    const std::string& button2String, Action button2OnClick, Action myOnCloseCallBack, bool itemBg);

  Ref<Image> itemImage;
  Ref<Image> iconImage;
  Ref<Image> itemBgImage;
};
