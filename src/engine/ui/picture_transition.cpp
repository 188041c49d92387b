/*
 * Animates a factor held within 0 to 1 and hands each value to the Image that its object must
 * have.
 */
#include "engine/ui/picture_transition.h"

#include "engine/motion/tween.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"

inline namespace engine {

void PictureTransition::SetFactor(float value) {
  tween::Kill(this);
  Apply(value);
}

void PictureTransition::Show() { Play(0, 1); }

void PictureTransition::Hide() { Play(1, 0); }

void PictureTransition::Play(float from, float to) {
  // This also ends a running animation, which would otherwise go on writing to the same factor.
  SetFactor(from);
  tween::Value(this, from, to, duration, [this](float value) { Apply(value); }).SetEase(Ease::InOutSine);
}

void PictureTransition::Apply(float value) {
  factor = std::clamp(value, 0.0f, 1.0f);
  Object().Get<Image>()->SetReveal(factor);
}

}  // namespace engine
