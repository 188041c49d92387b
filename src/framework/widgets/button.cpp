#include "framework/widgets/button.h"

#include "engine/motion/tween.h"
#include "engine/scene/scene_object.h"
#include "framework/sound_manager.h"

namespace qirn::UIExtension {

void Button::SetInteractable(bool value) {
  Selectable::SetInteractable(value);
  OnStateChanged();
}

void Button::OnStateChanged() {
  looksDisabled = !Interactable();
  AnimateTo(looksDisabled ? colorOnDisabled : colorOnNormal, looksDisabled ? scaleFactorOnDisabled : 1);
}

// A pooled button may have been switched back on without its animation.
void Button::OnEnable() {
  if (looksDisabled && Interactable()) OnStateChanged();
}

void Button::OnPointerDown(const Pointer& /*pointer*/) {
  pressed = IsInteractable();
  if (pressed) AnimateTo(colorOnPressed, scaleFactorOnPressed);
}

void Button::OnPointerUp(const Pointer& /*pointer*/) {
  // Also when the button was switched off under the finger, or it would stay pressed.
  if (std::exchange(pressed, false)) OnStateChanged();
  if (IsInteractable() && (transitionType & TransitionType::Sound)) media::SoundManager::Click();
}

void Button::AnimateTo(Color color, float scale) {
  if ((transitionType & TransitionType::ColorFade) && targetGraphic)
    tween::Tint(*targetGraphic, color, transitionDuration);
  if (transitionType & TransitionType::Scale) tween::Scale(Object(), scale, transitionDuration);
}

}  // namespace qirn::UIExtension
