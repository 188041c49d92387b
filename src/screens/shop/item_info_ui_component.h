// The item dialog. It shows an item of the bag and lets a gift be used, or asks before a side story or a shop product
// is paid for.
#pragma once

#include <vector>

#include "data/tables/row_table.h"
#include "data/tables/rows.h"
#include "engine/ui/image.h"
#include "framework/tab_ui_component.h"
#include "framework/widgets/button.h"

class ItemInfoUIComponent : public qirn::ui::TabUIComponent {
 public:
  // Each fills the dialog and opens it.
  void Show(const Item& shown, bool onlyBuy = false);
  void Show(const SideSetting& offered);
  void Show(const StoreProduct& offered);

  void Initialize() override;
  void OnComponentAppears() override;
  void OnComponentDisappears() override;
  void UpdateUI();
  void BtnInteractable(bool flag);
  void SetTypeIconImageSprite();

  void OnBuyBtnClick();
  void BuyItemProc();
  void OnUseBtnClick();

  RowRef<Item> item;  // for a product, the last item in it
  RowRef<SideSetting> sideSetting;
  RowRef<StoreProduct> storeProduct;
  bool isOnlyBuy = false;
  bool isSideStoryBuy = false;

  // The four forms: a collected item, a gift, a side story and a product.
  Ref<SceneObject> itemObj, buffObj, sideStoryBuyObj, itemBuyObj;
  Ref<Image> itemImage, itemBgImage;
  Ref<Image> typeIconImage, itemBuyTypeIconImage;  // the character whom the item concerns
  Ref<Text> itemNameText, itemDescText, buffDescText, itemBuyDescText, sideDescText, sideDescText2;
  // These are shown and hidden by their parents.
  Ref<Text> haveBuffText, buffIncreaseText, buffIncreaseText2, priceText, priceText2;
  Ref<Image> priceTypeIcon, priceTypeIcon2;  // the second price is the side story's
  Ref<qirn::UIExtension::Button> buffUseBtn;
  std::vector<Ref<qirn::UIExtension::Button>> btns;
  std::vector<Ref<Text>> closeText;

 private:
  void Open(RowRef<Item> shown, RowRef<SideSetting> story, RowRef<StoreProduct> product);
  void ShowForm(const Ref<SceneObject>& form);
  void FillItem();
  void FillSideStory();
  void FillProduct();
  void GrantPurchase();
  void UseItem();
};
