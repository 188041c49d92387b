#include "screens/shop/store_product_popup_notice_ui.h"

#include "core/app_main.h"
#include "framework/game_ui_component.h"
#include "screens/shop/store_product_panel.h"
#include "screens/shop/store_ui_component.h"

using qirn::ui::GameUIComponent;

void StoreProductPopupNoticeUI::Initialize() {
  GameUIComponent::Ins()->storeProductPopupNoticeUI = this;
  TabUIComponent::Initialize();
}

void StoreProductPopupNoticeUI::OnComponentAppears() {
  GameUIComponent::Ins()->storeUIComponent->uiState = qirn::ui::StoreUIComponent::UIState::Enabled;
  SetActive(true);
  AppMain::Ins()->TabUITweenTest(*this, true);
}

void StoreProductPopupNoticeUI::OnComponentDisappears() {
  AppMain::Ins()->TabUITweenTest(*this, false, Tie(this, &Component::SetActive, false));
}

void StoreProductPopupNoticeUI::SetData(int productID) { productPanel->SetData(productID); }
