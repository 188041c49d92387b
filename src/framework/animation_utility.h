// Swaps story clips into an animator's slot by name: prepare the animator once, then for each animation load, play
// (`animator.SetTrigger(Animator::kSlotTrigger)`) and unload.
#pragma once

#include <string>

#include "engine/motion/animator.h"
#include "framework/animation_component.h"

namespace qirn::util {

class AnimationUtility {
 public:
  // Gives the animator its slot and forwards its events. Asking again changes nothing.
  static void GetAnimatorOverrideController(Animator& animator);
  // Sends the clips' events to the nearest `IAnimationComponent` on the animator's object or above it.
  static void ForwardEvents(Animator& animator);
  // Runs as a routine of `sender`. A name without a clip leaves the slot empty; `onLoad` is called either way.
  static void LoadClip(Animator& animator, Component& sender, const std::string& clipName, Action onLoad);
  static void UnloadClip(Animator& animator);

  // The same for the shared animator, if one is set.
  static void SetSharedAnimator(Ref<Animator> animator);
  static Routine LoadClip2(std::string clipName, Action onLoad);
  static void UnloadClips();
};

}  // namespace qirn::util
