/*
 * Runs a timed choice from opening to pick. Activate fills and shows the panel, starts the pulse
 * and then the chat component's countdown, which outlives a closing of the popover. A pick that
 * can be paid stops the countdown, closes the popover and moves the story on.
 */
#include "story/chat/time_select_popover_ui.h"

#include "core/define.h"
#include "core/string_table.h"
#include "framework/sound_manager.h"
#include "story/chat/chat_ui_component.h"

void TimeSelectPopoverUI::Initialize(qirn::ui::ChatUIComponent& sender) { player = sender; }

void TimeSelectPopoverUI::Activate(int index) {
  SetData(index);
  SetActive(true);
  StartPulse();
  // Last, since a row without any time closes the popover again at once. A row shown again keeps the time it has left.
  if (!player->timeSelectCor) player->StartTimerCor(*m_ChatData, *timeProgressImage, m_ChatData->delay);
}

void TimeSelectPopoverUI::Inactivate() {
  if (!IsActive()) return;
  SnapToBottomOnInactive = false;
  // The pulse has no end of its own.
  _animationSequence.Kill();
  SetActive(false);
}

void TimeSelectPopoverUI::SetData(int index) {
  m_ChatData = GetChatData(index);
  std::vector<std::string> texts = SplitString(ChatLang(index));
  // A line of three parts gives two options. The line must have at least one part, since pop_back
  // on an empty list is undefined.
  texts.pop_back();
  panel->SetSize({kWidth, StackOptions(texts, topBottomPadding) + topBottomPadding});
  backgroundImageRectTransform->SetSize(panel->Size());
  ShowPrices(*m_ChatData, OptionPrice::LongValue::CostsFirstNumber);
}

void TimeSelectPopoverUI::StartPulse() {
  constexpr float kHalfBeat = 0.1f;
  SceneObject& background = *backgroundImageRectTransform;
  _animationSequence.Kill();
  // A pulse cut off halfway leaves the scale between 1 and 1.05, and the next one would start from
  // there.
  background.SetScale(1);
  _animationSequence = tween::Scale(background, animationScaleFactor, kHalfBeat)
                           .SetEase(Ease::InOutCubic)
                           .SetLoops(Tween::kForever, LoopType::Yoyo);
}

void TimeSelectPopoverUI::OnClick(int btn) {
  qirn::media::SoundManager::EFM_Play(Define::SELECT_CLICK_EFM);
  if (!Charge(*player, btn)) return;
  // Stopped before the story moves on, so the old time limit cannot run out on the next row.
  player->StopTimerCor();
  Inactivate();
  player->ContinueToNextIdProc(btn);
}
