// A control that raises an event when it is clicked. It has no look of its own.
#pragma once

#include "engine/ui/selectable.h"

inline namespace engine {

class Button : public Selectable {
 public:
  Event<> onClick;

  void OnPointerClick(const Pointer& /*pointer*/) override {
    if (IsInteractable()) onClick.Raise();
  }
};

}  // namespace engine
