// What the save store tells, and asks of, the screens. A listener overrides only what concerns it, and registers with
// `DataManager::Ins()->AddListener(Ref<MyScreen>(this))`.
#pragma once

#include <optional>

#include "data/save/save_types.h"
#include "data/tables/row_enums.h"

class SaveListener {
 public:
  virtual ~SaveListener() = default;

  // For the currency floater. `amount` is the change that was asked for, and never 0.
  virtual void OnMoneyChanged(PriceType /*type*/, int /*amount*/) {}
  // For the stat toast; comes before the stat changes.
  virtual void OnStatNotice(int /*statId*/, int /*change*/) {}
  // The red dots need refreshing.
  virtual void OnAlertChanged() {}
  virtual void OnSideStoryBought(int /*storyNum*/) {}
  // The save is being wiped: the mailbox list and both chat histories must be emptied.
  virtual void OnSaveReset() {}

  // The main story's history, when a chat screen holds one.
  virtual std::optional<ChatHistory> CurrentChatHistory() { return std::nullopt; }
  // The shop's ending flag, which opens every product that waits for a chapter.
  virtual bool IsShopEnding() { return false; }
};
