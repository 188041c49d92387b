/*
 * Adds small effects as components that start afresh whenever their object is enabled. Both kill
 * the tween left from the last showing before starting another, so two never drive the same value.
 */
#include "story/vn/flourishes.h"

#include "engine/motion/tween.h"
#include "framework/theme/theme.h"

namespace {

class Appearance : public Component {
 public:
  Appearance(CanvasGroup& group, float seconds, float fromScale)
      : group(group), seconds(seconds), fromScale(fromScale) {}

 private:
  void OnEnable() override {
    tween::Kill(this);
    // Set at once, so the object is not seen at full opacity before the tween's first step.
    Show(0);
    tween::Value(this, 0, 1, seconds, [this](float progress) { Show(progress); });
  }

  void Show(float progress) {
    group->SetAlpha(progress);
    // At 1 the scale is left alone, which keeps a scale set elsewhere.
    if (fromScale != 1) Object().SetScale(Lerp(fromScale, 1.0f, progress));
  }

  Ref<CanvasGroup> group;
  float seconds;
  float fromScale;
};

class Nod : public Component {
  void OnEnable() override {
    constexpr int kSwings = 8;
    tween::Kill(Object());
    Object().SetAnchoredPosition({});
    // Eight Yoyo loops make four dips and returns in 3.6 seconds, and the even number ends at the
    // starting place.
    tween::MoveAnchored(Object(), {0, -10}, 0.45f).SetEase(Ease::InOutSine).SetLoops(kSwings, LoopType::Yoyo);
  }
};

}  // namespace

void AppearWhenShown(SceneObject& object, float seconds, float fromScale) {
  object.Add<Appearance>(object.Add<CanvasGroup>(), seconds, fromScale);
}

SceneObject& AddNextArrow(SceneObject& parent, const Place& place) {
  SceneObject& arrow = parent.AddChild("NextArrow", place);
  theme::Glyph(arrow, "down", Place::Fill(), theme::kLantern)->Object().Add<Nod>();
  return arrow;
}

SceneObject& AddShade(SceneObject& parent, Color color) { return parent.AddChild("Shade").Add<Image>(color).Object(); }
