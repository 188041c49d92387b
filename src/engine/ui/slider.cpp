/*
 * Keeps a value within two bounds, sets it from the pointer's place along the track, and moves the
 * fill and handle anchors to match before layout.
 */
#include "engine/ui/slider.h"

#include "engine/scene/scene_object.h"

inline namespace engine {

void Slider::SetValue(float wanted) {
  const float before = value;
  SetValueWithoutNotify(wanted);
  if (value != before) onValueChanged.Raise(value);
}

void Slider::SetValueWithoutNotify(float wanted) {
  Change(value, std::max(minValue, std::min(wholeNumbers ? std::round(wanted) : wanted, maxValue)));
}

void Slider::OnDrag(const Pointer& pointer) {
  const Rect rect = track->LocalRect();
  if (!IsInteractable() || rect.Width() <= 0) return;
  // On a track 200 wide, a pointer 50 from its left edge gives a quarter of the way from minValue
  // to maxValue.
  SetValue(Lerp(minValue, maxValue, (track->ScreenToLocal(pointer.position).x - rect.min.x) / rect.Width()));
}

void Slider::OnBeforeLayout() {
  // The bounds are public and can change after the value was set, hence the clamp.
  const float fraction = maxValue > minValue ? std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f) : 0;
  if (fill) fill->SetAnchors({0, 0}, {fraction, 1});
  if (handle) handle->SetAnchors({fraction, 0.5f}, {fraction, 0.5f});
}

}  // namespace engine
