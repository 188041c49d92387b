/*
 * Turns a choice row's command slot into a price, checks it against the save and spends it. `Read`
 * just parses; whether the option was paid before is asked separately, by row and option number.
 * The order is `Read`, `IsAlreadyPaid`, `CanAfford`, then `ShowShortagePrompt` or `Pay`, which
 * does not check the balance itself.
 */
#include "story/chat/option_price.h"

#include "core/saturating.h"
#include "core/string_table.h"
#include "core/text_ids.h"
#include "core/util.h"
#include "data/save/data_manager.h"
#include "data/tables/data_base_manager.h"
#include "framework/game_ui_component.h"
#include "framework/popups/popup_message_utility.h"
#include "screens/shop/item_info_ui_component.h"
#include "screens/shop/rewards.h"

using qirn::ui::GameUIComponent;
using qirn::UIExtension::PopupMessageUtility;

CostKind CostKindOf(Parameter param) {
  switch (param) {
    case Parameter::Goods1:
      return CostKind::Tickets;
    case Parameter::Stat:
      return CostKind::Stat;
    case Parameter::Item:
      return CostKind::Item;
    case Parameter::Goods2:
      return CostKind::Gems;
    default:
      return CostKind::Free;
  }
}

OptionPrice OptionPrice::Read(const ChatData& row, int option, LongValue longValue) {
  OptionPrice price{.rowId = row.num, .option = option};
  const CommandSlot slot = row.Slot(option);
  if (slot.value.empty()) return price;
  price.kind = CostKindOf(slot.param);
  price.command = slot.command;
  const std::vector<int> numbers = Util::StringSplit2Int(slot.value);
  // "5,3" asks for 3 of row 5, and "3" is a plain cost. "7,8,9" costs 7 or, with `CostsNothing`,
  // 0; the kind stays set either way.
  if (numbers.size() == 2) {
    price.index = numbers[0];
    price.cost = numbers[1];
  } else if (numbers.size() == 1 || (!numbers.empty() && longValue == LongValue::CostsFirstNumber)) {
    price.cost = numbers[0];
  }
  return price;
}

bool OptionPrice::IsAlreadyPaid() const {
  return IsPaidOnce(kind) && DataManager::Ins()->GetUseItemData(rowId, option);
}

bool OptionPrice::CanAfford() const {
  const DataManager& save = *DataManager::Ins();
  switch (kind) {
    case CostKind::Free:
      break;
    case CostKind::Tickets:
      return save.GetTicketAmount() >= cost;
    case CostKind::Gems:
      return save.GetGemAmount() >= cost;
    case CostKind::Stat:
      // A stat without a row counts as 0, so it cannot meet a positive cost.
      return (Table::Stat().Contains(index) ? save.GetStatValue(index) : 0) >= cost;
    case CostKind::Item:
      return (Table::Item().Contains(index) ? save.GetItemCnt(index) : 0) >= cost;
  }
  return true;
}

void OptionPrice::ShowShortagePrompt() const {
  const Ref<GameUIComponent> hub = GameUIComponent::Ins();
  switch (kind) {
    case CostKind::Free:
      break;
    case CostKind::Tickets:
      hub->NotEnoughMoney(PriceType::Ticket);
      break;
    case CostKind::Gems:
      hub->NotEnoughMoney(PriceType::Gem);
      break;
    case CostKind::Stat:
      // The empty action makes this popup a mere notice.
      PopupMessageUtility::Ins()->CreateYesNoPopup(Lang(texts::kNotEnoughAffection), {});
      break;
    case CostKind::Item:
      PopupMessageUtility::Ins()->CreateYesNoPopup(Lang(texts::kChoiceNeedsItem),
                                                   Tie(hub, [hub, item = DataBaseManager::GetItem(index)] {
                                                     if (item) hub->itemInfoUIComponent->Show(*item, false);
                                                   }));
      break;
  }
}

void OptionPrice::Pay() const {
  if (kind == CostKind::Free) return;
  DataManager& save = *DataManager::Ins();
  // Saturating, since negating the lowest int would overflow.
  const int change = SaturatingMultiply(cost, -1);
  if (kind == CostKind::Tickets || kind == CostKind::Gems) {
    rewards::ChangeBalance(kind == CostKind::Gems ? PriceType::Gem : PriceType::Ticket, change, cost > 0);
  } else if (kind == CostKind::Item && command == Command::Sub) {
    // Without `Sub` the item just has to be owned, and the player keeps it.
    if (const RowRef<Item> item = DataBaseManager::GetItem(index)) save.SetItemCnt(*item, change);
  }
  // Recorded for stats and for items that were not used up as well. `IsPaidOnce` leaves stats out,
  // so a stat is still checked the next time.
  save.SetUseItemData(rowId, option, true);
}
