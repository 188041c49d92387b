// Fades an object together with everything under it, and can keep presses away from all of it.
#pragma once

#include <optional>

#include "engine/graphics/draw_state.h"
#include "engine/scene/component.h"
#include "engine/ui/input.h"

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

  // A window that has just been shown takes no press meant for what it covers: none while its opening runs
  // (`openingSeconds` of real time from now), and not the second press of a double tap whose first opened it. A press
  // that it holds stops here and reaches nothing.
  void HoldPressesWhileOpening(float openingSeconds);
  // `point` is in canvas units.
  bool HoldsPressAt(Vec2 point) const;

 protected:
  void PrepareDraw(DrawState& state) const override { state.alpha *= alpha; }

 private:
  float alpha;
  double openingEnds = 0;
  std::optional<Input::PressMark> opener;
};

}  // namespace engine
