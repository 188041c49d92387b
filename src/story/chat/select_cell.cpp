/*
 * Three kinds of choice row share one path: SetData lays out the texts and then prices the
 * options, and a click pays and moves the story on through the chat component. The plain cell
 * reads its ticket costs from the row and checks the balance itself, while the other two leave
 * pricing and payment to the shared option code. The timed one also starts the component's
 * countdown when it comes into view and stops it once a pick has been paid.
 */
#include "story/chat/select_cell.h"

#include "core/app_main.h"
#include "core/define.h"
#include "core/setting.h"
#include "core/string_table.h"
#include "core/util.h"
#include "data/save/data_manager.h"
#include "engine/motion/tween.h"
#include "framework/game_ui_component.h"
#include "framework/sound_manager.h"
#include "framework/widgets/select_cell_cost.h"
#include "screens/shop/rewards.h"
#include "screens/shop/store_ui_component.h"
#include "story/chat/chat_ui_component.h"

namespace qirn::UIExtension::ChatUIComponentExtension {

using media::SoundManager;

// Has to run before any pricing, which reads the row stored here. Clearing `selectId` keeps a pick
// that was waiting on the previous row from being taken on this one.
void SelectCell::ShowOptions(int index, float& height) {
  id = index;
  selectId = -1;
  m_ChatData = GetChatData(index);
  height = StackOptions(SplitString(ChatLang(index)));
}

void SelectCell::SetData(int index, float& height) {
  ShowOptions(index, height);
  m_costList = Util::StringSplit2Int(m_ChatData->value1);
  for (int i = 0; i < std::ssize(buttons); ++i) {
    if (const Ref<SelectCellCost> badge = buttons[i]->Object().GetInChildren<SelectCellCost>())
      badge->SetData(i, Define::GetCostByType(i < std::ssize(m_costList) ? m_costList[i] : 0));
  }
}

void SelectCell::OnVisibilityChanged() {
  for (const Ref<Button>& button : buttons) {
    Graphic& image = *button->targetGraphic;
    // The pulse loops forever, so it has to be ended here when the cell leaves view, and before
    // the colour is set, or it would write over it.
    tween::Kill(image, true);
    image.SetColor(IsShown() ? kGray : button->colorOnNormal);
    if (IsShown()) tween::Tint(image, button->colorOnNormal, 1).SetLoops(Tween::kForever, LoopType::Yoyo);
  }
}

int SelectCell::GetCostByButtonCallBackIndex(int btnIndex) const {
  return btnIndex < std::ssize(m_costList) ? Define::GetCostByType(m_costList.at(btnIndex))
                                           : Settings().ToInt(CoreSystem::Setting::TICKET_DEFAULT_COST_AMOUNT);
}

void SelectCell::OnClick(int selectIndex) {
  SoundManager::EFM_Play(Define::SELECT_CLICK_EFM);
  if (!IsAwaitingChoice(*component, id)) return;
  DataManager& save = *DataManager::Ins();
  const int cost = GetCostByButtonCallBackIndex(selectIndex);
  // A balance equal to the cost is enough: 3 tickets pay for a cost of 3, while 2 open the
  // shortage notice and leave the buttons usable.
  if (save.GetTicketAmount() < cost) {
    ui::GameUIComponent& hub = *ui::GameUIComponent::Ins();
    return hub.ShowCurrencyShortage(PriceType::Ticket, hub.storeUIComponent->storeTabID);
  }
  // Off before the balance changes, so a second tap cannot pay again.
  for (const Ref<Button>& button : buttons) button->SetInteractable(false);
  const bool isFirstChapterEver = save.Chapter() == 1 && save.ClearCount() == 0;
  // Nothing is taken in chapter 1 before the first clear, nor for an option that has no next
  // index.
  if (!isFirstChapterEver && selectIndex < std::ssize(m_ChatData->nextIndices))
    rewards::ChangeBalance(PriceType::Ticket, -cost, cost > 0);
  component->ContinueToNextIdProc(selectIndex);
}

void SelectCell::DoOnInterstitialAdClosed() {
  // The pick is cleared as it is read, so a second closing ad finds -1 and does nothing.
  if (selectId != -1) component->ContinueToNextIdProc(std::exchange(selectId, -1));
}

void StatItemSelectCell::SetData(int index, float& height) {
  ShowOptions(index, height);
  ShowPrices(*m_ChatData, OptionPrice::LongValue::CostsNothing);
}

void StatItemSelectCell::OnClick(int btn) {
  SoundManager::EFM_Play(Define::UI_CLICK_EFM);
  if (Charge(*component, btn)) component->ContinueToNextIdProc(btn);
}

void TimeSelectCell::SetData(int index, float& height) {
  ShowOptions(index, height);
  ShowPrices(*m_ChatData, OptionPrice::LongValue::CostsFirstNumber);
  // The countdown goes below the options, with y falling downwards. If they end at 400, the
  // padding is 20 and the timer is 60 tall, it sits at -420 and the row grows to 480.
  timerCell->SetAnchoredPosition({defaultAnchorPositionX, -height - contentPaddingHeight});
  height += timerCell->Size().y + contentPaddingHeight;
}

void TimeSelectCell::OnVisibilityChanged() {
  // A countdown that already runs is left alone, so scrolling the row out and back does not give
  // the player more time.
  if (IsShown() && !component->timeSelectCor) component->StartTimerCor(*m_ChatData, *timerText, m_ChatData->delay);
}

void TimeSelectCell::OnClick(int btn) {
  AppMain::Ins()->CheckNetwork(Tie(this, [this, btn] {
    SoundManager::EFM_Play(Define::SELECT_CLICK_EFM);
    // A refused payment leaves the clock running and the choice open.
    if (!Charge(*component, btn)) return;
    component->StopTimerCor();
    component->ContinueToNextIdProc(btn);
  }));
}

}  // namespace qirn::UIExtension::ChatUIComponentExtension
