/*
 * Registers the window with the hub, opens and closes it with an animation, and passes the product
 * on to its single tile.
 */
#include "screens/shop/store_product_popup_notice_ui.h"

#include "framework/game_ui_component.h"
#include "screens/shop/store_product_panel.h"
#include "screens/shop/store_ui_component.h"

using qirn::ui::GameUIComponent;

void StoreProductPopupNoticeUI::Initialize() {
  GameUIComponent::Ins()->storeProductPopupNoticeUI = this;
  TabUIComponent::Initialize();
}

void StoreProductPopupNoticeUI::OnComponentAppears() {
  // The offerwall opens only from `Enabled`, and a tap on this window's tile can lead there.
  GameUIComponent::Ins()->storeUIComponent->uiState = qirn::ui::StoreUIComponent::UIState::Enabled;
  OpenAnimated();
}

void StoreProductPopupNoticeUI::OnComponentDisappears() { CloseAnimated(); }

void StoreProductPopupNoticeUI::SetData(int productID) { productPanel->SetData(productID); }
