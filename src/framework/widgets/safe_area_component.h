// Fits a panel, whose parent fills the screen, into the device's safe area, and leaves room below for the ad banner.
#pragma once

#include "engine/scene/component.h"

namespace qirn::UIExtension {

class SafeAreaComponent : public Component {
 public:
  // `bottomPadding` is in layout units.
  void UpdateLayout(float bottomPadding);

 protected:
  void OnEnable() override;
};

}  // namespace qirn::UIExtension
