/*
 * Makes a tile for each usable row of the product table, shows one tab of them at a time and hands
 * out what a product contains. `Initialize` has to run first, as switching, sorting and redrawing
 * all work on the tiles that it stores per tab. Each reward changes the save first and redraws
 * afterwards, so that the tiles see the new purchase counts. `uiState` runs through it all: it
 * tells whether the shop is closed, ready for a tap or busy with an ad.
 */
#include "screens/shop/store_ui_component.h"

#include <algorithm>

#include "core/app_main.h"
#include "core/core.h"
#include "core/text_ids.h"
#include "core/util.h"
#include "data/save/data_manager.h"
#include "data/tables/table.h"
#include "engine/storage/save_file.h"
#include "engine/ui/scroll_view.h"
#include "framework/game_ui_component.h"
#include "framework/hub_screens.h"
#include "framework/popups/popup_message_utility.h"
#include "framework/sound_manager.h"
#include "online/ads/plugin_manager.h"
#include "online/cloud/cloud_keys.h"
#include "online/cloud/firebase_manager.h"
#include "screens/lobby/lobby_ui_component.h"
#include "screens/lobby/recommend_package_panel.h"
#include "screens/shop/item_info_ui_component.h"
#include "screens/shop/rewards.h"
#include "screens/shop/store_product_panel.h"
#include "screens/shop/store_product_popup_notice_ui.h"
#include "story/chat/chat_ui_component.h"

