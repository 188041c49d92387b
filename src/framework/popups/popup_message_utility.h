// The factory of every popup. It keeps one pooled template per kind and remembers the popup that the back key closes.
#pragma once

#include <string>
#include <vector>

#include "engine/graphics/sprite.h"
#include "engine/scene/template.h"
#include "framework/popups/popup_message.h"

struct Item;

namespace qirn::UIExtension {

class PopupMessageUtility : public Component, public Manager::IChangeFont {
 public:
  enum class MessageType : int {
    NoButton = 0,
    OneButton = 1,
    TwoButton = 2,
    Notice = 3,
    ItemBuy = 4,
    ImageTwoButton = 5,
    ChangeMoney = 6,
    BuyComplete = 7,
    GuestLogin = 8,
    GetMailReward = 9,
  };
  static constexpr const char* kRootTag = "PopUpRoot";

  static Ref<PopupMessageUtility> Ins();

  // A bare popup, which the caller fills with `SetupElement` and closes with `Dispose`. None for an unknown type.
  Ref<PopupMessage> CreateMessage(MessageType messageType);
  // The same from a template of the caller's.
  Ref<PopupMessage> Show(const Template& recipe);

  // In these a button runs its action, if any, and then closes the popup. An empty `btnString` reads "OK".
  Ref<PopupMessage> CreateOneButtonPopup(const std::string& mainString, const std::string& btnString = {},
                                         Action btnCallback = {}, bool pinkBtnPopup = false);
  Ref<PopupMessage> CreateYesNoPopup(const std::string& mainString, Action yesCallback, Action noCallback = {});
  Ref<PopupMessage> CreateTwoButtonPopup(const std::string& mainString, const std::string& button1String,
                                         Action button1OnClick, const std::string& button2String,
                                         Action button2OnClick = {});
  Ref<PopupMessage> CreateGuestSignCheckPopupPopup(const std::string& mainString, const std::string& button1String,
                                                   Action button1OnClick, const std::string& button2String,
                                                   Action button2OnClick = {});

  // Offers to go to the bag.
  void CreateItemBuyCompletePopup(const Item& item);
  void CreateItemBuyCompletePopup(const Sprite& itemSprite, const std::string& title, const std::string& descStr,
                                  bool itemBg);
  void CreateGetMailRewardPopup(const std::vector<Sprite>& sprites, const std::vector<std::string>& strs);
  void CreateGetMailRewardPopup(const Sprite& sprite, const std::string& str);
  // Offers tickets for gems.
  void CreateChangeMoneyPopup(const Sprite& sprite, int gem, int ticket);

  // The back key's first step. False when no popup is showing.
  bool Close();
  // Closes every popup that is showing.
  void CloseAll();
  bool IsAnyShowing() const;
  // A template has no texts until a popup is made from it, so the font is given to each popup as it is shown.
  void ChangeFont(Manager::FontManager& myFontManager) override { fontManager = &myFontManager; }

  Template popupMessagePrefab;
  Template oneButtonMessagePrefab;
  Template twoButtonMessagePrefab;
  Template imageTwoButtonMessagePrefab;
  Template noticeMessagePrefab;
  Template itemBuyPopupMessagePrefab;
  Template changeMoneyMessagePrefab;
  Template itemBuyCompletePopupMessagePrefab;
  Template guestLoginPopupMessagePrefab;
  Template getMailRewardPopupMessagePrefab;

 protected:
  void OnCreate() override;

 private:
  Template TemplateOf(MessageType messageType) const;
  Ref<PopupMessage> FrontMost() const;
  Ref<PopupMessage> CreateWithTwoButtons(MessageType messageType, const std::string& mainString,
                                         const std::string& button1String, Action button1OnClick,
                                         const std::string& button2String, Action button2OnClick);

  Ref<PopupMessage> m_currentPopup;  // the one created last; it may be back in the pool
  Ref<SceneObject> _popUpRootObj;
  Manager::FontManager* fontManager = nullptr;  // the root's; none while the font is the built-in one
};

}  // namespace qirn::UIExtension
