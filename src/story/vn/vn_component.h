// The base of the five parts of the visual-novel layer: controller, stage, talk box, choice window and backlog.
#pragma once

#include "data/tables/chat_data.h"
#include "engine/scene/component.h"

namespace qirn::ui {
class ChatUIComponent;
}

class VNComponent : public Component {
 public:
  // The story player's `hideVnUiId` while only the stage is left.
  static constexpr int kInterfaceHidden = 2;

  // Shows this part's share of a visual-novel row. The controller comes first, as it is what shows the layer.
  virtual void UpdateVNUI(const ChatData& data) = 0;
};
