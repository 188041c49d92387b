// The affection window.
#pragma once

#include "framework/tab_ui_component.h"

class LikeUIComponent : public qirn::ui::TabUIComponent {
 public:
  void UpdateUI();
};
