// The catalogue of side stories.
#pragma once

#include "framework/tab_ui_component.h"

class SideStoryUIComponent : public qirn::ui::TabUIComponent {
 public:
  // Raises the red dot for a story that has newly opened.
  void CheckIsOpen();
};
