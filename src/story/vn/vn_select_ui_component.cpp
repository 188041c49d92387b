/*
 * Runs a choice from the row that offers it to the step into the next one. UpdateVNUI opens the
 * window, and SetData fills either the text or the picture cells and reads their prices. A tap
 * goes through OnClick, which checks the price and, for tickets and gems, the connection, then to
 * Take, which pays, and at last to ContinueCor, which moves the story on. One index ties a cell to
 * its price and its next row, and isTaken lets a single option through for each row shown.
 */
#include "story/vn/vn_select_ui_component.h"

#include "core/app_main.h"
#include "core/define.h"
#include "core/saturating.h"
#include "core/string_table.h"
#include "core/text_parsing.h"
#include "engine/motion/tween.h"
#include "framework/effects/character_sticker.h"
#include "framework/effects/effect_manager.h"
#include "framework/sound_manager.h"
#include "online/cloud/firebase_manager.h"
#include "story/chat/chat_ui_component.h"
#include "story/chat/script_text.h"
#include "story/chat/test_select_cell_cost.h"
#include "story/vn/stage_script.h"

namespace {

constexpr float kSlideSpacing = 0.1f, kSlideSeconds = 0.4f;
constexpr float kPickSeconds = 0.5f;
// What an option loses of the screen's width: 152 outside the button and 44 on either side of its
// text. It has to change along with those numbers in the layout.
constexpr float kTextMargins = 240;

// The width is that of the text on a single line. On a screen 1080 wide a line holds 840, so a
// text of 800 gives 120, one of 840 gives 140 and one of 1680 gives 170.
float OptionHeight(float textWidth, float lineWidth) {
  if (textWidth >= 2 * lineWidth) return 170;
  return textWidth >= lineWidth ? 140 : 120;
}

}  // namespace

void VNSelectUIComponent::UpdateVNUI(const ChatData& data) {
  // Also ends whatever the last choice was still doing.
  SetActive(false);
  if (!IsChoiceNode(data.type)) return;
  // Has to come before SetData, which starts the slide routine and the timer; switching off is
  // what ends such work.
  SetActive(true);
  SetData(data);
}

std::vector<std::string> VNSelectUIComponent::SplitString(std::string content) const {
  if (m_nbsp) content = script::WithNoBreakSpaces(std::move(content));
  // Removed before the split, so that neither character can appear in an option's text.
  std::erase_if(content, [](char c) { return c == '\n' || c == ';'; });
  return script::DoKeepiTag(std::move(content));
}

std::string VNSelectUIComponent::GetSelectTalkBoxStr(int index) const { return SplitString(ChatLang(index)).front(); }

void VNSelectUIComponent::SetData(const ChatData& data) {
  m_ChatData = data;
  isTaken = false;
  const bool hasPictures = data.type == NodeType::VnImageSelect;
  const bool isTimed = data.type == NodeType::VnTimeSelect;
  imageSelectTitleObj->SetActive(false);
  // ActiveCells goes by this object's state, so it has to be set before the cells are counted or
  // filled.
  imageSelectObj->SetActive(hasPictures);
  selectObj->SetActive(!hasPictures);
  timerObj->SetActive(isTimed);

  // A picture choice begins with its title, and the last option of a timed one is what happens when time runs out.
  const std::vector<std::string> parts = SplitString(ChatLang(data.num));
  // The part that is no option is taken off: a timed row with four parts shows three buttons.
  // Parts beyond the number of cells are dropped.
  selectCnt = static_cast<int>(std::min(parts.size() - (hasPictures || isTimed ? 1 : 0), ActiveCells().size()));
  for (const Ref<TestSelectCellCost>& cell : ActiveCells()) cell->SetActive(cell->btnIndex < selectCnt);
  if (hasPictures) {
    ShowPictures(parts);
  } else {
    ShowTexts(parts);
  }
  ShowPrices();
  if (isTimed) chatUI->StartTimerCor(data, *timeProgressImage, data.delay);
}

const std::vector<Ref<TestSelectCellCost>>& VNSelectUIComponent::ActiveCells() const {
  return imageSelectObj->IsActive() ? imageSelectCells : selectCells;
}

void VNSelectUIComponent::ShowPictures(const std::vector<std::string>& parts) {
  // The title is the id of a text. If the part is not a number the title stays hidden, yet the
  // pictures still begin at the second part.
  if (const std::optional<int> titleId = ParseInt(parts.front())) {
    imageSelectTitleText->SetText(Lang(*titleId));
    imageSelectTitleObj->SetActive(true);
  }
  for (int i = 0; i < selectCnt; ++i) SetImageSelectContent(parts.at(i + 1), i);
  BtnSetEnable(true);
}

void VNSelectUIComponent::SetImageSelectContent(const std::string& content, int index) {
  imageSelectCells.at(index)->ButtonImage().SetSprite(AppMain::Ins()->GetSprite(content));
}

void VNSelectUIComponent::ShowTexts(const std::vector<std::string>& parts) {
  for (int i = 0; i < selectCnt; ++i) SetContent(parts.at(i), i);
  // Taps wait until the slide routine allows them, so none lands on an option that is still
  // outside.
  BtnSetEnable(false);
  StartRoutine(AnimationTestCor());
}

