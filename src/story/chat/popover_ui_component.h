// The base of the overlays that the story player shows for single rows. `index` is always a script row id.
#pragma once

#include "engine/scene/component.h"

namespace qirn::ui {

class ChatUIComponent;

class PopoverUIComponent : public Component {
 public:
  virtual void Initialize(ChatUIComponent& /*sender*/) {}
  virtual void Activate(int /*index*/) {}
  virtual void Activate(int /*index*/, bool /*snapToBottomOnInactive*/) {}
  // Does nothing while the popover is not shown.
  virtual void Inactivate() = 0;

  bool SnapToBottomOnInactive = false;  // how the chat list is laid out when this closes
};

}  // namespace qirn::ui
