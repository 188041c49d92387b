// Plays clips on its object and that object's children, on game time. Each named state holds one clip; a clip that does
// not loop stays on its last frame. Deactivating the object stops the animator and undoes what it changed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/sprite.h"
#include "engine/motion/animation_clip.h"
#include "engine/scene/component.h"

inline namespace engine {

class ClipPlayback;

class Animator : public Component {
 public:
  // The state whose clip can be swapped, and the trigger that starts it.
  static constexpr std::string_view kSlot = "AnimationClip";
  static constexpr std::string_view kSlotTrigger = "PlayAnimation";

  Animator();
  ~Animator() override;

  // `clip` may be none; `trigger`, if given, starts the state.
  void AddState(std::string name, AnimationClip::Ptr clip, std::string trigger = {});
  // In seconds, by the order in which the states were added; 0 without a clip.
  float ClipLength(size_t index) const;
  float ClipLength(std::string_view state) const;

  // Shows the first frame at once, and raises events from the next step on. An animator on an inactive object waits
  // for its activation. An unknown state or trigger is logged.
  void Play(std::string_view state);
  void SetTrigger(std::string_view trigger);
  // Empty when there is none.
  const std::string& CurrentState() const { return currentState; }
  bool IsPlaying() const;
  // Leaves the current state, removes its layers and puts back what it changed.
  void Rebind();

  // Gives this animator a slot of its own, empty at first: the state `kSlot`. Asking again changes nothing.
  void MakeOverride();
  bool HasOverride() const;
  // None empties the slot; a slot that is playing stops. Without `MakeOverride` this is an error.
  void SetSlotClip(AnimationClip::Ptr clip);
  AnimationClip::Ptr SlotClip() const;

  // A handler may play another state, empty the slot or deactivate the object.
  Event<const AnimationEvent&> onEvent;

 protected:
  void OnAnimate() override;
  void OnDisable() override { Rebind(); }

 private:
  struct State {
    std::string name;
    AnimationClip::Ptr clip;
    std::string trigger;
  };

  const State* FindState(std::string_view name) const;
  // False when a handler has ended this playback.
  bool RaiseEventsUpTo(float time);

  std::vector<State> states;
  std::string currentState;
  std::shared_ptr<ClipPlayback> playback;
};

}  // namespace engine
