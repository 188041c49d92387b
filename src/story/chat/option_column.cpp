/*
 * Lays out a choice's buttons as a column and settles what a tap costs. Text goes from
 * `SplitString` to `StackOptions`, which has `SetContent` fit and place each button. `ShowPrices`
 * fills the list that `Charge` reads, so it has to run first for each row.
 */
#include "story/chat/option_column.h"

#include "core/string_table.h"
#include "data/save/data_manager.h"
#include "story/chat/chat_ui_component.h"
#include "story/chat/script_text.h"

std::vector<std::string> OptionColumn::SplitString(std::string content) const {
  if (m_nbsp) content = script::WithNoBreakSpaces(std::move(content));
  return script::DoKeepiTag(script::WithLineBreaks(std::move(content)));
}

float OptionColumn::SetContent(const std::string& content, int index, float currentPositionY) {
  if (index >= std::ssize(buttons)) return 0;
  qirn::UIExtension::Button& button = *buttons[index];
  const Vec2 size = script::FitText(*button.text, content, maxTextWidth) + textPadding;
  button.Object().SetSize(size);
  // The button hangs by its middle: one 80 high that starts at 30 is placed at y -70.
  button.Object().SetAnchoredPosition({defaultAnchorPositionX, -(size.y / 2 + currentPositionY)});
  if (!button.Interactable()) button.SetInteractable(true);
  return size.y;
}

// With a padding of 40 and heights of 100 and 60, the options start at 20 and 140 and the result
// is 220, one gap below the last.
float OptionColumn::StackOptions(const std::vector<std::string>& texts, float top) {
  const float gap = contentPaddingHeight / 2;
  float y = top + gap;
  for (int i = 0; i < std::ssize(buttons); ++i) {
    buttons[i]->SetActive(i < std::ssize(texts));
    if (i < std::ssize(texts)) y += gap + SetContent(texts[i], i, y);
  }
  return y;
}

void PricedOptions::ShowPrices(const ChatData& row, OptionPrice::LongValue longValue) {
  prices.clear();
  for (const Ref<TestSelectCellCost>& cell : selectCells) {
    // Stored by the cell's place in `selectCells` but read by `btnIndex`; `Charge` needs the two
    // to match.
    OptionPrice& price = prices.emplace_back(OptionPrice::Read(row, cell->btnIndex, longValue));
    if (price.IsAlreadyPaid()) price.kind = CostKind::Free;
    cell->SetData(price);
  }
}

bool PricedOptions::Charge(qirn::ui::ChatUIComponent& player, int option) const {
  const OptionPrice& price = prices.at(option);
  if (!IsAwaitingChoice(player, price.rowId)) return false;
  // An option that leads nowhere is the story player's to report, and is not paid for.
  if (option >= std::ssize(GetChatData(price.rowId)->nextIndices) || price.IsAlreadyPaid()) return true;
  if (!price.CanAfford()) {
    price.ShowShortagePrompt();
    return false;
  }
  price.Pay();
  return true;
}

bool IsAwaitingChoice(const qirn::ui::ChatUIComponent& player, int rowId) {
  return !player.IsLeaving() && DataManager::Ins()->Id() == rowId;
}
