// The shop.
#pragma once

#include "engine/graphics/sprite.h"
#include "framework/tab_ui_component.h"

namespace qirn::ui {

class StoreUIComponent : public qirn::ui::TabUIComponent {
 public:
  void OnStoreTabSwitchBtnClick(int id);
  void ChangeGemToTicket(const Sprite& sprite, int gem, int ticket);
};

}  // namespace qirn::ui
