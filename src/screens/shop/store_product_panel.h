// One product's tile in the shop or the package notice: its picture, texts and price, and what a tap on it does.
#pragma once

#include <string>

#include "data/tables/row_table.h"
#include "data/tables/rows.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "framework/widgets/button.h"

class StoreProductPanel : public Component {
 public:
  virtual void SetData(int id);
  // Hides the tile while its product is not open, and a recommended one also when it is sold out.
  virtual void UpdateUI();
  virtual void OnBuyBtnClick();
  // Claims a free product.
  virtual void PurchaseComplete();
  void SetLastSibling() { Object().BringToFront(); }
  std::string GetLockDescStr() const;

  RowRef<StoreProduct> product;
  PriceType priceType = PriceType::Ticket;
  bool isRecommendObj = false;
  bool isPopupNotice = false;  // the open rule does not apply

  Ref<qirn::UIExtension::Button> buyBtn;
  Ref<Image> productIcon;
  Ref<Image> priceTypeIcon;
  Ref<Text> titleText;
  Ref<Text> descText;
  Ref<Text> priceText;
  Ref<Text> cashPriceText;  // its parent stands in for the button of a product that is sold for money
  Ref<Text> purchaseCompleteText;
  Ref<SceneObject> purchaseCompleteObj;  // the sold-out overlay
  Ref<SceneObject> openConditionObj;     // the locked overlay
  Ref<SceneObject> recommendObj;
  Ref<SceneObject> notRecommendObj;
  Ref<SceneObject> onceOnlyObj;
  Vec2 productIconSize;

 protected:
  void TakeProduct(int id);

 private:
  bool IsSoldOut() const;
  void ShowPrice();
};

// The tile that pays tickets for a video. It shares its cool-down with the lobby's ad button.
class StoreAdPanel : public StoreProductPanel {
 public:
  void SetData(int id) override;
  // The video starts from `btn`.
  void OnBuyBtnClick() override {}
  void UpdateAdUI();

  Ref<qirn::UIExtension::Button> btn;
  int coolTime = 0;  // seconds left

 protected:
  void OnEnable() override { UpdateAdUI(); }
  void OnUpdate() override { UpdateAdUI(); }

 private:
  void WatchVideo();
  void PayReward();
};
