// Base of the controls: something that takes presses, can be switched off and can have the keyboard.
#pragma once

#include "engine/os/input_event.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"

inline namespace engine {

class Selectable : public Component, public PointerHandler {
 public:
  // The control's own flag.
  bool Interactable() const { return interactable; }
  void SetInteractable(bool value);
  // Its own flag, and that of every canvas group above it.
  bool IsInteractable() const;

  void Select();
  bool IsSelected() const;

  // The picture that stands for the control; may be none.
  Ref<Graphic> targetGraphic;
  Event<bool> onInteractableChanged;
  Event<bool> onSelectedChanged;

 protected:
  friend class Input;
  virtual void OnSelect() { onSelectedChanged.Raise(true); }
  virtual void OnDeselect() { onSelectedChanged.Raise(false); }
  virtual void OnKeyboard(const InputEvent& /*event*/) {}

 private:
  bool interactable = true;
};

}  // namespace engine
