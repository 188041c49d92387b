// A small window that offers one product, also before the shop has it on sale.
#pragma once

#include "framework/tab_ui_component.h"

class StoreProductPanel;

class StoreProductPopupNoticeUI : public qirn::ui::TabUIComponent {
 public:
  void Initialize() override;
  void OnComponentAppears() override;
  void OnComponentDisappears() override;
  void SetData(int productID);

  Ref<StoreProductPanel> productPanel;
};
