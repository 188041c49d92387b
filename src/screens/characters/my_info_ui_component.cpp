/*
 * Runs the bag: the cells are built once from the item table, and UpdateUI then redraws the tab in
 * itemMenuType. Tab switches, letter taps and a collected letter reward all lead to UpdateUI, so
 * the page follows the save and the two selections, itemMenuType and loveLetterId. Opening the bag
 * copies the saved alerts to the tabs' dots and then clears them in the save.
 */
#include "screens/characters/my_info_ui_component.h"

#include <algorithm>

#include "core/app_main.h"
#include "core/string_table.h"
#include "core/text_ids.h"
#include "data/save/data_manager.h"
#include "data/tables/data_base_manager.h"
#include "framework/game_ui_component.h"
#include "screens/characters/affection.h"
#include "screens/characters/gem_reward.h"
#include "screens/characters/love_letter_item_ui.h"

namespace {

constexpr int kFirstCellItem = 4;  // the keys before it are the love letters
// The values of an item's `itemType`.
constexpr ItemType kOrdinary{0}, kBuff{1};
constexpr const char* kLetterReward = CoreSystem::Setting::LOVELETTER_REWARD_GEM_COUNT;

// Used both to show the dots and to clear the saved alerts, so a new tab needs its pair here and a
// branch in AlertOf.
constexpr std::pair<ItemType, AlertType> kTabAlerts[] = {{ItemType::Memory, AlertType::memory},
                                                         {ItemType::Item, AlertType::item},
                                                         {ItemType::Buff, AlertType::buff},
                                                         {ItemType::LoveLetter, AlertType::loveletter}};

DataManager& Save() { return *DataManager::Ins(); }

template <class Cell>
void Refresh(const std::vector<Ref<Cell>>& cells) {
  for (const Ref<Cell>& cell : cells) cell->UpdateUI();
}

}  // namespace

void MyInfoUIComponent::Initialize() {
  TabUIComponent::Initialize();
  SetItem();
  SetLoveLetter();
}

// Sends gifts to buffUi and ordinary items to the keepsakes or the items list. Both kinds of
// ordinary cell go into itemUIs, which is why those two tabs refresh the same vector. A second
// call would add the ordinary items again.
void MyInfoUIComponent::SetItem() {
  size_t gifts = 0;
  for (int key = kFirstCellItem; key < Table::Item().Count(); ++key) {
    const Item& item = Table::Item()[key];
    if (item.itemSubType == ItemUI::kUnsorted) continue;
    if (item.itemType == kBuff) {
      // The cells already in buffUi are used up before new ones are made: with three cells and
      // five gifts, the last two are instantiated.
      if (gifts == buffUi.size()) buffUi.push_back(buyItemPrefab.Instantiate<ItemUI>(*buffParent));
      buffUi[gifts++]->SetData(item);
    } else if (item.itemType == kOrdinary) {
      SceneObject& list = item.itemSubType == ItemUI::kMemory ? *memoryParent : *buyItemParent;
      itemUIs.emplace_back(buyItemPrefab.Instantiate<ItemUI>(list))->SetData(item);
    }
  }
  for (size_t spare = gifts; spare < buffUi.size(); ++spare) buffUi[spare]->SetActive(false);
}

void MyInfoUIComponent::SetLoveLetter() {
  for (int key = 0; const Ref<LoveLetterItemUI>& slot : loveletterItemUI) {
    if (const RowRef<Item> letter = DataBaseManager::GetItem(key++)) slot->SetData(*letter);
  }
}

void MyInfoUIComponent::OnComponentAppears() {
  qirn::ui::GameUIComponent::Ins()->SetSize(bg);
  titleText->SetText(Lang(texts::kBag));
  likeText->SetText(Lang(texts::kBagAffection));
  loveLetterLockText->SetText(Lang(texts::kLetterLocked));
  noItemText->SetText(Lang(texts::kBagEmpty));
  memoryText->SetText(Lang(texts::kBagKeepsakesTab));
  itemText->SetText(Lang(Define::ITEM));
  buffText->SetText(Lang(texts::kBagGiftsTab));
  loveLetterBtnText->SetText(Lang(texts::kBagLettersTab));
  notCompleteText->SetText(Lang(texts::kNotUnlocked));
  CheckAlert();
  OpenAnimated();

  // CheckAlert has copied the alerts to the dots by now, so clearing the save leaves the other
  // tabs' dots lit until those tabs are opened or the dots are read again.
  AlertOf(itemMenuType).SetActive(false);
  for (const auto& [tab, alert] : kTabAlerts) Save().SetAlert(alert, false);
  UpdateUI();
}

// A purchase can lead here in mid-story. The story that the shop paused then waits until the bag is closed.
void MyInfoUIComponent::OnComponentDisappears() {
  CloseAnimated([] {
    const auto hub = qirn::ui::GameUIComponent::Ins();
    if (!hub->m_focused) hub->OnPopupClosed();
  });
}

void MyInfoUIComponent::SwitchTab(int type) {
  const auto tab = static_cast<ItemType>(type);
  AlertOf(tab).SetActive(false);
  // A tap on the current tab puts out its dot but skips the redraw.
  if (std::exchange(itemMenuType, tab) != tab) UpdateUI();
}

