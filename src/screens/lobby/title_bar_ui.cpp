/*
 * Connects the buttons of the title bar to the hub and swaps mail for profiles outside the lobby.
 * Store, settings and profile clicks are dropped while the chat is busy, and the way back is
 * dropped only while the chat fades or animates. Mail goes straight to the hub.
 */
#include "screens/lobby/title_bar_ui.h"

#include "data/save/data_manager.h"
#include "data/tables/data_base_manager.h"
#include "framework/game_ui_component.h"
#include "framework/transitions/transition_component.h"
#include "screens/shop/store_ui_component.h"
#include "story/chat/chat_ui_component.h"

namespace {

using qirn::ui::GameUIComponent;

GameUIComponent& Hub() { return *GameUIComponent::Ins(); }

bool IsChatMoving() {
  const auto chat = Hub().chatUIComponent;
  return chat && (chat->isFading || chat->isUIAnimation);
}

// Wider than IsChatMoving: a locked hub, a running fade or the chat's own refusal also count.
// Without a chat it is false, so nothing is held back.
bool IsChatBusy() {
  const auto chat = Hub().chatUIComponent;
  return chat && (IsChatMoving() || !Hub().interactable || qirn::util::TransitionComponent::Ins()->IsFadeRunning() ||
                  chat->IsNotAllowOverUI());
}

}  // namespace

// Meant to run once, since it adds the click handlers anew on each call.
void TitleBarUI::Initialize() {
  ticketButton->button->onClick.Add(this, &TitleBarUI::OnStoreBtnClick);
  gemButton->button->onClick.Add(this, &TitleBarUI::OnStoreBtnClick);
  backButton->onClick.Add(this, &TitleBarUI::OnBackBtnClick);
  settingButton->onClick.Add(this, &TitleBarUI::OnSettingBtnClick);
  mailBtn->onClick.Add(&Hub(), &GameUIComponent::OnMailBtnClick);
  profileBtn->onClick.Add(this, &TitleBarUI::OnProfileBtnClick);
  ticketImage->SetSprite(DataBaseManager::GetPriceTypeSprite(PriceType::Ticket));
  gemImage->SetSprite(DataBaseManager::GetPriceTypeSprite(PriceType::Gem));
}

void TitleBarUI::UpdateUI() {
  const bool isLobby = Hub().CurrentUIType() == qirn::ui::UIType::Lobby;
  mailBtn->SetActive(isLobby);
  profileBtn->SetActive(!isLobby);
  CheckAlert();
}

// MailContent calls this after taking a mail, so that the dot goes out with the last one.
void TitleBarUI::CheckAlert() {
  mailAlertImage->SetActive(!Hub().mailDatas.empty());
  profileAlertImage->SetActive(DataManager::Ins()->IsProfileAlert());
}

void TitleBarUI::OnStoreBtnClick() {
  if (IsChatBusy()) return;
  // Set before the store appears, so that the tab from an earlier visit is not kept.
  Hub().storeUIComponent->storeTabID = 0;
  Hub().storeUIComponent->OnComponentAppears();
}

void TitleBarUI::OnSettingBtnClick() {
  if (!IsChatBusy()) Hub().OnSettingBtnClick();
}

void TitleBarUI::OnProfileBtnClick() {
  if (!IsChatBusy()) Hub().OnProfileBtnClick();
}

void TitleBarUI::OnBackBtnClick() {
  if (!IsChatMoving()) Hub().OnEscClick();
}
