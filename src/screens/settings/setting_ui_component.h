// The settings window.
#pragma once

#include "framework/tab_ui_component.h"

namespace qirn::ui {

class SettingUIComponent : public qirn::ui::TabUIComponent {
 public:
  void UpdateUI();
  void Show();
};

}  // namespace qirn::ui
