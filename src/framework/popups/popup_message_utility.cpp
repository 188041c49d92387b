/*
 * Creates the popups from their templates and keeps track of the current one. The Create methods
 * go through CreateMessage and Show, which takes a popup from the pool, puts it under the tagged
 * root and makes it current; then they fill it in with the SetupElement or SetData of its class.
 * Earlier popups stay open underneath, so closing looks among the root's children when the current
 * one is gone.
 */
#include "framework/popups/popup_message_utility.h"

#include "core/define.h"
#include "core/string_table.h"
#include "core/text_ids.h"
#include "data/tables/data_base_manager.h"
#include "framework/game_ui_component.h"
#include "framework/popups/change_money_popup_message.h"
#include "framework/popups/get_mail_reward_popup_message.h"
#include "framework/popups/item_buy_popup_message.h"
#include "framework/scene_instance.h"
#include "framework/sound_manager.h"
#include "framework/theme/theme.h"

namespace qirn::UIExtension {

Ref<PopupMessageUtility> PopupMessageUtility::Ins() { return SceneInstance<PopupMessageUtility>(); }

void PopupMessageUtility::OnCreate() {
  // Prepares one popup of each kind, counting up from 0 until TemplateOf returns an empty
  // template. The enum values must therefore run without gaps, and a template that is not set ends
  // the loop before the kinds after it.
  for (int type = 0; const Template recipe = TemplateOf(static_cast<MessageType>(type)); ++type)
    Pool::Prepare(recipe, 1);
}

Template PopupMessageUtility::TemplateOf(MessageType messageType) const {
  switch (messageType) {
    case MessageType::NoButton:
      return popupMessagePrefab;
    case MessageType::OneButton:
      return oneButtonMessagePrefab;
    case MessageType::TwoButton:
      return twoButtonMessagePrefab;
    case MessageType::Notice:
      return noticeMessagePrefab;
    case MessageType::ItemBuy:
      return itemBuyPopupMessagePrefab;
    case MessageType::ImageTwoButton:
      return imageTwoButtonMessagePrefab;
    case MessageType::ChangeMoney:
      return changeMoneyMessagePrefab;
    case MessageType::BuyComplete:
      return itemBuyCompletePopupMessagePrefab;
    case MessageType::GuestLogin:
      return guestLoginPopupMessagePrefab;
    case MessageType::GetMailReward:
      return getMailRewardPopupMessagePrefab;
  }
  // Reached for a value outside the enum, which is how the loop in OnCreate finds its end.
  return {};
}

Ref<PopupMessage> PopupMessageUtility::CreateMessage(MessageType messageType) {
  const Template recipe = TemplateOf(messageType);
  // Null means that the kind has no template. The Create methods here use the result directly, so
  // their templates must be set beforehand.
  return recipe ? Show(recipe) : nullptr;
}

Ref<PopupMessage> PopupMessageUtility::Show(const Template& recipe) {
  // Looked up on first use and kept. Until then Close and CloseAll find nothing to close.
  if (!_popUpRootObj) _popUpRootObj = Scene::FindWithTag(kRootTag);
  // Replaces the current popup without closing it. The previous one stays active under the root,
  // where FrontMost can find it.
  m_currentPopup = Pool::Spawn<PopupMessage>(recipe, *_popUpRootObj);
  // Applied at every showing, so a pooled popup also follows a change of font made since it was
  // built.
  if (fontManager) m_currentPopup->ChangeFont(*fontManager);
  media::SoundManager::EFM_Play(Define::EFM_MINIPOPUP);
  return m_currentPopup;
}

Ref<PopupMessage> PopupMessageUtility::CreateOneButtonPopup(const std::string& mainString, const std::string& btnString,
                                                            Action btnCallback, bool pinkBtnPopup) {
  const Ref<PopupMessage> popup = CreateMessage(MessageType::OneButton);
  // The popup has to exist before its actions do, since ThenClose binds them to it. An empty label
  // becomes the standard OK text.
  popup->SetupElement(mainString, btnString.empty() ? BaseDBLang(Define::BTN_OK) : btnString,
                      popup->ThenClose(std::move(btnCallback)));
  // Set for both values, because a reused popup would otherwise keep the colour of its last
  // caller.
  theme::SetKind(*popup->buttons.at(0), pinkBtnPopup ? theme::ButtonKind::Primary : theme::ButtonKind::Secondary);
  return popup;
}

// Shared by the plain and the guest popup, which differ in layout and not in setup. Both actions
// close the popup after they run, and an empty action just closes it.
Ref<PopupMessage> PopupMessageUtility::CreateWithTwoButtons(MessageType messageType, const std::string& mainString,
                                                            const std::string& button1String, Action button1OnClick,
                                                            const std::string& button2String, Action button2OnClick) {
  const Ref<PopupMessage> popup = CreateMessage(messageType);
  popup->SetupElement(mainString, button1String, popup->ThenClose(std::move(button1OnClick)), button2String,
                      popup->ThenClose(std::move(button2OnClick)));
  return popup;
}

Ref<PopupMessage> PopupMessageUtility::CreateYesNoPopup(const std::string& mainString, Action yesCallback,
                                                        Action noCallback) {
  return CreateTwoButtonPopup(mainString, BaseDBLang(Define::BTN_TXT_YES), std::move(yesCallback),
                              BaseDBLang(Define::BTN_TXT_NO), std::move(noCallback));
}

Ref<PopupMessage> PopupMessageUtility::CreateTwoButtonPopup(const std::string& mainString,
                                                            const std::string& button1String, Action button1OnClick,
                                                            const std::string& button2String, Action button2OnClick) {
  return CreateWithTwoButtons(MessageType::TwoButton, mainString, button1String, std::move(button1OnClick),
                              button2String, std::move(button2OnClick));
}

// In this layout the first button is the quiet one on the left, so button1 should carry the label
// and action for backing out.
Ref<PopupMessage> PopupMessageUtility::CreateGuestSignCheckPopupPopup(const std::string& mainString,
                                                                      const std::string& button1String,
                                                                      Action button1OnClick,
                                                                      const std::string& button2String,
                                                                      Action button2OnClick) {
  return CreateWithTwoButtons(MessageType::GuestLogin, mainString, button1String, std::move(button1OnClick),
                              button2String, std::move(button2OnClick));
}

void PopupMessageUtility::CreateItemBuyCompletePopup(const Item& item) {
  const Ref<ui::GameUIComponent> hub = ui::GameUIComponent::Ins();
  // A code of 0 stands for no icon, and the empty sprite then hides the icon image.
  const Sprite icon = item.subImageCode != 0 ? DataBaseManager::GetAssetSprite(item.subImageCode) : Sprite();
  // The bag lists a gift, whose type is `Item`, on its `Buff` tab.
  const ItemType tab = item.itemType == ItemType::Item ? ItemType::Buff : ItemType::Item;

  const auto popup = CreateMessage(MessageType::BuyComplete).As<BuyCompletePopupMessage>();
  // The item type doubles as btnType: an item whose type has the value 0 gets no button to the
  // bag, just a centred close button. Any other type gets both.
  popup->SetupElement(static_cast<int>(item.itemType), DataBaseManager::GetAssetSprite(item.imageCode), icon,
                      Lang(Define::BUY_COMPLETE), Format(Lang(texts::kItemPurchased), Lang(item.title)),
                      Lang(texts::kOpenBag), popup->ThenClose(Tie(hub, &ui::GameUIComponent::GoToBag, tab)),
                      Lang(texts::kClose), popup->ThenClose(), nullptr, true);
  hub->UpdateLikeUI();
}

void PopupMessageUtility::CreateItemBuyCompletePopup(const Sprite& itemSprite, const std::string& title,
                                                     const std::string& descStr, bool itemBg) {
  const auto popup = CreateMessage(MessageType::BuyComplete).As<BuyCompletePopupMessage>();
  // A btnType of 0 hides the first button, so its empty label is never seen and the close button
  // moves to the centre.
  popup->SetupElement(0, itemSprite, {}, title, descStr, "", popup->ThenClose(), Lang(texts::kClose),
                      popup->ThenClose(), nullptr, itemBg);
}

void PopupMessageUtility::CreateGetMailRewardPopup(const std::vector<Sprite>& sprites,
                                                   const std::vector<std::string>& strs) {
  CreateMessage(MessageType::GetMailReward).As<GetMailRewardPopupMessage>()->SetData(sprites, strs);
}

void PopupMessageUtility::CreateGetMailRewardPopup(const Sprite& sprite, const std::string& str) {
  CreateMessage(MessageType::GetMailReward).As<GetMailRewardPopupMessage>()->SetData(sprite, str);
}

void PopupMessageUtility::CreateChangeMoneyPopup(const Sprite& sprite, int gem, int ticket) {
  // No ThenClose is needed here, as the popup builds its own button actions and closes itself on
  // confirmation.
  CreateMessage(MessageType::ChangeMoney).As<ChangeMoneyPopupMessage>()->SetupElement(sprite, gem, ticket);
}

// Closes one popup and tells whether there was one. With two open, the first call closes the
// current one, and once that is inactive the next call falls back to the one beneath. A popup that
// is still active while it fades out also counts: Dispose then does nothing, yet the result is
// true.
bool PopupMessageUtility::Close() {
  // A parcel of several items leaves earlier popups waiting behind the current one.
  if (!m_currentPopup || !m_currentPopup->IsActive()) m_currentPopup = FrontMost();
  if (!m_currentPopup) return false;
  // Forgotten first, since its close callback may open the next current popup.
  std::exchange(m_currentPopup, nullptr)->Dispose();
  return true;
}

void PopupMessageUtility::CloseAll() {
  // Cleared before the callbacks run, so a popup that one of them opens stays the current one.
  m_currentPopup = nullptr;
  if (!_popUpRootObj) return;
  // The popups are collected first, because closing them can change the root's children during the
  // loop. One that a callback opens is not in the list and stays open.
  std::vector<Ref<PopupMessage>> showing;
  for (const auto& child : _popUpRootObj->Children()) {
    if (child->IsActive() && child->Get<PopupMessage>()) showing.push_back(child->Get<PopupMessage>());
  }
  // A close callback may close another popup, or open one.
  for (const Ref<PopupMessage>& popup : showing) {
    // A reference may have become empty through an earlier callback. A popup that was closed that
    // way is skipped by Dispose itself.
    if (popup) popup->Dispose();
  }
}

// Asks the root's children rather than m_currentPopup, which may be empty while older popups are
// still open.
bool PopupMessageUtility::IsAnyShowing() const { return bool(FrontMost()); }

Ref<PopupMessage> PopupMessageUtility::FrontMost() const {
  if (!_popUpRootObj) return nullptr;
  Ref<PopupMessage> front;
  for (const auto& child : _popUpRootObj->Children()) {
    // Later children are drawn over earlier ones, so the last match wins: with A active, B
    // inactive and C active, the result is C. Children without a PopupMessage are passed over.
    if (child->IsActive() && child->Get<PopupMessage>()) front = child->Get<PopupMessage>();
  }
  return front;
}

}  // namespace qirn::UIExtension
