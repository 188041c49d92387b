// The album's picture detail.
#pragma once

#include "framework/tab_ui_component.h"

class GalleryInfoUI : public qirn::ui::TabUIComponent {
 public:
  // True when the enlarged picture took the back key.
  bool OnDescEscClick();
};
