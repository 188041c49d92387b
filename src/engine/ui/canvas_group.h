// Fades an object together with everything under it, and can keep presses away from all of it.
#pragma once

#include "engine/graphics/draw_state.h"
#include "engine/os/time.h"
#include "engine/scene/component.h"

inline namespace engine {

class CanvasGroup : public Component {
 public:
  explicit CanvasGroup(float alpha = 1) : alpha(alpha) {}

  float Alpha() const { return alpha; }
  void SetAlpha(float value) { Change(alpha, std::clamp(value, 0.0f, 1.0f)); }

  // False: presses pass through to what lies behind. Alpha has no say in this.
  bool takesInput = true;
  // False: presses stop here, but the controls ignore them.
  bool interactable = true;

  // For `seconds` of real time from now, a press that begins here stops here and reaches nothing: a window that has
  // just been shown takes no tap that was meant for what it covers, such as the second tap of a double tap.
  void HoldPressesFor(float seconds) { pressesHeldUntil = Time::RealNow() + seconds; }
  bool HoldsPresses() const { return Time::RealNow() < pressesHeldUntil; }

 protected:
  void PrepareDraw(DrawState& state) const override { state.alpha *= alpha; }

 private:
  float alpha;
  double pressesHeldUntil = 0;
};

}  // namespace engine
