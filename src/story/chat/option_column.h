// What the chat's three choice hosts share: stacking the options, pricing them, and charging for a tap.
#pragma once

#include <string>
#include <vector>

#include "story/chat/test_select_cell_cost.h"

namespace qirn::ui {
class ChatUIComponent;
}

// Buttons one below the other, each fitted to its text. They hang from their parent's top edge by their middles.
class OptionColumn {
 public:
  // "Go/Wait;here" is two options, the second on two lines. Texts beyond the buttons are kept.
  std::vector<std::string> SplitString(std::string content) const;
  // Gives the option's height; 0 when there is no such button.
  float SetContent(const std::string& content, int index, float currentPositionY);

  float defaultAnchorPositionX = 0;
  float maxTextWidth = 0;
  float contentPaddingHeight = 0;  // twice the gap between options
  Vec2 textPadding;
  bool m_nbsp = false;
  std::vector<Ref<qirn::UIExtension::Button>> buttons;  // each with a text that is anchored at one point

 protected:
  // Shows a button for each text, from `top` down, and hides the rest. Gives where the last one ends.
  float StackOptions(const std::vector<std::string>& texts, float top = 0);
};

class PricedOptions {
 public:
  std::vector<Ref<TestSelectCellCost>> selectCells;

 protected:
  // An option that has been paid for before is free.
  void ShowPrices(const ChatData& row, OptionPrice::LongValue longValue);
  // Whether the option is now to be taken. A tap that would not take it costs nothing.
  bool Charge(qirn::ui::ChatUIComponent& player, int option) const;

 private:
  std::vector<OptionPrice> prices;
};

// Whether `rowId` is the current row and is not being left.
bool IsAwaitingChoice(const qirn::ui::ChatUIComponent& player, int rowId);
