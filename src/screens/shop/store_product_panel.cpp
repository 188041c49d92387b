/*
 * Fills a tile from its row of the product table and sends a tap on it down the path of its price
 * type. `SetData` takes the row and its price type, and `UpdateUI` can then be repeated whenever
 * the save changes, as it reads the sold-out and open states afresh. A tap pays nothing here: it
 * leads to the item dialog, the exchange popup, the offerwall or, for a free product, to the
 * shop's own reward step. The video tile replaces the buy button with one of its own and follows a
 * cool-down instead of a price.
 */
#include "screens/shop/store_product_panel.h"

#include "core/app_main.h"
#include "core/setting.h"
#include "core/string_table.h"
#include "core/text_ids.h"
#include "data/save/data_manager.h"
#include "data/tables/data_base_manager.h"
#include "framework/game_ui_component.h"
#include "framework/popups/popup_message_utility.h"
#include "screens/shop/item_info_ui_component.h"
#include "screens/shop/rewards.h"
#include "screens/shop/shop_text_ids.h"
#include "screens/shop/store_ui_component.h"

using qirn::ui::GameUIComponent;
using qirn::UIExtension::PopupMessageUtility;

namespace {

// The gifts, whose pictures fill their squares, are drawn smaller than the rest.
constexpr int kFirstSmallProduct = 14, kLastSmallProduct = 21;
constexpr Vec2 kSmallIconSize{150, 150};
// Of the button's width, beside a currency's icon.
constexpr float kPriceIconShare = 0.28f;

// A price of 30 reads "x30" in tickets, gems or items and for an exchange. Types without a case of
// their own show the bare number.
std::string PriceCaption(PriceType type, int price) {
  switch (type) {
    case PriceType::Ticket:
    case PriceType::Gem:
    case PriceType::Item:
    case PriceType::Change:
      return rewards::Times(price);
    case PriceType::Free:
      return "free";
    case PriceType::Tapjoy:
      return Lang(texts::kOfferwallPrice);
    default:
      return std::to_string(price);
  }
}

}  // namespace

// Shared by both kinds of tile. Position and scale are reset so that the tile sits in its parent
// unshifted and at full size.
void StoreProductPanel::TakeProduct(int id) {
  product = Table::StoreProduct().Find(id);
  Object().SetLocalPosition({});
  Object().SetScale(1);
}

// `id` must be a row of the table, because the row is read straight away.
void StoreProductPanel::SetData(int id) {
  TakeProduct(id);
  isRecommendObj = product->tabType == qirn::ui::StoreUIComponent::kFeaturedTab;
  recommendObj->SetActive(isRecommendObj);
  notRecommendObj->SetActive(!isRecommendObj);
  priceType = product->priceType;
  UpdateUI();
}

void StoreProductPanel::UpdateUI() {
  if (!product) return;
  titleText->SetText(Lang(product->title));
  descText->SetText(Lang(product->desc));
  const bool isSmall = product->num >= kFirstSmallProduct && product->num <= kLastSmallProduct;
  productIcon->Object().SetSize(isSmall ? kSmallIconSize : productIconSize);
  productIcon->SetSprite(DataBaseManager::GetAssetSprite(product->imageCode));
  if (priceType != PriceType::AD) ShowPrice();
  // The badge needs a limit of exactly one and a place on the featured tab; a limit of 2 shows
  // none.
  onceOnlyObj->SetActive(isRecommendObj && product->buyMaxCnt == 1);

  const bool isOpen = isPopupNotice || DataManager::Ins()->IsOpenProduct(*product);
  const bool isSoldOut = IsSoldOut();
  purchaseCompleteObj->SetActive(isSoldOut);
  purchaseCompleteText->SetText(Lang(Define::BUY_COMPLETE));
  SetActive(isOpen && !(isRecommendObj && isSoldOut));
}

// Shows either the buy button or the cash notice, whose frame is the parent of `cashPriceText`.
// The rest is filled in for both, though it belongs to the hidden button when the price is cash.
void StoreProductPanel::ShowPrice() {
  const bool isCash = priceType == PriceType::Cash;
  buyBtn->SetActive(!isCash);
  cashPriceText->Object().Parent()->SetActive(isCash);
  cashPriceText->SetText(Lang(texts::kCashUnavailable));

  const Sprite icon = DataBaseManager::GetPriceTypeSprite(priceType, product->priceValue);
  priceTypeIcon->SetSprite(icon);
  priceTypeIcon->SetActive(bool(icon));
  priceText->SetText(PriceCaption(priceType, product->price));
  // With an icon the text starts at 28% of the width; without one it takes the whole width.
  priceText->Object().SetAnchors({icon ? kPriceIconShare : 0, 0.5f}, {1, 0.5f});
}

