/*
 * Sets the picture and leaves the text, the buttons and the close callback to the two-button setup
 * of PopupMessage, which stores them and fits the text's height.
 */
#include "framework/popups/image_popup_message.h"

void ImagePopupMessage::SetupElement(const Sprite& itemSprite, const std::string& mainString,
                                     const std::string& button1String, Action button1OnClick,
                                     const std::string& button2String, Action button2OnClick,
                                     Action myOnCloseCallBack) {
  image->SetSprite(itemSprite);
  PopupMessage::SetupElement(mainString, button1String, std::move(button1OnClick), button2String,
                             std::move(button2OnClick), std::move(myOnCloseCallBack));
}