void MyInfoUIComponent::UpdateUI() {
  loveLetterScrollRect->ScrollToTop();
  ShowTabs();
  switch (itemMenuType) {
    case ItemType::Memory:
      Refresh(itemUIs);
      // Follows Refresh because the answer depends on which cells are active.
      memoryLockObj->SetActive(CheckLockObj(0));
      return tipText->SetText(Lang(texts::kBagKeepsakesTip));
    case ItemType::Item:
      Refresh(itemUIs);
      itemLockObj->SetActive(CheckLockObj(1));
      return tipText->SetText(Lang(texts::kBagItemsTip));
    case ItemType::Buff:
      Refresh(buffUi);
      Refresh(itemUIs);
      ShowAffections();
      return tipText->SetText(Lang(texts::kBagGiftsTip));
    case ItemType::LoveLetter:
      Refresh(loveletterItemUI);
      ShowLoveLetter();
      return tipText->SetText(Lang(texts::kBagLettersTip));
  }
}

void MyInfoUIComponent::CheckAlert() {
  for (const auto& [tab, alert] : kTabAlerts) AlertOf(tab).SetActive(Save().GetAlert(alert));
}

bool MyInfoUIComponent::CheckLockObj(int id) const {
  if (id != 0 && id != 1) return true;
  const Ref<SceneObject> list = (id == 0 ? memoryScrollView : itemScrollView)->Content();
  // An empty list also gives true, so the lock shows when there are no cells at all.
  return std::ranges::none_of(list->Children(), [](const auto& cell) { return cell->IsActive(); });
}

void MyInfoUIComponent::OnLoveLetterRewardBtnClick() {
  AppMain::Ins()->CheckNetwork(Tie(this, &MyInfoUIComponent::TakeLoveLetterReward));
}

// Reads loveLetterId when it runs, not at the tap. If PayGemReward returns false, nothing is saved
// or redrawn; otherwise the reward is marked as taken before UpdateUI, which reads that mark.
void MyInfoUIComponent::TakeLoveLetterReward() {
  if (!PayGemReward(kLetterReward, Save().GetItemCnt(loveLetterId) > 0, Save().GetItemReward(loveLetterId))) return;
  Save().SetItemReward(loveLetterId, true, true);
  UpdateUI();
}

SceneObject& MyInfoUIComponent::AlertOf(ItemType tab) const {
  if (tab == ItemType::Memory) return *memoryAlert;
  if (tab == ItemType::Item) return *itemAlert;
  return tab == ItemType::Buff ? *buffAlert : *loveLetterAlert;
}

void MyInfoUIComponent::ShowTabs() {
  const auto show = [this](ItemType tab, SceneObject& page, Selectable& button, const Sprite& on, const Sprite& off) {
    const bool isCurrent = tab == itemMenuType;
    page.SetActive(isCurrent);
    Image& picture = *button.targetGraphic.As<Image>();
    picture.SetSprite(isCurrent ? on : off);
    // The position is set outright and not added to, so switching back and forth doesn't pile up
    // shifts.
    picture.Object().SetAnchoredPosition(isCurrent ? selectBtnImagePos : Vec2{});
    // The size comes from the sprite, so this has to follow SetSprite.
    picture.SetNativeSize();
  };
  show(ItemType::Memory, *memoryUIObject, *memoryBtn, selectSprite, unSelectSprite);
  show(ItemType::Item, *itemUIObject, *itemBtn, selectSprite, unSelectSprite);
  show(ItemType::Buff, *buffUIObject, *buffBtn, selectSprite, unSelectSprite);
  show(ItemType::LoveLetter, *loveLetterUIObject, *loveletterBtn, loveLetterSelectSprite, loveLetterUnSelectSprite);
}

void MyInfoUIComponent::ShowAffections() {
  for (int k = 0; k < std::ssize(buffPercentImage); ++k) {
    buffCharacterNameText.at(k)->SetText(Lang(texts::kCharacterNameBase + 1 + k));
    const RowRef<Stat> stat = DataBaseManager::GetStat(k);
    // The name is set even without a stat; the bar, heart and percentage then keep what they
    // showed.
    if (!stat) continue;
    ShowAffection(*stat, *buffPercentImage[k], *heartImage.at(k));
    percentText.at(k)->SetText(AffectionPercent(*stat));
  }
}

void MyInfoUIComponent::ShowLoveLetter() {
  const bool isHeld = Save().GetItemCnt(loveLetterId) > 0;
  loveLetterLockObj->SetActive(!isHeld);
  loveLetterText->SetText(isHeld ? Lang(Table::Item()[loveLetterId].description) : "");
  // Hidden only once a held letter's reward is taken. A locked letter keeps the button with the
  // not-complete mark, and a held, unpaid one shows the rewardable mark.
  loveLetterRewardBtn->SetActive(!isHeld || !Save().GetItemReward(loveLetterId));
  loveLetterRewardBtn->text->SetText(GemRewardCaption(kLetterReward));
  loveLetterRewardableObj->SetActive(isHeld);
  loveLetterNotCompleteObj->SetActive(!isHeld);
}
