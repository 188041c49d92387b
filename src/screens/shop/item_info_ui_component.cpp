/*
 * Fills the item dialog and carries out what its buttons ask for. Show hands one of three subjects
 * to Open, which empties the other two, and UpdateUI picks the fill function by which reference is
 * set. Buying goes from OnBuyBtnClick through a network check to BuyItemProc, which closes the
 * dialog and then pays and grants in one callback; using a gift goes through UseItem. The
 * references stay set after closing, because the purchase callback still reads them.
 */
#include "screens/shop/item_info_ui_component.h"

#include "core/app_main.h"
#include "core/string_table.h"
#include "core/text_ids.h"
#include "data/save/data_manager.h"
#include "data/tables/data_base_manager.h"
#include "engine/storage/save_file.h"
#include "framework/effects/effect_manager.h"
#include "framework/game_ui_component.h"
#include "framework/popups/popup_message_utility.h"
#include "framework/sound_manager.h"
#include "online/cloud/cloud_keys.h"
#include "online/cloud/firebase_manager.h"
#include "screens/characters/like_ui_component.h"
#include "screens/shop/item_captions.h"
#include "screens/shop/rewards.h"
#include "screens/shop/shop_text_ids.h"
#include "screens/shop/store_ui_component.h"

using qirn::media::SoundManager;
using qirn::ui::GameUIComponent;
using qirn::ui::StoreUIComponent;
using qirn::UIExtension::PopupMessageUtility;

namespace {

// In an item's `itemType`: what is only collected, and a gift, which can be used.
constexpr ItemType kCollected{0}, kGift{1};
// Lifts a gift's picture off the "Held" badge. The picture is 330 high in a stage of 420, so it
// ends 45 above the stage's bottom, while the badge reaches up to 52; raised by 20, the picture
// ends at 65 and clears it.
constexpr Vec2 kGiftPicturePosition{0, 20};

// A price reduced to what paying needs. The item number has a meaning only when the type is Item.
struct Cost {
  PriceType type;  // Ticket, Gem or Item
  int amount;
  int itemNum;
};

template <class Offer>
Cost CostOf(const Offer& offer) {
  // Every price type other than Ticket and Item is treated as gems, so the functions below have
  // three cases to handle. An offer of type Item with price 3 and priceValue 12 costs three pieces
  // of item 12.
  const bool isGems = offer.priceType != PriceType::Ticket && offer.priceType != PriceType::Item;
  return {isGems ? PriceType::Gem : offer.priceType, offer.price, offer.priceValue};
}

// Call it after ShowForm, which hides the parent of priceText; the last line here brings the price
// back.
void ShowCost(const Cost& cost, Image& icon, Text& amount) {
  ShowPicture(icon, cost.type == PriceType::Item ? DataBaseManager::GetItemSprite(cost.itemNum)
                                                 : DataBaseManager::GetPriceTypeStickerSprite(cost.type, false));
  amount.SetText(rewards::Times(cost.amount));
  ShowParent(amount, true);
}

void Pay(const Cost& cost) {
  SoundManager::EFM_Play(Define::EFM_GEM);
  // SetItemCnt takes a change and not a new total, hence the minus: a price of 3 lowers the count
  // by 3.
  if (cost.type == PriceType::Item) return DataManager::Ins()->SetItemCnt(Table::Item()[cost.itemNum], -cost.amount);
  rewards::ChangeBalance(cost.type, -cost.amount, cost.amount > 0);
}

void ShowShortage(const Cost& cost, bool isForSideStory) {
  GameUIComponent& hub = *GameUIComponent::Ins();
  // Missing tickets for a side story lead to the gifts tab of the store; all other shortages take
  // the hub's general way.
  if (cost.type == PriceType::Ticket && isForSideStory)
    return hub.ShowCurrencyShortage(cost.type, StoreUIComponent::kGiftsTab);
  hub.NotEnoughMoney(cost.type, cost.amount, cost.itemNum);
}

// Later grants replace earlier ones, and those with a count of 0 or less are passed over: of item
// 5 once, item 8 twice and item 9 zero times, item 8 is the result. It stays empty when no grant
// has a positive count.
RowRef<Item> LastItemOf(const StoreProduct& product) {
  RowRef<Item> last;
  for (const StoreProduct::Grant grant : product.Items())
    if (grant.count > 0) last = Table::Item().Find(grant.id);
  return last;
}

}  // namespace

void ItemInfoUIComponent::Show(const Item& shown, bool onlyBuy) {
  // Must be set before Open, which fills the dialog at once and reads the flag in FillItem.
  isOnlyBuy = onlyBuy;
  Open(RowRef(shown), nullptr, nullptr);
}

// Leaves isOnlyBuy as the last call set it; FillSideStory does not look at it.
void ItemInfoUIComponent::Show(const SideSetting& offered) { Open(nullptr, RowRef(offered), nullptr); }

