/*
 * Tweens the anchored x of a panel and keeps its y; each move first kills the running one, so two
 * slides do not pull at the same panel.
 */
#include "framework/widgets/side_panel.h"

#include "engine/motion/tween.h"

namespace side_panel {
namespace {

constexpr float kParkingGap = 100;

Tween SlideTo(SceneObject& panel, float x, float seconds) {
  tween::Kill(panel);
  return tween::MoveAnchored(panel, {x, panel.AnchoredPosition().y}, seconds).SetEase(Ease::OutCubic);
}

}  // namespace

void Park(SceneObject& panel) {
  tween::Kill(panel);
  panel.SetAnchoredPosition({panel.Size().x + kParkingGap, panel.AnchoredPosition().y});
}

void SlideIn(SceneObject& panel, float seconds) { SlideTo(panel, 0, seconds); }

void Open(SceneObject& panel, float seconds) {
  // Parked while still inactive, or the panel could show at its old place first.
  Park(panel);
  panel.SetActive(true);
  SlideIn(panel, seconds);
}

void SlideOut(SceneObject& panel, float seconds) {
  SlideTo(panel, panel.Size().x, seconds).OnComplete(panel, [&panel] { panel.SetActive(false); });
}

}  // namespace side_panel