namespace qirn::ui {
namespace {

using UIExtension::PopupMessageUtility;

// In the order of the tab numbers, like `kTabs` in the layout.
constexpr std::array kTabCaptions{texts::kShopFeaturedTab, texts::kShopGemsTab, texts::kShopTicketsTab,
                                  texts::kShopGiftsTab};

// An empty slot has a count of 0 and is passed over. The id for removing ads goes to the plugin
// manager and is not looked up as an item; an id that the table lacks is ignored.
void GrantItem(StoreProduct::Grant grant) {
  if (grant.count <= 0) return;
  if (grant.id == Define::STOREPRODUCT_AD) return PluginManager::Ins()->DoPurchaseRemoveAd();
  const RowRef<Item> item = Table::Item().Find(grant.id);
  if (!item) return;
  DataManager::Ins()->SetItemCnt(*item, grant.count);
  PopupMessageUtility::Ins()->CreateItemBuyCompletePopup(*item);
}

// A product without a limit stays on sale.
void SellOut(int productNum) {
  const RowRef<StoreProduct> product = Table::StoreProduct().Find(productNum);
  if (!product || product->buyMaxCnt < 1) return;
  DataManager& save = *DataManager::Ins();
  // The setter adds to the count, so the difference is passed: with a limit of 3 and 1 bought, it
  // adds 2 and reaches the limit. A product that is sold out already gets 0.
  save.SetStoreProductBuyCnt(productNum, product->buyMaxCnt - save.GetStoreProductBuyCnt(productNum));
}

// A template because the lobby and the chat are different classes that both have a
// `recommendPack`. Either the screen or its pack may be absent.
template <class Screen>
void RefreshRecommendation(const Ref<Screen>& screen) {
  if (screen && screen->recommendPack) screen->recommendPack->CheckProduct();
}

}  // namespace

// The key of a row serves both as its index here and as the id that the tile looks up.
void StoreUIComponent::Initialize() {
  TabUIComponent::Initialize();
  uiState = UIState::Disabled;
  for (int key = 0; key < Table::StoreProduct().Count(); ++key) {
    const StoreProduct& product = Table::StoreProduct()[key];
    // `tabType` indexes arrays of `kTabCount` entries, so a row outside 0 to `kTabCount` - 1 is
    // logged and gets no tile.
    if (product.tabType < 0 || product.tabType >= kTabCount) {
      LogError("Product {} is on tab {}, which the shop does not have", key, product.tabType);
      continue;
    }
    // Made under the tab's content, where the template finds the shape of its tiles.
    const auto tile =
        TileTemplate(product.priceType).Instantiate<StoreProductPanel>(*storeProductParent[product.tabType]);
    tile->Object().SetName(fmt::format("Product{}", key));
    tile->SetData(key);
    storeProductPanels[product.tabType].panels.push_back(tile);
  }
  SetActive(false);
}

const Template& StoreUIComponent::TileTemplate(PriceType type) const {
  if (type == PriceType::Tapjoy) return tabJoyProductPrefab;
  return type == PriceType::AD ? storeAdPanelPrefab : storeProductPanelPrefab;
}

// Sets up the state and the captions before the redraw at the end. The captions are fetched anew
// at each opening, so they follow the current language.
void StoreUIComponent::OnComponentAppears() {
  GameUIComponent& hub = *GameUIComponent::Ins();
  isEnding = DataManager::Ins()->IsEnding();
  hub.SetSize(bg);
  HideWindowsInFront();
  for (int tab = 0; tab < kTabCount; ++tab) storeTabBtns[tab]->text->SetText(Lang(kTabCaptions[tab]));
  uiState = UIState::Enabled;
  // A shop that is still fading out counts as closed and is opened again.
  if (!IsActive() || isCloseFading) OpenAnimated();
  hub.OnFocusChanged(false);
  UpdateUI();
}

// The two profile windows are hidden only when the shop is opened over the chat; the others give
// way wherever it is opened from.
void StoreUIComponent::HideWindowsInFront() {
  const GameUIComponent& hub = *GameUIComponent::Ins();
  if (hub.CurrentUIType() == UIType::Chat) HideAtOnce({hub.likeUIComponent, hub.profileInfoUIComponent});
  HideAtOnce({hub.settingUIComponent, hub.mailUIComponent});
  // A shortage leads here from these two, which would cover the shop.
  HideAtOnce({hub.itemInfoUIComponent, hub.storeProductPopupNoticeUI});
}

void StoreUIComponent::OnComponentDisappears() {
  for (const Ref<ScrollView>& tab : storeTabs) tab->ScrollToTop();
  // The story goes on unless something else is open by then.
  CloseAnimated([] { GameUIComponent::Ins()->OnPopupClosed(); });
}

void StoreUIComponent::OnStoreTabSwitchBtnClick(int id) {
  OnStoreTabSwitch(id);
  UpdateUI();
}

// Redraws the tiles of the chosen tab alone. The other tabs catch up when they are switched to,
// since `OnStoreTabSwitchBtnClick` ends here too.
void StoreUIComponent::UpdateUI() {
  for (int tab = 0; tab < kTabCount; ++tab) {
    storeTabs[tab]->SetActive(tab == storeTabID);
    storeTabBtns[tab]->targetGraphic.As<Image>()->SetSprite(tab == storeTabID ? selectSprite : unSelectSprite);
  }
  for (const Ref<StoreProductPanel>& tile : storeProductPanels.at(storeTabID).panels) tile->UpdateUI();
  SortStoreProductPanel(storeTabID);
}

// Puts the tiles in three groups: on sale, locked, sold out. Within the first, a larger `sort`
// comes first: 5 and 2 become {0, -5} and {0, -2}, and the smaller pair wins.
void StoreUIComponent::SortStoreProductPanel(int id) {
  // Only what is on sale goes by `sort`; ties keep the order of the table.
  const auto rank = [](const Ref<StoreProductPanel>& tile) -> std::pair<int, std::int64_t> {
    if (tile->purchaseCompleteObj->IsActive()) return {2, 0};
    if (tile->openConditionObj->IsActive()) return {1, 0};
    // Widened to 64 bits before the minus, because the lowest 32-bit number has no positive
    // counterpart.
    return {0, -std::int64_t{tile->product->sort}};
  };
  // A copy, so that the stored list keeps the table's order and ties come out the same after any
  // number of sorts.
  std::vector<Ref<StoreProductPanel>> tiles = storeProductPanels.at(id).panels;
  std::ranges::stable_sort(tiles, {}, rank);
  // Each tile moves behind those placed before it, so after the loop the children stand in sorted
  // order.
  for (const Ref<StoreProductPanel>& tile : tiles) tile->SetLastSibling();
}

// Hands out the contents and records the purchase, but does not take the price; that has to be
// settled by the caller.
void StoreUIComponent::GetStoreProductReward(const StoreProduct& product) {
  GameUIComponent& hub = *GameUIComponent::Ins();
  DataManager& save = *DataManager::Ins();
  if (product.priceType == PriceType::Cash)
    FirebaseManager::Ins()->LogEvent(fmt::format("product_pur_{}", product.num));
  // The amounts are added to the balance, so a product without tickets adds 0 and leaves the
  // counter alone.
  save.SetTicketAmount(product.ticket);
  if (product.ticket > 0) hub.UpdateTicketUI(false);
  save.SetGemAmount(product.coin);
  if (product.coin > 0) hub.UpdateGemUI(false);
  for (const StoreProduct::Grant grant : product.Items()) GrantItem(grant);
  // The purchase and the products that it rules out are recorded before `UpdateUI`, which reads
  // the counts to cover or hide sold-out tiles.
  save.SetStoreProductBuyCnt(product.num, 1);
  HideAtOnce({hub.storeProductPopupNoticeUI});
  for (const int other : Util::StringSplit2Int(product.soldOut)) SellOut(other);

  UpdateUI();
  RefreshRecommendation(hub.lobbyUIComponent);
  RefreshRecommendation(hub.chatUIComponent);
}

// The lambda copies the sprite and both amounts, so they stay valid however long the network check
// takes.
void StoreUIComponent::ChangeGemToTicket(const Sprite& sprite, int gem, int ticket) {
  AppMain::Ins()->CheckNetwork([=] {
    // The tickets come only with the gems paid.
    const FirebaseManager::Purchase purchase(fmt::format("{}/{}", cloud_keys::kUserData, cloud_keys::kTicket), 0);
    // Held, like `purchase`, until the lambda ends, so both changes of balance fall within the
    // two.
    const SaveBatch batch;
    rewards::ChangeBalance(PriceType::Gem, -gem, false);
    rewards::ChangeBalance(PriceType::Ticket, ticket, false);
    PopupMessageUtility::Ins()->CreateItemBuyCompletePopup(sprite, Lang(texts::kExchangeCompleteTitle),
                                                           Lang(texts::kExchangeCompleteText), true);
  });
}

// Does nothing unless the shop is closed and the hub accepts input.
void StoreUIComponent::Show() {
  if (GameUIComponent::Ins()->interactable && uiState == UIState::Disabled) DoShowStoreWindow();
}

void StoreUIComponent::DoShowStoreWindow() {
  GameUIComponent::Ins()->OnFocusChanged(false);
  SetActive(true);
  Core::System().RewardADCoolTime().InitConfiguration();
  UpdateUI();
}

// Closes one layer per call: an open popup goes first and leaves the shop ready, and the next call
// closes the shop. While an ad is being processed and no popup is there to close, nothing happens.
void StoreUIComponent::Close() {
  if (PopupMessageUtility::Ins()->Close()) {
    uiState = UIState::Enabled;
  } else if (uiState == UIState::Enabled) {
    uiState = UIState::Disabled;
    GameUIComponent& hub = *GameUIComponent::Ins();
    hub.UpdateTicketUI(false);
    hub.UpdateGemUI(false);
    hub.OnFocusChanged(true);
    media::SoundManager::Click();
  }
}

void StoreUIComponent::NoticePopOpen() {
  const auto popup = PopupMessageUtility::Ins()->CreateMessage(PopupMessageUtility::MessageType::Notice);
  // `ThenClose` is given no action of its own, so it does no more than close the popup.
  popup->SetupElement(Lang(texts::kNotice), "", popup->ThenClose());
}

}  // namespace qirn::ui