void ItemInfoUIComponent::Show(const StoreProduct& offered) {
  isOnlyBuy = true;
  Open(nullptr, nullptr, RowRef(offered));
}

// Replaces all three references, so nothing of the previous subject survives. The dialog is filled
// before it is animated in, and the old content is not seen on the way.
void ItemInfoUIComponent::Open(RowRef<Item> shown, RowRef<SideSetting> story, RowRef<StoreProduct> product) {
  item = std::move(shown);
  sideSetting = std::move(story);
  storeProduct = std::move(product);
  isSideStoryBuy = bool(sideSetting);
  UpdateUI();
  OnComponentAppears();
}

void ItemInfoUIComponent::Initialize() {
  TabUIComponent::Initialize();
  SetActive(false);
}

// Switching the buttons on undoes what the last closing did to them.
void ItemInfoUIComponent::OnComponentAppears() {
  BtnInteractable(true);
  OpenAnimated();
  SoundManager::EFM_Play(Define::EFM_MINIPOPUP);
}

void ItemInfoUIComponent::OnComponentDisappears() {
  // Stops further taps while the closing animation runs.
  BtnInteractable(false);
  CloseAnimated();
}

void ItemInfoUIComponent::BtnInteractable(bool flag) {
  // The list holds the frame's close button as well as the buttons of all four forms. The
  // qualified call uses Selectable's own version, whatever Button declares under that name.
  for (const auto& button : btns) button->Selectable::SetInteractable(flag);
}

void ItemInfoUIComponent::UpdateUI() {
  Object().BringToFront();
  // Only FillItem moves the picture, and only for gifts, so it is put back to the centre before
  // each filling.
  itemImage->Object().SetLocalPosition({});
  for (const Ref<Text>& caption : closeText) caption->SetText(Lang(texts::kClose));
  // The product has to be tested first: FillProduct also sets item, and a later refresh would
  // otherwise take the product for an item of the bag.
  if (storeProduct) return FillProduct();
  if (sideSetting) return FillSideStory();
  if (item) FillItem();
}

// Shows one form and resets the parts that the forms share. The fill functions call it first and
// then turn on what they need; called later, it would hide the count and the price again.
void ItemInfoUIComponent::ShowForm(const Ref<SceneObject>& form) {
  for (const auto& each : {itemObj, buffObj, sideStoryBuyObj, itemBuyObj}) each->SetActive(each == form);
  ShowParent(*haveBuffText, false);
  ShowParent(*priceText, false);
  itemBgImage->SetEnabled(true);
}

void ItemInfoUIComponent::FillItem() {
  const int held = DataManager::Ins()->GetItemCnt(item->num);
  const bool isCollected = item->itemType == kCollected;
  ShowForm(isCollected ? itemObj : buffObj);
  itemImage->SetSprite(DataBaseManager::GetItemSprite(item->num));
  if (!isCollected) itemImage->Object().SetLocalPosition(kGiftPicturePosition);
  itemNameText->SetText(Lang(item->title));
  SetTypeIconImageSprite();
  (isCollected ? itemDescText : buffDescText)->SetText(Lang(item->description));
  ShowBuffValue(isCollected ? *buffIncreaseText : *buffIncreaseText2, *item);

  // An item has no price of its own, so the price area tells whether it is held.
  ShowParent(*priceText, (isOnlyBuy || held < 1) && item->showType != ShowType::Invisible);
  priceTypeIcon->SetActive(false);
  // With none held, the area says so. With one or more it is visible only in the buying mode,
  // where it tells that the item is held already.
  priceText->SetText(Lang(held < 1 ? texts::kItemNotHeld : texts::kItemHeld));

  ShowParent(*haveBuffText, item->itemType == kGift && !isOnlyBuy);
  haveBuffText->SetText(HeldCaption(held));
  buffUseBtn->text->SetText(Lang(Define::USE));
}

void ItemInfoUIComponent::FillSideStory() {
  ShowForm(sideStoryBuyObj);
  // The side story's form has a heading of its own, so the common title is cleared.
  itemNameText->SetText("");
  sideDescText->SetText(Lang(sideSetting->description));
  sideDescText2->SetText(Lang(sideSetting->subdescription));
  itemImage->SetSprite(DataBaseManager::GetSideStorySprite(sideSetting->num));
  itemBgImage->SetEnabled(sideSetting->priceType == PriceType::Item);
  ShowCost(CostOf(*sideSetting), *priceTypeIcon2, *priceText2);
  // Open left item empty for a side story, so this hides the character icon.
  SetTypeIconImageSprite();
}