// A `buyMaxCnt` of 0 means no limit. With a limit of 3, a count of 2 is still on sale and 3 is
// sold out.
bool StoreProductPanel::IsSoldOut() const {
  return product->buyMaxCnt != 0 && DataManager::Ins()->GetStoreProductBuyCnt(product->num) >= product->buyMaxCnt;
}

// The order matters: a covered tile ignores the tap, a shortage goes to the hub, and only then
// does the price type choose what opens.
void StoreProductPanel::OnBuyBtnClick() {
  if (openConditionObj->IsActive() || purchaseCompleteObj->IsActive()) return;
  GameUIComponent& hub = *GameUIComponent::Ins();
  if (!DataManager::Ins()->IsEnoughMoney(priceType, product->price, product->priceValue))
    return hub.NotEnoughMoney(priceType, product->price, product->priceValue);

  switch (priceType) {
    case PriceType::Ticket:
    case PriceType::Gem:
    case PriceType::Item:
      // The dialog takes over from here, so nothing has been paid yet when this returns.
      return hub.itemInfoUIComponent->Show(*product);
    case PriceType::Change:
      return PopupMessageUtility::Ins()->CreateChangeMoneyPopup(productIcon->GetSprite(), product->price,
                                                                product->ticket);
    case PriceType::Free:
      return AppMain::Ins()->CheckNetwork(Tie(this, &StoreProductPanel::PurchaseComplete));
    case PriceType::Tapjoy:
      return hub.storeUIComponent->OpenOfferwall();
    case PriceType::Cash:
      PopupMessageUtility::Ins()->CreateOneButtonPopup(Lang(texts::kCashUnavailableNotice));
      return;
    case PriceType::AD:
      return;
  }
}

// The shop's reward step also counts the purchase, which is how a free product with a limit sells
// out.
void StoreProductPanel::PurchaseComplete() {
  GameUIComponent::Ins()->storeUIComponent->GetStoreProductReward(*product);
  PopupMessageUtility::Ins()->CreateOneButtonPopup(Lang(texts::kFreeProductClaimed));
}

// What `openValue` holds depends on `openType`: a date for `Day`, a product for `ProductBuy`. A
// date that cannot be parsed is shown as it is written in the table.
std::string StoreProductPanel::GetLockDescStr() const {
  if (product->openType == StoreProductOpenType::ProductBuy) return "buy product " + product->openValue;
  if (product->openType != StoreProductOpenType::Day) return "지금은 구매 불가";
  const std::optional<DateTime> day = DateTime::Parse(product->openValue);
  return fmt::format("{} {}", day ? day->ToLocalString() : product->openValue, Lang(texts::kOpensOnDateSuffix));
}

void StoreAdPanel::SetData(int id) {
  TakeProduct(id);
  UpdateUI();
  // Removing the tile's own handler first keeps a second `SetData` from starting two videos on one
  // tap.
  btn->onClick.Remove(this);
  btn->onClick.Add(this, &StoreAdPanel::WatchVideo);
}

// Runs on every update of the tile, so the button is touched only when its state really changes.
void StoreAdPanel::UpdateAdUI() {
  coolTime = rewards::VideoCoolTime(Settings().ToInt(CoreSystem::Setting::LOBBY_AD_COOLTIME));
  if (btn->Interactable() != (coolTime == 0)) btn->SetInteractable(coolTime == 0);
  priceText->SetText(coolTime == 0 ? Lang(texts::kShopAdReady) : rewards::CoolTimeCaption(coolTime));
}

void StoreAdPanel::WatchVideo() {
  // The video starts after the network check. No action is given for a video that pays nothing, so
  // in that case the tile simply stays as it is.
  AppMain::Ins()->CheckNetwork([reward = Action(Tie(this, &StoreAdPanel::PayReward))] { rewards::WatchVideo(reward); });
}

// The hub's lobby handler does the paying; the tile then redraws at once instead of waiting for
// its next update.
void StoreAdPanel::PayReward() {
  GameUIComponent::Ins()->OnLobbyAdBtnClick();
  UpdateUI();
  UpdateAdUI();
}
