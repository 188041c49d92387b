/*
 * Adds a second text to the two-button popup for the purchase question, and pictures and an
 * optional first button for the completed purchase. Each setup calls the one of its base class
 * first or midway, then adjusts what that has filled in.
 */
#include "framework/popups/item_buy_popup_message.h"

#include "framework/widgets/button.h"

namespace {

// Matches the layout's left button: (300 wide + 20 gap) / 2 = 160 from the centre.
constexpr float kSecondOfTwoX = -160;

void ShowIfGiven(Image& image, const Sprite& sprite) {
  image.SetSprite(sprite);
  // An empty sprite hides the image, and a later one shows it again when the popup is reused.
  image.SetActive(static_cast<bool>(sprite));
}

}  // namespace

void ItemBuyPopupMessage::SetupElement(const std::string& mainString, const std::string& subString,
                                       const std::string& button1String, Action button1OnClick,
                                       const std::string& button2String, Action button2OnClick,
                                       Action myOnCloseCallBack) {
  PopupMessage::SetupElement(mainString, button1String, std::move(button1OnClick), button2String,
                             std::move(button2OnClick), std::move(myOnCloseCallBack));
  SetupText(*subText, subString);
}

void BuyCompletePopupMessage::SetupElement(int btnType, const Sprite& itemSprite, const Sprite& iconSprite,
                                           const std::string& mainString, const std::string& subString,
                                           const std::string& button1String, Action button1OnClick,
                                           const std::string& button2String, Action button2OnClick,
                                           Action myOnCloseCallBack, bool itemBg) {
  ShowIfGiven(*itemImage, itemSprite);
  ShowIfGiven(*iconImage, iconSprite);
  itemBgImage->SetEnabled(itemBg);
  ItemBuyPopupMessage::SetupElement(mainString, subString, button1String, std::move(button1OnClick), button2String,
                                    std::move(button2OnClick), std::move(myOnCloseCallBack));

  const bool hasTwoButtons = btnType != 0;
  buttons.at(0)->SetActive(hasTwoButtons);
  SceneObject& second = buttons.at(1)->Object();
  // Set in both cases, since a reused popup keeps its last position. Alone, the second button
  // moves to the centre.
  second.SetLocalPosition({hasTwoButtons ? kSecondOfTwoX : 0, second.LocalPosition().y});
}
