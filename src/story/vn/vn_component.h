// The base of the five parts of the visual-novel layer: controller, stage, talk box, choice window and backlog.
#pragma once

#include "data/tables/chat_data.h"
#include "engine/scene/component.h"

namespace qirn::ui {
class ChatUIComponent;
}

class VNComponent : public Component {
 public:
  // Shows this part's share of a visual-novel row. The parts may be called in any order.
  virtual void UpdateVNUI(const ChatData& data) = 0;
};
