// The bag.
#pragma once

#include "data/tables/row_enums.h"
#include "framework/tab_ui_component.h"

class MyInfoUIComponent : public qirn::ui::TabUIComponent {
 public:
  void UpdateUI();

  ItemType itemMenuType = ItemType::Memory;
};
