// The shop: four tabs of product tiles, the grant of a product's contents, the exchange of gems for tickets and the way
// to the offerwall.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/tables/rows.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/template.h"
#include "framework/tab_ui_component.h"
#include "online/ads/tapjoy_adapter.h"

inline namespace engine {
class Image;
class ScrollView;
}  // namespace engine
namespace qirn::UIExtension {
class Button;
class PopupMessage;
}  // namespace qirn::UIExtension
class StoreProductPanel;

namespace qirn::ui {

// A tab's tiles, in table order.
struct StoreProductPanelList {
  std::vector<Ref<StoreProductPanel>> panels;
};

class StoreUIComponent : public TabUIComponent, public plugin::ITapjoyListener {
 public:
  enum class UIState : int { Disabled = 0, Enabled = 1, OnProcessing = 2 };
  static constexpr int kFeaturedTab = 0, kGemsTab = 1, kTicketsTab = 2, kGiftsTab = 3, kTabCount = 4;

  // Builds the tiles.
  void Initialize() override;
  // Opens on the tab in `storeTabID`.
  void OnComponentAppears() override;
  void OnComponentDisappears() override;
  void UpdateUI();
  void OnStoreTabSwitchBtnClick(int id);
  void OnStoreTabSwitch(int id) { storeTabID = id; }
  // What is on sale comes first, by its `sort`; then what is locked; then what is sold out.
  void SortStoreProductPanel(int id);

  // Gives the player a product's contents and counts the purchase. Paying is the caller's business.
  void GetStoreProductReward(const StoreProduct& product);
  void ChangeGemToTicket(const Sprite& sprite, int gem, int ticket);

  // The offerwall and rewarded videos (store_offers.cpp)

  // Only while `uiState` is Enabled.
  void OpenOfferwall();
  void DoOnLoadingOfferWallCloseCallBack();
  void OnTapjoyConnectFailed() override;
  void OnTapjoyOfferwallRequestFailed(const std::string& error) override;
  void OnTapjoyOfferwallDismiss() override;

  void WatchRewardedVideo();
  void OnRewardedAdLoadFailed(int myErrorCode);
  void OnRewardedAdShowFailed(int myErrorCode);
  void OnRewardedAdClosed();
  void DoCloseRewardedAdLoadingMessage();
  void DoShowRewardedAdFailedMessage(int myErrorCode);
  void DoRefreshTicketCount();
  void DoShowRewardTicket(int amount);

  // Opening and closing without animation, for a layout to bind.

  void Show();
  void DoShowStoreWindow();
  void Close();
  void NoticePopOpen();

  UIState uiState = UIState::Disabled;
  int storeTabID = kFeaturedTab;
  bool isEnding = false;  // as of the last opening; an ending opens every chapter's products
  std::array<StoreProductPanelList, kTabCount> storeProductPanels;

  Template storeProductPanelPrefab;
  Template storeAdPanelPrefab;
  Template tabJoyProductPrefab;
  std::array<Ref<ScrollView>, kTabCount> storeTabs;
  std::array<Ref<UIExtension::Button>, kTabCount> storeTabBtns;
  std::array<Ref<SceneObject>, kTabCount> storeProductParent;
  Sprite selectSprite;
  Sprite unSelectSprite;
  Ref<Image> bg;

 private:
  const Template& TileTemplate(PriceType type) const;
  void HideWindowsInFront();
  void OnOfferwallFailed();
  // A one-button popup; the shop is Enabled again however it is closed.
  void ShowOutcome(const std::string& text);

  Ref<UIExtension::PopupMessage> onProcessingMessage;
};

}  // namespace qirn::ui
