// What an option of a choice row costs, and paying for it. Option k is priced by the row's command slot k.
#pragma once

#include "data/tables/chat_data.h"

enum class CostKind : int { Free = 0, Tickets = 1, Stat = 2, Item = 3, Gems = 4 };

CostKind CostKindOf(Parameter param);

// The kinds that cost nothing once they have been paid. A stat has to be met every time.
constexpr bool IsPaidOnce(CostKind kind) {
  return kind == CostKind::Tickets || kind == CostKind::Item || kind == CostKind::Gems;
}

struct OptionPrice {
  // A value is "cost" or "index,cost". This says what one of three or more numbers costs.
  enum class LongValue { CostsNothing, CostsFirstNumber };

  // The price as the script has it; see `IsAlreadyPaid`. An empty value is free.
  static OptionPrice Read(const ChatData& row, int option, LongValue longValue = LongValue::CostsFirstNumber);

  bool IsAlreadyPaid() const;
  bool CanAfford() const;
  // Says what is lacking, and offers the way to get it.
  void ShowShortagePrompt() const;
  // Spends what is to be spent, refreshes its counter and remembers the payment. Ask `CanAfford` first.
  void Pay() const;

  int rowId = 0;
  int option = 0;
  CostKind kind = CostKind::Free;
  int index = 0;  // the Stat or Item row
  int cost = 0;
  Command command = Command::None;  // an item is only used up by `Sub`
};
