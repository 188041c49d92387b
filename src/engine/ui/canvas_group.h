// Fades an object together with everything under it, and can keep presses away from all of it.
#pragma once

#include "engine/graphics/draw_state.h"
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

 protected:
  void PrepareDraw(DrawState& state) const override { state.alpha *= alpha; }

 private:
  float alpha;
};

}  // namespace engine
