// The item dialog.
#pragma once

#include "framework/tab_ui_component.h"

struct Item;

class ItemInfoUIComponent : public qirn::ui::TabUIComponent {
 public:
  void Show(const Item& item, bool isOnlyBuy);
};
