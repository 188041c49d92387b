// Showing the current row: what each node type puts on the screen, how long it waits, and whether it then leaves.
#include "core/string_table.h"
#include "data/save/data_manager.h"
#include "engine/os/time.h"
#include "story/chat/chat_ui_component.h"
#include "story/vn/animation_popover_ui_component.h"
#include "story/vn/focused_chat_popover_ui_component.h"
#include "story/vn/up_image_popover_ui_component.h"
#include "story/vn/vn_log_ui_component.h"
#include "story/vn/vn_talk_box_ui_component.h"
#include "story/vn/vn_ui_component.h"

namespace qirn::ui {
namespace {

// Only these types can carry a speaker's name. CheckNameCellIsRequired answers no for the rest,
// whatever their name fields hold.
bool HasSpeakerLine(NodeType type) {
  using enum NodeType;
  return type == NormalDialog || type == Monolog || type == Image || type == Artifact || type == Stat ||
         type == Image_ForcePopup || type == NormalDialog_Focused;
}

// After one of these, even the same speaker is named again.
bool InterruptsSpeaker(NodeType type) {
  return type == NodeType::Monolog || type == NodeType::Select || type == NodeType::TimeSelect;
}

// This is a range test, so it relies on the camera commands standing together in the enum, from
// Move to PunchScale. A value inserted between them counts as a camera command too.
bool IsCameraCommand(Command command) { return command >= Command::Move && command <= Command::PunchScale; }

}  // namespace

void ChatUIComponent::ProcessChatdataProc(bool skipDelay) {
  // An earlier display that is still waiting would go on to leave this row as if it were its own.
  displayCor.Stop();
  // An ending sets this flag, and StartLeave refuses to leave while it holds. Showing a row is
  // what lets the story move again.
  hasEnded = false;
  displayCor = StartRoutine(ProcessChatData(skipDelay));
}

// More than a query: a visual-novel row is raised to the stage parts here, so a second call for
// the same row would raise it twice.
ChatType ChatUIComponent::GetChatType(const ChatData& chatData) {
  if (!IsVnNode(chatData.type)) return ChatType::Chat;
  OnUpdateVNUI().Raise(chatData);
  return ChatType::VN;
}

Routine ChatUIComponent::ProcessChatData(bool skipDelay) {
  _click_skip = false;
  _isSnaptoTopPoc = false;
  // The row is fetched before the wait and used throughout the display. The leave at the end reads
  // the saved id afresh instead of taking this row.
  const RowRef<ChatData> current = GetChatData(DataManager::Ins()->Id());
  co_await EndOfFrame();
  if (!current) co_return;

  const ChatData& row = *current;
  SetChatType(GetChatType(row));
  // A delay of 3 at speed 2 waits 1.5 seconds. VnEvent below goes by the unscaled row.delay.
  const float delay = row.delay / DataManager::Ins()->ChatAppearingSpeed();

  // A case that breaks leaves the row. One that returns has handed it to a choice, a popover or the stage.
  switch (row.type) {
    case NodeType::VnBlankClear:
      HideTalkBox();
      [[fallthrough]];
    case NodeType::Blank:
    case NodeType::Event:
    case NodeType::VnBlank:
      SetPopoverUIComponent(ePopoverUI::BLANK, row.num);
      break;

    // Leaves at once and does not touch the popovers, unlike the blank rows above.
    case NodeType::Blank_Playsound:
      break;

    case NodeType::NormalDialog:
    case NodeType::SystemMessage:
    case NodeType::SystemMessage2:
    case NodeType::Image:
    case NodeType::Artifact:
    case NodeType::AchievementImg:
    case NodeType::Stat:
    case NodeType::Space:
      SetPopoverUIComponent(ePopoverUI::CHAT_CELL, row.num);
      if (!skipDelay) co_await WaitForSeconds(delay);
      // The name check compares the row with the last history entry, so it has to be evaluated
      // before AddMessage appends this one.
      AddMessage(row, CheckNameCellIsRequired(row.num));
      // Also for a player who has scrolled back to read: a pause holds the leave, not the message.
      ShowNewEntries(true);
      co_await EndOfFrame();
      break;

    case NodeType::Monolog:
      if (!m_isRunningOn) SetOnRunning();
      SetPopoverUIComponent(ePopoverUI::monologPopoverUIComponent, row.num);
      co_await WaitForSeconds(delay);
      ReloadList(true);
      // Set again because the player may have paused during the wait, which would hold back the
      // leave that follows.
      m_isRunningOn = true;
      break;

    case NodeType::Animation:
      HideMonologAndPicture();
      // When one animation follows another, the popover is still open and the next starts without
      // a delay.
      if (!skipDelay && !animationPopoverUIComponent->IsActive()) co_await WaitForSeconds(delay);
      SetPopoverUIComponent(ePopoverUI::animationPopoverUIComponent, row.num);
      AddSaveChatDataList({.id = row.num});
      ShowNewEntries(true);
      co_return;

    case NodeType::Select: {
      // Read before the entry is added, since a longer list could make a player who was at the end
      // seem scrolled away.
      const bool atBottom = IsAtBottom();
      SetPopoverUIComponent(ePopoverUI::NONE, row.num);
      AddSaveChatDataList({.id = row.num});
      ShowNewEntries(atBottom);
      // Stays disabled until ContinueToNextId(selectIndex) enables it again, once an option is
      // taken.
      SetPlayPauseBtnEnable(false);
      co_return;
    }

    case NodeType::TimeSelect:
      SetOnRunning();
      AddSaveChatDataList({.id = row.num});
      SetPopoverUIComponent(ePopoverUI::TIME_SELECT, row.num);
      co_return;

    case NodeType::Image_ForcePopup:
      // The delay applies twice, before the picture and while it is up. With a scaled delay of 1.5
      // seconds that makes about 3 in all, and skipDelay drops only the first half.
      if (!skipDelay) co_await WaitForSeconds(delay);
      SetPopoverUIComponent(ePopoverUI::imagePopoverUIComponent, row.num, IsAtBottom());
      // Before the wait, as a tap on the picture leaves the row early. It is laid out when the picture closes.
      AddMessage(row, true);
      co_await WaitForSeconds(delay);
      break;

    case NodeType::NormalDialog_Focused: {
      const FocusedChatPopoverUIComponent& focused = *focusedChatPopoverUIComponent;
      if (!skipDelay && !focused.IsActive()) co_await WaitForSeconds(delay);
      // Makes room below the messages for the focused popover, rounded up to a whole unit: 200.4 +
      // 16 gives 217.
      scroller->bottomPadding = std::ceil(focused.imageFixedHeight + focused.contentPadding);
      // The answer is kept for the second ShowNewEntries, so scrolling during the wait does not
      // change whether the list snaps to its end.
      const bool atBottom = IsAtBottom();
      ShowNewEntries(atBottom);
      SetPopoverUIComponent(ePopoverUI::focusedChatPopoverUIComponent, row.num);
      co_await WaitForSeconds(delay);
      SetPopoverUIComponent(ePopoverUI::NONE, row.num, true, false);
      AddMessage(row, true);
      ShowNewEntries(atBottom);
      break;
    }

    case NodeType::Random:
      SetPopoverUIComponent(ePopoverUI::BLANK, row.num);
      if (!skipDelay) co_await WaitForSeconds(delay);
      // Draws from the row's positive next ids instead of testing the conditions of its slots. The
      // pick is made inside the leave, so a paused story has not chosen yet.
      StartLeave(ContinueToRandNextId());
      co_return;

    case NodeType::VnSelect:
    case NodeType::VnTimeSelect:
    case NodeType::VnImageSelect:
      HideTalkBox();
      [[fallthrough]];
    case NodeType::VnTalkBox:
    case NodeType::VnSystemMessage:
    case NodeType::VnCharacter:
      // Nothing more to do here, as GetChatType has already raised the row to the stage parts. The
      // row stays current until something else asks to leave it.
      SetPopoverUIComponent(ePopoverUI::BLANK, row.num);
      co_return;

    case NodeType::VnAnimation:
      HideMonologAndPicture();
      SetPopoverUIComponent(ePopoverUI::VN_animationPopoverUIComponent, row.num);
      co_return;

    case NodeType::VnImage:
      // Disarms skipping, so that a tap on an earlier picture does not count as the first of the
      // two taps needed for this one.
      canSkip = false;
      SetPopoverUIComponent(ePopoverUI::VN_imagePopoverUIComponent, row.num);
      if (!skipDelay) co_await WaitForSeconds(delay);
      // Auto mode is tested after the wait, so switching it while the picture is up still decides
      // whether the row leaves by itself.
      if (!DataManager::Ins()->IsVnAuto()) co_return;
      break;

    case NodeType::VnMonolog:
    case NodeType::VnMonologMini:
      if (!m_isRunningOn) SetOnRunning();
      SetPopoverUIComponent(row.type == NodeType::VnMonolog ? ePopoverUI::VN_monologPopoverUIComponent
                                                            : ePopoverUI::VN_monologPopoverUIComponent2,
                            row.num);
      HideTalkBox();
      co_await WaitForSeconds(delay);
      if (!DataManager::Ins()->IsVnAuto()) co_return;
      break;

    case NodeType::VnUpImage:
      SetPopoverUIComponent(ePopoverUI::BLANK, row.num);
      upImagePopoverUIComponent->Activate(row);
      co_return;

    case NodeType::VnEvent:
      SetPopoverUIComponent(ePopoverUI::BLANK, row.num);
      if (!IsCameraCommand(row.command1)) co_return;
      // A tap does not shorten this wait and the appearing speed does not scale it, as it goes
      // through neither WaitForSeconds nor delay.
      if (row.delay > 0) co_await Seconds(row.delay);
      break;

    default:
      co_return;
  }
  // Only a request: it is ignored while another leave runs, and held back while the story is
  // paused.
  ContinueToNextIdProc();
}

// At least one frame, unless a tap ends it.
Routine ChatUIComponent::WaitForSeconds(float delay) {
  // With a delay of 0.05 and frames of 0.02, the loop passes at 0, 0.02 and 0.04 and ends at 0.06,
  // after three frames.
  for (float waited = 0; waited <= delay && !_click_skip; waited += Time::Delta()) co_await NextFrame();
  // The tap is used up here, so it ends one wait and not the next one of the same row.
  _click_skip = false;
}

// A named message takes two history entries with the same row id, the name first and then the
// text, but only one line in the log.
void ChatUIComponent::AddMessage(const ChatData& row, bool withName) {
  if (withName) AddSaveChatDataList({.id = row.num, .isName = true});
  vnUIComponent->vNlogUIComponent->AddLog(row);
  AddSaveChatDataList({.id = row.num});
}

bool ChatUIComponent::CheckNameCellIsRequired(int index) {
  const RowRef<ChatData> row = GetChatData(index);
  if (!row || row->thumbnail == 0 || row->nameCode == 0 || row->position == 0 || !HasSpeakerLine(row->type))
    return false;
  if (m_SaveChatDataList().empty()) return true;
  const RowRef<ChatData> last = GetChatData(m_SaveChatDataList().back().id);
  // A row is named when the name or the picture differs from the last entry's, or when that entry
  // interrupts. If the last entry's row cannot be found, no name is shown.
  return last &&
         (last->nameCode != row->nameCode || last->thumbnail != row->thumbnail || InterruptsSpeaker(last->type));
}

void ChatUIComponent::HideTalkBox() { vnUIComponent->vNTalkBoxUIComponent->vnTalkBoxObj->SetActive(false); }

}  // namespace qirn::ui
