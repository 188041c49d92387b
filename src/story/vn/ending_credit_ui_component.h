// The credits that roll before an ending.
#pragma once

#include "engine/scene/component.h"

namespace qirn::ui {

class EndingCreditUIComponent : public Component {
 public:
  void Show(int endId);
};

}  // namespace qirn::ui
