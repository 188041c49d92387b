// The credits window, opened from the settings.
#pragma once

#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "framework/tab_ui_component.h"

namespace qirn::ui {

class CreditUIComponent : public TabUIComponent {
 public:
  // Also opens the window.
  void Initialize() override;
  // Opens it, whatever the argument.
  void Show(bool isVisible);
  void OnComponentDisappears() override;

  Ref<Text> titleText;
  Ref<Text> contentText;  // on the scroll view's content
  Ref<ScrollView> scrollview;
  float contentPadding = 200;
};

}  // namespace qirn::ui
