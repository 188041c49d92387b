// A horizontal slider. Its whole rectangle takes presses; the value runs along `track`.
#pragma once

#include "engine/ui/selectable.h"

inline namespace engine {

class Slider : public Selectable, public DragHandler {
 public:
  float Value() const { return value; }
  // Raises `onValueChanged` when the value changes.
  void SetValue(float wanted);
  void SetValueWithoutNotify(float wanted);

  void OnPointerDown(const Pointer& pointer) override { OnDrag(pointer); }
  bool OnDragBegin(const Pointer& /*pointer*/) override { return IsInteractable(); }
  void OnDrag(const Pointer& pointer) override;

  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Ref<SceneObject> track;
  Ref<SceneObject> fill;    // a child of `track`, stretched up to the value
  Ref<SceneObject> handle;  // a child of `track`, anchored at the value
  Event<float> onValueChanged;

 protected:
  void OnBeforeLayout() override;

 private:
  float value = 0;
};

}  // namespace engine
