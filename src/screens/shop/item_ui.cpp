/*
 * Shows one item of the bag in its cell, opens the item dialog on a tap and pays out the gem
 * reward of a keepsake. SetData must come first, since UpdateUI and the tap do nothing without an
 * item. What is visible follows from the item's kind and the count held, both read afresh from the
 * tables and the save at each update.
 */
#include "screens/shop/item_ui.h"

#include "core/app_main.h"
#include "core/setting.h"
#include "data/save/data_manager.h"
#include "data/tables/data_base_manager.h"
#include "framework/game_ui_component.h"
#include "screens/characters/gem_reward.h"
#include "screens/shop/item_captions.h"
#include "screens/shop/item_info_ui_component.h"

namespace {

constexpr const char* kMemoryReward = CoreSystem::Setting::ITEM_REWARD_GEM_COUNT;

}  // namespace

void ItemUI::SetData(const Item& value) {
  item = RowRef(value);
  Object().SetName(fmt::format("Item{}", value.num));
  UpdateUI();
}

void ItemUI::OnBtnClick() {
  if (item) qirn::ui::GameUIComponent::Ins()->itemInfoUIComponent->Show(*item, false);
}

void ItemUI::UpdateUI() {
  if (!item) return;
  const DataManager& save = *DataManager::Ins();
  const int held = save.GetItemCnt(item->num);
  ShowKind(held);
  nameText->SetText(Lang(item->title));
  itemImage->SetSprite(DataBaseManager::GetItemSprite(item->num));
  haveText->SetText(HeldCaption(held));
  ShowParent(*haveText, item->maxItemCnt > 1);

  const bool isMemory = item->itemSubType == kMemory;
  if (isMemory) memoryRewardBtn->text->SetText(GemRewardCaption(kMemoryReward));
  // The reward button and the lock exclude each other: one needs a count above 0, the other a
  // count of 0 or less.
  memoryRewardBtn->SetActive(isMemory && held > 0 && !save.GetItemReward(item->num));
  memoryLockObj->SetActive(isMemory && held <= 0);

  ShowBuffValue(*buffIncreaseText, *item);
  ShowPicture(*characterIcon, DataBaseManager::GetCharacterIconSpriteByItem(*item));
}

// The cases fall through on purpose. A plain item shows the cell only if held, then hides the gift
// stage like a keepsake, then the veil like a letter. A gift with none held stays visible under
// its veil.
void ItemUI::ShowKind(int held) {
  if (item->showType == ShowType::Invisible) return SetActive(false);
  switch (item->itemSubType) {
    case kPlainItem:
      SetActive(held > 0);
      [[fallthrough]];
    case kUnsorted:
    case kMemory:
      ShowParent(*buffItemImage, false);
      [[fallthrough]];
    case kLetter:
      return buffLockObj->SetActive(false);
    case kGift:
      itemImage->SetActive(false);
      ShowParent(*buffItemImage, true);
      buffItemImage->SetSprite(DataBaseManager::GetItemSprite(item->num));
      return buffLockObj->SetActive(held == 0);
    default:
      return;
  }
}

void ItemUI::GetMemoryRewardBtnClick() { AppMain::Ins()->CheckNetwork(Tie(this, &ItemUI::TakeMemoryReward)); }

void ItemUI::TakeMemoryReward() {
  DataManager& save = *DataManager::Ins();
  // Held and already taken are read again here, after the network check, so a repeated tap is
  // judged by the current save. If nothing is paid, the reward is not marked as taken.
  if (!PayGemReward(kMemoryReward, save.GetItemCnt(item->num) > 0, save.GetItemReward(item->num))) return;
  save.SetItemReward(item->num, true, true);
  UpdateUI();
}
