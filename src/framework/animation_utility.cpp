/*
 * Fills an animator's slot with clips fetched by name and passes the events of the playing clips
 * on to a component. Both load functions hand over to one routine, which waits for the
 * asynchronous load, fills the slot and only then calls `onLoad`. The shared variants do the same
 * for the animator kept in `Local<Shared>()`, so that has to be set before `LoadClip2` is called.
 */
#include "framework/animation_utility.h"

#include <memory>
#include <optional>

#include "engine/scene/local.h"
#include "engine/scene/scene_object.h"

namespace qirn::util {
namespace {

struct Shared {
  Ref<Animator> animator;
};

// The receiver is looked up again at each event. Without one, or with a name other than these
// three, the event is dropped.
void Deliver(const SceneObject& animated, const AnimationEvent& event) {
  const Ref<ui::IAnimationComponent> receiver = animated.GetInParents<ui::IAnimationComponent>();
  if (!receiver) return;
  if (event.name == "PlayAnimation") receiver->PlayAnimation(event.argument);
  if (event.name == "PlayEffectSound") receiver->PlayEffectSound(event.argument);
  if (event.name == "OnAnimationEnd") receiver->OnAnimationEnd();
}

// Takes its arguments by value, because a coroutine keeps its own copies of them while a reference
// could dangle across the wait.
Routine LoadIntoSlot(Ref<Animator> animator, std::string clipName, Action onLoad) {
  // Shared with the load, which may outlast this routine.
  const auto loaded = std::make_shared<std::optional<AnimationClip::Ptr>>();
  AnimationClip::LoadAsync(clipName, Owner::Engine(), [loaded](AnimationClip::Ptr clip) { *loaded = std::move(clip); });
  // The optional tells "not finished" from "finished with a null clip", so a load that found
  // nothing also ends the wait.
  co_await Until([loaded] { return loaded->has_value(); });
  animator->SetSlotClip(**loaded);
  Call(onLoad);
}

}  // namespace

void AnimationUtility::GetAnimatorOverrideController(Animator& animator) {
  animator.MakeOverride();
  ForwardEvents(animator);
}

void AnimationUtility::ForwardEvents(Animator& animator) {
  // Removing the earlier subscription first keeps a second call from delivering each event twice.
  animator.onEvent.Remove(animator);
  animator.onEvent.Add(animator, [&animator](const AnimationEvent& event) { Deliver(animator.Object(), event); });
}

void AnimationUtility::LoadClip(Animator& animator, Component& sender, const std::string& clipName, Action onLoad) {
  sender.StartRoutine(LoadIntoSlot(animator, clipName, std::move(onLoad)));
}

void AnimationUtility::UnloadClip(Animator& animator) { animator.SetSlotClip(nullptr); }

void AnimationUtility::SetSharedAnimator(Ref<Animator> animator) { Local<Shared>().animator = std::move(animator); }

Routine AnimationUtility::LoadClip2(std::string clipName, Action onLoad) {
  // The shared animator is read now, so a later `SetSharedAnimator` does not redirect this load.
  return LoadIntoSlot(Local<Shared>().animator, std::move(clipName), std::move(onLoad));
}

// A clip is freed as soon as no slot holds it, so there is nothing more to sweep.
void AnimationUtility::UnloadClips() {
  if (const Ref<Animator> animator = Local<Shared>().animator) UnloadClip(*animator);
}

}  // namespace qirn::util
