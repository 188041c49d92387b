/*
 * Copies a numbered preset into the ScreenFade and then covers or uncovers the screen with it.
 * FadeOut sets IsFadeAlive, and the end of a FadeIn clears it. Flash chains both halves itself and
 * leaves that flag alone.
 */
#include "framework/transitions/transition_component.h"

#include "framework/scene_instance.h"

namespace qirn::util {

Ref<TransitionComponent> TransitionComponent::Ins() { return SceneInstance<TransitionComponent>(); }

void TransitionComponent::SetTransitionShader(int id, bool setTransitionColor) {
  const bool isKnown = id >= 0 && id < std::ssize(transitionPresets);
  const data::TransitionPresetData& preset = transitionPresets.at(isKnown ? id : kBlackFade);
  ScreenFade& fade = *fadePackTransitionComponent;
  for (size_t slot = 0; slot < fade.slots.size(); ++slot) {
    // Slot 0 is used by every preset; an unused slot is emptied, or a shader of the preset before
    // would stay in it.
    const bool isUsed = slot == 0 || preset.useShader.at(slot - 1);
    fade.slots.at(slot) = isUsed ? std::optional(preset.selectedShaders.at(slot)) : std::nullopt;
  }
  if (setTransitionColor) fade.color = preset.fadeColor;
  fade.duration = preset.transitionTime;
}

float TransitionComponent::FadeOut(int id, float time, Action onCompleteAction) {
  if (id != kKeepPreset) SetTransitionShader(id, true);
  // Has to follow SetTransitionShader, which writes the preset's own duration.
  fadePackTransitionComponent->duration = time;
  fadePackTransitionComponent->Cover(std::move(onCompleteAction));
  IsFadeAlive = true;
  ++coversStarted;
  return time;
}

float TransitionComponent::FadeIn(int id, float time, Action onCompleteAction) {
  if (id != kKeepPreset) SetTransitionShader(id, false);
  fadePackTransitionComponent->duration = time;
  // Keeps the number of covers so far: if it is 3 here and a FadeOut makes it 4 before the end,
  // even from within the callback, the flag stays set.
  fadePackTransitionComponent->Uncover(Tie(this, [this, covers = coversStarted, done = std::move(onCompleteAction)] {
    Guarded("the end of a transition", [&] { Call(done); });
    // A cover that began meanwhile is still alive.
    if (covers == coversStarted) IsFadeAlive = false;
  }));
  return time;
}

float TransitionComponent::Flash(Action onCompleteAction) {
  SetTransitionShader(kFlash, true);
  fadePackTransitionComponent->Cover(
      Tie(this, [this, done = std::move(onCompleteAction)] { fadePackTransitionComponent->Uncover(done); }));
  return fadePackTransitionComponent->duration;
}

}  // namespace qirn::util
