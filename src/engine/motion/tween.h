// Tweens: values that move by themselves, on game time, eased out unless told otherwise.
//
//   tween::Fade(*group, 0, 0.3f).SetDelay(1).OnComplete(this, [this] { SetActive(false); });
//
// A tween starts from the value that it finds when its delay is over. It goes on while its target is inactive, and is
// dropped when its target is destroyed. It first moves in the frame after the one that made it.
#pragma once

#include <functional>
#include <memory>

#include "engine/graphics/color.h"
#include "engine/graphics/geometry.h"
#include "engine/motion/ease.h"
#include "engine/scene/callback.h"

inline namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class SceneObject;
class TweenState;

enum class LoopType { Restart, Yoyo };

// A weak handle; it reads as none, and its operations do nothing, once the tween has completed or been killed.
class Tween {
 public:
  static constexpr int kForever = -1;

  Tween() = default;
  Tween(std::nullptr_t) {}
  explicit Tween(std::weak_ptr<TweenState> state) : state(std::move(state)) {}

  explicit operator bool() const;
  bool IsPlaying() const;

  Tween SetEase(Ease ease) const;
  Tween SetDelay(float seconds) const;
  Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
  // The given end value is added to the start value.
  Tween SetRelative() const;
  // Ignores the time scale.
  Tween SetRealTime() const;

  // Each of these replaces the earlier callback of its kind. `owner` is what the action's captures belong to.
  Tween OnStart(const Owner& owner, Action action) const;
  Tween OnComplete(const Owner& owner, Action action) const;
  // However it ends, unless its target was destroyed.
  Tween OnKill(const Owner& owner, Action action) const;

  Tween Pause() const;
  Tween Play() const;
  // From the beginning, with its delay.
  Tween Restart() const;
  // With `complete` it first jumps to its end and calls `OnComplete`; an endless tween just stops.
  void Kill(bool complete = false) const;

 private:
  friend class Sequence;

  template <class Edit>
  Tween With(Edit edit) const;

  std::weak_ptr<TweenState> state;
};

// Tweens and calls on one timeline. A tween that is added belongs to the sequence: only killing that stops it.
class Sequence : public Tween {
 public:
  using Tween::Tween;

  // After everything so far.
  Sequence Append(const Tween& tween) const;
  Sequence AppendInterval(float seconds) const;
  Sequence AppendCallback(Action action) const;
  // Together with the last one appended.
  Sequence Join(const Tween& tween) const;
  Sequence Insert(float atSeconds, const Tween& tween) const;
};

namespace tween {

// The sequence and its callbacks are dropped with `owner`, which is also its target for `Kill`.
Sequence MakeSequence(const Owner& owner);
Tween DelayedCall(const Owner& owner, float seconds, Action action);
// Any number: a count, a volume, a scroll position.
Tween Value(const Owner& owner, float from, float to, float seconds, std::function<void(float)> set);

Tween Fade(CanvasGroup& group, float alpha, float seconds);
Tween Fade(Graphic& graphic, float alpha, float seconds);
Tween Tint(Graphic& graphic, Color color, float seconds);
Tween Fill(Image& image, float amount, float seconds);

// These move the local position.
Tween Move(SceneObject& object, Vec2 position, float seconds);
Tween MoveX(SceneObject& object, float x, float seconds);
Tween MoveY(SceneObject& object, float y, float seconds);
Tween MoveAnchored(SceneObject& object, Vec2 position, float seconds);
Tween Resize(SceneObject& object, Vec2 sizeDelta, float seconds);
Tween Scale(SceneObject& object, Vec2 scale, float seconds);
Tween Scale(SceneObject& object, float uniform, float seconds);
Tween Rotate(SceneObject& object, float degrees, float seconds);

// Swings out by `punch` and settles where it began. `vibrato` is swings per second; `elasticity`, 0 to 1, is how far it
// swings to the other side.
Tween PunchScale(SceneObject& object, Vec2 punch, float seconds, int vibrato = 10, float elasticity = 1);
// Jolts by up to `strength` units, `vibrato` times a second, fading out. Each jolt reverses the last, give or take
// `randomness` degrees.
Tween Shake(SceneObject& object, float strength, float seconds, int vibrato = 10, float randomness = 90);

// Ends the tweens of exactly this target: an object and each of its components are different targets.
void Kill(const Owner& target, bool complete = false);
bool IsTweening(const Owner& target);

}  // namespace tween
}  // namespace engine