void VNSelectUIComponent::SetContent(const std::string& content, int index) {
  TestSelectCellCost& cell = *selectCells.at(index);
  cell.m_text->SetText(content);
  // A slide left from the previous choice would pull the cell to the middle while it should wait
  // outside.
  tween::Kill(cell.Object());
  cell.Object().SetHeight(OptionHeight(cell.m_text->PreferredWidth(), chatUI->Object().Size().x - kTextMargins));
  cell.Object().SetLocalPosition({index % 2 == 0 ? leftX : rightX, selectCellPos.at(index).y});
}

void VNSelectUIComponent::ShowPrices() {
  prices.clear();
  for (int i = 0; i < selectCnt; ++i) {
    OptionPrice& price = prices.emplace_back(OptionPrice::Read(m_ChatData, i));
    // The kind stays, so such an option still passes through the same checks as a paid one, at a
    // cost of 0.
    if (price.IsAlreadyPaid()) price.cost = 0;
    ActiveCells().at(i)->SetData(price);
  }
}

// The slides are started 0.1 seconds apart and not awaited. As each takes 0.4, up to four move at
// once.
Routine VNSelectUIComponent::AnimationTestCor() {
  for (const Ref<TestSelectCellCost>& cell : selectCells) {
    co_await Seconds(kSlideSpacing);
    tween::MoveX(cell->Object(), 0, kSlideSeconds).SetEase(Ease::Linear);
  }
  BtnSetEnable(true);
}

void VNSelectUIComponent::BtnSetEnable(bool flag) {
  for (const Ref<TestSelectCellCost>& cell : ActiveCells()) cell->button->SetEnabled(flag);
}

void VNSelectUIComponent::OnClick(Ref<TestSelectCellCost> cell) {
  // With the interface hidden, a tap brings it back and chooses nothing.
  if (chatUI->hideVnUiId == kInterfaceHidden) return chatUI->OnHideBtnClick2();
  const OptionPrice& price = prices.at(cell->btnIndex);
  qirn::media::SoundManager::EFM_Play(price.kind == CostKind::Free ? Define::UI_CLICK_EFM : Define::EFM_GEM);
  if (!price.CanAfford()) return price.ShowShortagePrompt();
  if (price.kind != CostKind::Tickets && price.kind != CostKind::Gems) return Take(cell);
  // Keeps a second tap out while the check runs; its other callback turns the buttons on again.
  BtnSetEnable(false);
  AppMain::Ins()->CheckNetwork(Tie(this, &VNSelectUIComponent::Take, cell),
                               Tie(this, &VNSelectUIComponent::BtnSetEnable, true));
}

void VNSelectUIComponent::Take(Ref<TestSelectCellCost> cell) {
  // The time may have run out in this very frame.
  if (isTaken || !stage::IsCurrentRow(m_ChatData.num)) return;
  // Set before paying, so that a second call cannot pay again.
  isTaken = true;
  chatUI->StopTimerCor();
  BtnSetEnable(false);
  const int option = cell->btnIndex;
  if (const OptionPrice& price = prices.at(option); price.kind != CostKind::Free) price.Pay();
  CheckNextChatDataAddEvent(option);
  cell->EffectActiveAnimation(kPickSeconds);
  StartRoutine(ContinueCor(option));
}

// Looks one row ahead and shows the gain which that row announces. It changes no stat itself.
void VNSelectUIComponent::CheckNextChatDataAddEvent(int option) {
  if (option >= std::ssize(m_ChatData.nextIndices)) return;
  const RowRef<ChatData> next = GetChatData(m_ChatData.nextIndices.at(option));
  if (!next || next->command1 != Command::Add || next->param1 != Parameter::Stat) return;
  if (const auto gain = script::ParsePair(next->value1))
    EffectManager::Ins()->ShowVnSelectAddStat(SaturatingAdd(gain->first, kFirstStatSticker), gain->second,
                                              GetAddStatEffectPos(option));
}

Vec2 VNSelectUIComponent::GetAddStatEffectPos(int id) const {
  // The difference of the two screen positions turns the column's place into one relative to this
  // window.
  const Vec2 column = selectObj->ScreenPosition() - Object().ScreenPosition();
  return column + selectCellPos.at(id) + Vec2{200, -100};
}

Routine VNSelectUIComponent::ContinueCor(int option) {
  co_await Seconds(kPickSeconds);
  // The option is paid for, so the request must not be one that the player ignores.
  while (chatUI->IsLeaving()) co_await NextFrame();
  chatUI->m_isRunningOn = true;
  chatUI->ContinueToNextIdProc(option);
  FirebaseManager::Ins()->SaveId();
  // Comes last, because switching the window off ends its routines, this one included.
  SetActive(false);
}

void VNSelectUIComponent::DoOnInterstitialAdClosed() {
  // -1 means that no option is waiting. It is put back before the story continues, so closing
  // another ad does not repeat the step.
  if (selectId != -1) chatUI->ContinueToNextIdProc(std::exchange(selectId, -1));
}
