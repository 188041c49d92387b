/*
 * Picks one package to recommend from an ordered list, shows its icon and opens its popup when
 * pressed.
 */
#include "screens/lobby/recommend_package_panel.h"

#include "data/save/data_manager.h"
#include "data/tables/table.h"
#include "engine/ui/image.h"
#include "framework/game_ui_component.h"
#include "screens/shop/store_product_popup_notice_ui.h"

void RecommendPackagePanel::CheckProduct() {
  const DataManager& save = *DataManager::Ins();
  // The first package not yet bought decides alone: if its product is missing or not open, the
  // panel hides instead of trying the next.
  for (const RecommendPackageData& package : packageDatas) {
    if (save.GetStoreProductBuyCnt(package.productNum) > 0) continue;
    const RowRef<StoreProduct> product = Table::StoreProduct().Find(package.productNum);
    if (product && save.IsOpenProduct(*product)) return SetData(package);
    break;
  }
  SetActive(false);
}

void RecommendPackagePanel::SetData(const RecommendPackageData& data) {
  currentData = data;
  // The button's target graphic has to be an Image.
  btn->targetGraphic.As<Image>()->SetSprite(data.iconImage);
}

void RecommendPackagePanel::OnBtnClick() {
  if (!currentData) return;
  const Ref<StoreProductPopupNoticeUI> notice = qirn::ui::GameUIComponent::Ins()->storeProductPopupNoticeUI;
  notice->OnComponentAppears();
  if (Table::StoreProduct().Contains(currentData->productNum)) notice->SetData(currentData->productNum);
}
