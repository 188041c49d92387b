// Leaving the current row: picking the next id, running the command slots, and moving on. One leave runs at a time.
#include <algorithm>
#include <optional>

#include "core/app_main.h"
#include "core/define.h"
#include "core/string_table.h"
#include "core/util.h"
#include "data/save/data_manager.h"
#include "engine/storage/save_file.h"
#include "story/chat/chat_ui_component.h"

namespace qirn::ui {
namespace {

bool IsSameChapter(int a, int b) { return a / Define::DIGIT_VAR() == b / Define::DIGIT_VAR(); }

// Such a row is left even while the story is paused, so that a chapter always starts.
bool IsOpeningRow(int id) { return id % 10000 == Define::CHAPTER_FIRST_NUM; }

}  // namespace

void ChatUIComponent::ContinueToNextIdProc() { StartLeave(ContinueToNextId()); }

void ChatUIComponent::ContinueToNextIdProc(int selectIndex) { StartLeave(ContinueToNextId(selectIndex)); }

// The handle reads as none however the routine ends, so a failing command cannot leave the guard set.
void ChatUIComponent::StartLeave(Routine leave) {
  if (IsLeaving() || hasEnded) return;
  isStartingLeave = true;
  chatProcessCor = StartRoutine(std::move(leave));
  isStartingLeave = false;
}

// A leave that goes ahead also settles the one held back, which would otherwise skip a later row.
bool ChatUIComponent::HoldBackWhilePaused() {
  if (isClosing) m_isRunningOn = false;
  return _continuousChatDataProcessRequired = !m_isRunningOn;
}

Routine ChatUIComponent::ContinueToNextId() {
  if (IsOpeningRow(DataManager::Ins()->Id())) m_isRunningOn = true;
  if (HoldBackWhilePaused()) co_return;
  const RowRef<ChatData> row = GetChatData(DataManager::Ins()->Id());
  if (!row) co_return;

  // The slots may change what the conditions test, so a leave that a quit or a kill cut off keeps its branch.
  const int nextId = DataManager::Ins()->LeavingNextId(row->num).value_or(NextIdOf(*row));
  co_await RunSlots(*row, nextId);
  EndLeave(row->num, IsChoiceNode(row->type) ? std::nullopt : std::optional(nextId));
}

Routine ChatUIComponent::ContinueToRandNextId() {
  if (HoldBackWhilePaused()) co_return;
  const RowRef<ChatData> row = GetChatData(DataManager::Ins()->Id());
  if (!row) co_return;

  std::vector<int> branches = row->nextIndices;
  std::erase_if(branches, [](int id) { return id <= 0; });
  const int nextId = DataManager::Ins()->LeavingNextId(row->num).value_or(Util::RandomPick(branches));
  co_await RunSlots(*row, nextId);
  EndLeave(row->num, nextId);
}

Routine ChatUIComponent::ContinueToNextId(int selectIndex) {
  SetPlayPauseBtnEnable(true);
  const RowRef<ChatData> row = GetChatData(DataManager::Ins()->Id());
  if (!row) co_return;
  if (row->type == NodeType::TimeSelect || row->type == NodeType::VnTimeSelect) StopTimerCor();
  RemoveChoiceEntry(row->num);
  _continuousChatDataProcessRequired = false;

  if (IsChoiceNode(row->type)) {
    if (selectIndex < 0 || selectIndex >= std::ssize(row->nextIndices)) {
      LogError("Row {} has no next id for option {}", row->num, selectIndex);
      co_return;
    }
    // An id that ends the flow, or lies in another chapter, must not become the saved row of this one.
    const int nextId = row->nextIndices[selectIndex];
    const bool staysInChapter = nextId != 0 && IsSameChapter(nextId, row->num);
    const CommandSlot slot = row->Slot(selectIndex);
    bool isApplied = false;
    {
      // The option's row becomes current together with what the option changes.
      const SaveBatch batch;
      const DataManager::RowEffects effects(row->num);
      if (staysInChapter) DataManager::Ins()->SetId(nextId);
      isApplied = CommandOf(slot.command).ApplyAtOnce(*this, slot.param, slot.value);
    }
    co_await AwaitSlot(slot, isApplied);
    if (!staysInChapter) {
      MoveTo(nextId);
      co_return;
    }
  }
  ReloadList(true);
  m_isRunningOn = true;
  ProcessChatdataProc(true);
}

int ChatUIComponent::NextIdOf(const ChatData& row) const {
  if (row.selectIndexRandom) return Util::RandomPick(row.nextIndices);
  const bool allHold =
      std::ranges::all_of(row.Slots(), [this](const CommandSlot& slot) { return ConditionHolds(slot); });
  const size_t branch = allHold ? 0 : 1;
  return branch < row.nextIndices.size() ? row.nextIndices[branch] : 0;
}

const ChatUIComponent::ICommand& ChatUIComponent::CommandOf(Command code) const {
  return *CommandDic.at(CommandDic.contains(code) ? code : Command::None);
}

bool ChatUIComponent::ConditionHolds(const CommandSlot& slot) const {
  return CommandOf(slot.command).Condition(slot.param, slot.value);
}

// Runs the row's slots in order, each to its end, from the first that has not run yet. What a slot that takes no time
// changes is saved in one batch with the count of slots run and the branch, so that a quit or a kill in mid-leave loses
// no effect, repeats none and goes the same way.
Routine ChatUIComponent::RunSlots(ChatData row, int nextId) {
  DataManager& save = *DataManager::Ins();
  for (int index = save.LeftSlots(row.num); index < ChatData::kSlotCount; ++index) {
    const CommandSlot slot = row.Slot(index);
    bool isApplied = false;
    {
      const SaveBatch batch;
      const DataManager::RowEffects effects(row.num);
      isApplied = CommandOf(slot.command).ApplyAtOnce(*this, slot.param, slot.value);
      if (isApplied) save.SetLeftSlots(row.num, index + 1, nextId);
    }
    co_await AwaitSlot(slot, isApplied);
  }
}

// The next row, if any, becomes current in one batch with the end of the leave.
void ChatUIComponent::EndLeave(int rowId, std::optional<int> nextId) {
  const SaveBatch batch;
  if (nextId) MoveTo(*nextId);
  DataManager::Ins()->SetLeftSlots(rowId, 0, 0);
}

// A slot that has been applied at once still takes its frame, as every slot does.
Routine ChatUIComponent::AwaitSlot(CommandSlot slot, bool isApplied) {
  if (isApplied) {
    co_await NextFrame();
  } else {
    co_await CommandOf(slot.command).Process(*this, slot.param, slot.value);
  }
}

void ChatUIComponent::MoveTo(int nextId) {
  displayCor.Stop();
  if (nextId == 0) return;
  if (IsSameChapter(nextId, DataManager::Ins()->Id())) {
    DataManager::Ins()->SetId(nextId);
    ProcessChatdataProc(false);
  } else {
    AppMain::Ins()->ResetChatDataProc(nextId, true);
  }
}

}  // namespace qirn::ui