void ItemInfoUIComponent::FillProduct() {
  ShowForm(itemBuyObj);
  // Kept in the member because the description and the character icon come from it. If the product
  // grants no item, its own description is used and the icon is hidden.
  item = LastItemOf(*storeProduct);
  itemNameText->SetText(Lang(storeProduct->title));
  itemBuyDescText->SetText(Lang(item ? item->description : storeProduct->desc));
  itemImage->SetSprite(DataBaseManager::GetAssetSprite(storeProduct->imageCode));
  ShowCost(CostOf(*storeProduct), *priceTypeIcon, *priceText);
  // The product's form has its own character picture in the same place as the common one.
  typeIconImage->SetActive(false);
  ShowPicture(*itemBuyTypeIconImage, item ? DataBaseManager::GetCharacterIconSpriteByItem(*item) : Sprite());
}

void ItemInfoUIComponent::SetTypeIconImageSprite() {
  ShowPicture(*typeIconImage, item ? DataBaseManager::GetCharacterIconSpriteByItem(*item) : Sprite());
}

void ItemInfoUIComponent::OnBuyBtnClick() {
  // A second tap during the network check must not start a second purchase. Both ways out switch
  // the buttons on again: BuyItemProc in its first line, the other callback directly.
  BtnInteractable(false);
  AppMain::Ins()->CheckNetwork(Tie(this, &ItemInfoUIComponent::BuyItemProc),
                               Tie(this, &ItemInfoUIComponent::BtnInteractable, true));
}

void ItemInfoUIComponent::BuyItemProc() {
  BtnInteractable(true);  // closing switches them off for good
  if (sideSetting || storeProduct) {
    const Cost cost = sideSetting ? CostOf(*sideSetting) : CostOf(*storeProduct);
    // On a shortage the dialog stays open with its buttons working, and nothing has been charged.
    if (!DataManager::Ins()->IsEnoughMoney(cost.type, cost.amount, cost.itemNum))
      return ShowShortage(cost, isSideStoryBuy);
    OnComponentDisappears();
    // The cost is captured by value, so what is paid is what was just checked. The limit given to
    // the purchase is 1 for a side story and buyMaxCnt for a product, where a negative number
    // becomes 0.
    AppMain::Ins()->CheckNetwork(Tie(this, [this, cost] {
      // The thing and its price land together, and only if the account can pay and does not own it already.
      const FirebaseManager::Purchase purchase =
          sideSetting
              ? FirebaseManager::Purchase(
                    fmt::format("{}/{}/{}", cloud_keys::kUserData, cloud_keys::kSideStoryBuy, sideSetting->num), 1)
              : FirebaseManager::Purchase(
                    fmt::format("{}/{}/{}", cloud_keys::kUserData, cloud_keys::kStoreProductBuyCnt, storeProduct->num),
                    std::max(0, storeProduct->buyMaxCnt));
      // Declared after the purchase and before the payment. Locals are destroyed in reverse order,
      // so the batch, with both the price and the goods in it, ends before the purchase does.
      const SaveBatch batch;
      Pay(cost);
      GrantPurchase();
    }));
  }
  rewards::RefreshBag();
  rewards::RefreshShop();
}

// Needs a product or a side story to be set, which BuyItemProc has made sure of. The store hands
// out a product's content; for a side story the popup borrows the picture that FillSideStory put
// into the dialog.
void ItemInfoUIComponent::GrantPurchase() {
  if (storeProduct) return GameUIComponent::Ins()->storeUIComponent->GetStoreProductReward(*storeProduct);
  rewards::GrantSideStory(sideSetting->num);
  PopupMessageUtility::Ins()->CreateItemBuyCompletePopup(itemImage->GetSprite(), Lang(Define::BUY_COMPLETE),
                                                         Lang(texts::kSideStoryPurchased), false);
}

void ItemInfoUIComponent::OnUseBtnClick() { AppMain::Ins()->CheckNetwork(Tie(this, &ItemInfoUIComponent::UseItem)); }

void ItemInfoUIComponent::UseItem() {
  DataManager& save = *DataManager::Ins();
  // The use button is not switched off during the network check, so two taps can both arrive here.
  // With one gift left, the first takes it and the second ends at this line.
  if (save.GetItemCnt(item->num) <= 0) return;
  FirebaseManager::Ins()->LogEvent(fmt::format("item_use_{}", item->num));
  SoundManager::EFM_Play(Define::EFM_GEM);
  save.SetItemCnt(*item, -1);
  save.SetIncreaseStat(item->buffType, item->buffValue);
  EffectManager::Ins()->ShowBuffEffect(*item);

  // Shows the lowered count, which matters while gifts remain: from 2 to 1 the dialog stays open,
  // from 1 to 0 it closes below.
  UpdateUI();
  rewards::RefreshBag();
  if (const auto affection = GameUIComponent::Ins()->likeUIComponent) affection->UpdateUI();
  save.SetAlert(AlertType::buff, false);
  if (save.GetItemCnt(item->num) == 0) OnComponentDisappears();
}
