/*
 * Gives tap effects a new random look whenever they are enabled, so that a reused object does not
 * repeat itself. The speck then dwindles frame by frame until it recycles itself.
 */
#include "framework/effects/click_effect.h"

#include "core/util.h"
#include "engine/os/time.h"
#include "engine/scene/template.h"

namespace {

// Repeated multiplication by a factor below one only nears zero, so the end needs a threshold.
constexpr float kInvisibleAlpha = 0.01f;

// What is left after this frame of something that dwindles at `speed`.
float Remainder(float speed) { return 1 - std::min(Time::Delta() * speed, 1.0f); }

}  // namespace

void ClickEffect::OnEnable() {
  direction = {Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
  Object().SetScale(Random::Range(minSize, maxSize));
  sprite->SetColor(Util::RandomPick(colors));
}

void ClickEffect::OnUpdate() {
  Object().SetLocalPosition(Object().LocalPosition() + direction * moveSpeed);
  // At speed 1, a frame of 0.02 seconds leaves 0.98 of the size.
  Object().SetScale(Object().Scale() * Remainder(sizeSpeed));
  sprite->SetAlpha(sprite->GetColor().a * Remainder(colorSpeed));
  if (sprite->GetColor().a <= kInvisibleAlpha) Pool::Recycle(Object());
}

void ClickEffect2::OnEnable() {
  for (const Ref<SceneObject>& heart : heartObjs) heart->SetActive(Random::Range(0, 10) > 2);
  heartParent->SetRotation(static_cast<float>(Random::Range(-360, 360)));
}
