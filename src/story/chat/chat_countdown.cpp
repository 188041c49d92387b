// The countdown of a timed choice. It goes on behind pauses, prompts and the shop.
#include "core/string_table.h"
#include "core/text_ids.h"
#include "data/save/data_manager.h"
#include "engine/os/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "story/chat/chat_ui_component.h"
#include "story/chat/time_select_popover_ui.h"

namespace qirn::ui {

// Replaces any countdown that is still running. This version closes the timed-choice popover
// before it takes the option, while the text version has no popover to close.
void ChatUIComponent::StartTimerCor(const ChatData& chatData, Image& image, float time) {
  StopTimerCor();
  // Has to be set before the routine starts, because the routine reads its length from this field.
  timeSelectTime = time;
  timeSelectCor = StartRoutine(TimeSelectCor(image, [this, takeLast = TimeOutAction(chatData)] {
    timeSelectPopoverUIComponent->Inactivate();
    takeLast();
  }));
}

void ChatUIComponent::StartTimerCor(const ChatData& chatData, Text& timerText, float time) {
  StopTimerCor();
  timeSelectTime = time;
  timeSelectCor = StartRoutine(TimeSelectCor(timerText, TimeOutAction(chatData)));
}

void ChatUIComponent::StopTimerCor() { std::exchange(timeSelectCor, nullptr).Stop(); }

// Only this component's own routines hold the action, so it cannot outlive `this`.
Action ChatUIComponent::TimeOutAction(const ChatData& chatData) {
  // Copies what it needs, so the row may go away meanwhile. With three next indices it takes
  // option 2, but only if the story is still at the same row when time runs out.
  return [this, rowId = chatData.num, lastOption = static_cast<int>(chatData.nextIndices.size()) - 1] {
    if (DataManager::Ins()->Id() == rowId) ContinueToNextIdProc(lastOption);
  };
}

Routine ChatUIComponent::TimeSelectCor(Ref<Image> image, Action action) {
  // A time of 0 or less skips the loop, and with it the division. After 4 of 10 seconds the fill
  // is 0.6.
  for (float left = timeSelectTime; left > 0; left -= Time::Delta()) {
    image->SetFillAmount(left / timeSelectTime);
    co_await NextFrame();
  }
  image->SetFillAmount(0);
  while (IsLeaving()) co_await NextFrame();
  action();
}

Routine ChatUIComponent::TimeSelectCor(Ref<Text> timerText, Action action) {
  // A time of 3 writes 3, 2, 1 and 0, a second apart, so the text reaches 0 before the action
  // runs.
  for (float left = timeSelectTime;; --left) {
    timerText->SetText(fmt::format("{} : {}", Lang(texts::kTimeLeft), left));
    if (!(left > 0)) break;
    co_await Seconds(1);
  }
  while (IsLeaving()) co_await NextFrame();
  action();
}

}  // namespace qirn::ui
