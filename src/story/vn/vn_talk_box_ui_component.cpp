/*
 * Types one line of story text at a time and settles when that line is over. Starting a line first
 * clears the box, which stops the routine of the line before, so two lines do not type at once.
 * The line then ends in UpdateScript or, on a tap, in DirectUpdate. Both call OnLineEnd, which
 * leaves the row only under auto-advance; otherwise the finished line stays until the controller
 * leaves the row.
 */
#include "story/vn/vn_talk_box_ui_component.h"

#include "core/string_table.h"
#include "data/save/data_manager.h"
#include "engine/motion/tween.h"
#include "engine/os/time.h"
#include "story/vn/stage_script.h"
#include "story/vn/vn_ui_component.h"

namespace {

constexpr float kAppearSeconds = 0.2f;

}  // namespace

void VNTalkBoxUIComponent::OnCreate() {
  const bool isKorean = DataManager::Ins()->LanguageSetting() == Languages::KOR;
  talkBoxText->SetFontSize(isKorean ? 40 : 36);
  talkBoxText->SetLineSpacing(isKorean ? 1.35f : 1.58f);
}

Routine VNTalkBoxUIComponent::CheckEndImageCor() {
  for (;;) {
    // Polled each frame, so the arrow follows the text, the typing state and the auto setting
    // without being told of changes.
    endImage->SetActive(!isCanDirect && !talkBoxText->GetText().empty() && !DataManager::Ins()->IsVnAuto());
    co_await NextFrame();
  }
}

void VNTalkBoxUIComponent::UpdateVNUI(const ChatData& data) {
  if (data.type == NodeType::VnTalkBox || data.type == NodeType::VnSystemMessage) {
    StartLine(data);
  } else if (IsChoiceNode(data.type) || data.type == NodeType::VnMonolog || data.type == NodeType::VnMonologMini) {
    Clear();
  }
}

void VNTalkBoxUIComponent::UpdateVnCharacterTalkBox(const ChatData& data) {
  if (!ChatLang(data.num).empty()) return StartLine(data);
  StopScriptCoroutine();
  if (data.command1 != Command::Out) {
    Clear();
  } else if (!data.nextIndices.empty() && GetChatData(data.nextIndices[0]) && !ChatLang(data.nextIndices[0]).empty()) {
    return;  // the box stays for the line that follows
  }
  vnTalkBoxObj->SetActive(false);
}

void VNTalkBoxUIComponent::Clear() {
  StopScriptCoroutine();
  characterNameText->Object().Parent()->SetActive(false);
  talkBoxText->SetText("");
}

void VNTalkBoxUIComponent::StartLine(const ChatData& row) {
  Clear();
  vnTalkBoxObj->SetActive(true);
  if (row.type != NodeType::VnSystemMessage && row.nameCode != 0) {
    characterNameText->SetText(Lang(row.nameCode));
    characterNameText->Object().Parent()->SetActive(true);
  }
  lineRowId = row.num;
  typewriter.SplitText(ChatLang(row.num));
  scriptCoroutine = StartRoutine(UpdateScript(row));
}

// The row is taken by value because the routine runs on over later frames, when the caller's
// reference may be gone.
Routine VNTalkBoxUIComponent::UpdateScript(ChatData row) {
  isCanDirect = !typewriter.IsDone();
  while (!typewriter.IsDone()) {
    co_await NextFrame();
    // The setting scales the time: at 2, a frame of 0.02 s counts as 0.04 s of typing.
    if (typewriter.Advance(Time::Delta() * DataManager::Ins()->ChatAppearingSpeed()))
      talkBoxText->SetText(typewriter.Typed());
  }
  // A line that was typed behind a card still has to go on when the card is gone: auto-advance ignores taps.
  while (DataManager::Ins()->IsVnAuto() && !controller->IsAutoAdvancing()) co_await NextFrame();
  if (controller->IsAutoAdvancing()) co_await Seconds(VNUIComponent::AutoDelay(row));
  OnLineEnd();
  isCanDirect = false;
  if (isEndTypingDelay) co_await Seconds(Typewriter::kTYPING_END_DELAY);
}

void VNTalkBoxUIComponent::OnLineEnd() {
  // Asked anew here, since auto-advance may have been switched off or the story paused during the
  // delay.
  if (controller->IsAutoAdvancing()) stage::LeaveRow(*controller->chatUIComponent, lineRowId);
}

void VNTalkBoxUIComponent::DirectUpdate() {
  if (!isCanDirect) return;
  // Stopped before OnLineEnd, so that the routine cannot leave the same row a second time.
  StopScriptCoroutine();
  talkBoxText->SetText(typewriter.WholeLine());
  OnLineEnd();
}

void VNTalkBoxUIComponent::StopScriptCoroutine() {
  scriptCoroutine.Stop();
  isCanDirect = false;
}

void VNTalkBoxUIComponent::TalkBoxAnimation() {
  tween::Kill(canvasGroup);
  canvasGroup->SetAlpha(0);
  tween::Fade(*canvasGroup, 1, kAppearSeconds);
}
