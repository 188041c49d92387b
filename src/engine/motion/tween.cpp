/*
 * Builds tweens and sequences and adjusts them through light handles. A factory gives the
 * TweenRunner a function that reads the starting value and returns a mover, which sets the value
 * for a given progress. The handle refers to the TweenState weakly, and its setters go through
 * With, so on a tween that is over or gone they do nothing and still return the handle for
 * chaining. A sequence is itself a tween, with others placed along its duration.
 */
#include "engine/motion/tween.h"

#include "engine/motion/tween_state.h"
#include "engine/os/random.h"
#include "engine/scene/local.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

inline namespace engine {
namespace {

// An empty action stays empty instead of turning into a wrapper that looks callable.
Action Tied(const Owner& owner, Action action) { return action ? Action(Tie(owner, std::move(action))) : nullptr; }

// The getter and setter may hold `target` by reference: a tween never touches a target that is gone.
template <class Get, class Value, class Set>
Tween To(const Owner& target, Get get, Value end, float seconds, Set set) {
  // The starting value is read when this function is called, not when the tween is built, so
  // changes made in between count. With a start of 10 and `end` 5, the tween goes to 5, or to 15
  // if relative.
  return Tween(Local<TweenRunner>().Add(target, seconds, [=](bool relative) -> TweenState::Mover {
    const Value from = get();
    const Value to = relative ? from + end : end;
    // At the end the exact target is set, free of any rounding in the interpolation. `t` can lie
    // outside 0 to 1, as some easings overshoot.
    return [=](float t) { set(t == 1 ? to : Lerp(from, to, t)); };
  }));
}

// Moves through `offsets`, evenly spaced in time, around the value found at the start, and ends on that value.
template <class Get, class Set>
Tween Through(const Owner& target, Get get, std::vector<Vec2> offsets, float seconds, Set set) {
  // A zero offset at either end makes the motion start and finish at the rest value, so n offsets
  // give n + 1 legs.
  offsets.insert(offsets.begin(), Vec2{});
  offsets.emplace_back();
  const auto begin = [=](bool /*relative*/) -> TweenState::Mover {
    return [=, rest = get()](float t) {
      // The clamp matters when SetEase has put in an easing that overshoots, as a negative number
      // must not be converted to size_t. With five points, t = 0.6 gives 2.4: leg 2, four tenths
      // of the way along.
      const float along = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(offsets.size() - 1);
      // At t = 1 the position equals the last index; holding the leg one lower keeps `leg + 1`
      // inside the vector.
      const size_t leg = std::min(static_cast<size_t>(along), offsets.size() - 2);
      set(rest + Lerp(offsets[leg], offsets[leg + 1], Eased(Ease::InOutSine, along - static_cast<float>(leg))));
    };
  };
  // Each leg is eased on its own, so the whole runs linearly to keep the legs equally long.
  return Tween(Local<TweenRunner>().Add(target, seconds, begin)).SetEase(Ease::Linear);
}

int SwingCount(int vibrato, float seconds) {
  constexpr float kMostSwings = 1000;
  const float swings = static_cast<float>(vibrato) * seconds;
  // `vibrato` is the number of legs per second: 10 over 0.5 seconds gives 5 legs, and hence 4
  // offsets between the two rest points. The limit is applied before the conversion, which is
  // undefined for a float too large for int. There is at least one offset.
  return swings > 2 ? static_cast<int>(std::min(swings, kMostSwings)) - 1 : 1;
}

// For four swings the strengths are 1, 0.75, 0.5 and 0.25. Zero is left to the closing rest point
// that Through adds.
float Fading(int swing, int count) { return 1 - static_cast<float>(swing) / static_cast<float>(count); }

}  // namespace

template <class Edit>
Tween Tween::With(Edit edit) const {
  // The lock keeps the state alive while it is edited.
  if (const auto tween = state.lock(); tween && !tween->over) edit(*tween);
  return *this;
}

Tween::operator bool() const {
  const auto tween = state.lock();
  return tween && !tween->over && tween->target.Exists();
}

bool Tween::IsPlaying() const { return *this && !state.lock()->paused; }

Tween Tween::SetEase(Ease ease) const {
  return With([&](TweenState& tween) { tween.ease = ease; });
}

Tween Tween::SetDelay(float seconds) const {
  // Written so that a negative delay, or one that is not a number, becomes 0.
  return With([&](TweenState& tween) { tween.delay = seconds > 0 ? seconds : 0; });
}

Tween Tween::SetLoops(int count, LoopType type) const {
  return With([&](TweenState& tween) {
    // Any negative count means for ever, and 0 plays once, like 1.
    tween.loops = count < 0 ? kForever : std::max(count, 1);
    tween.loopType = type;
  });
}

Tween Tween::SetRelative() const {
  return With([](TweenState& tween) { tween.relative = true; });
}

Tween Tween::SetRealTime() const {
  return With([](TweenState& tween) { tween.realTime = true; });
}

Tween Tween::OnStart(const Owner& owner, Action action) const {
  return With([&](TweenState& tween) { tween.onStart = Tied(owner, std::move(action)); });
}

Tween Tween::OnComplete(const Owner& owner, Action action) const {
  return With([&](TweenState& tween) { tween.onComplete = Tied(owner, std::move(action)); });
}

Tween Tween::OnKill(const Owner& owner, Action action) const {
  return With([&](TweenState& tween) { tween.onKill = Tied(owner, std::move(action)); });
}

Tween Tween::Pause() const {
  return With([](TweenState& tween) { tween.paused = true; });
}

Tween Tween::Play() const {
  return With([](TweenState& tween) { tween.paused = false; });
}

Tween Tween::Restart() const {
  // Rewinding leaves the pause flag to Play. A tween that is over cannot be restarted, as With
  // passes it by.
  return With([](TweenState& tween) { tween.Rewind(); }).Play();
}

void Tween::Kill(bool complete) const {
  const auto tween = state.lock();
  // A tween inside a sequence is not killed on its own.
  if (!tween || tween->over || tween->nested) return;
  // An endless tween has no end to seek to, so it is ended as not completed.
  complete = complete && tween->loops != kForever;
  if (complete) Guarded("a tween", [&] { tween->Seek(tween->TotalSeconds()); });
  Local<TweenRunner>().End(tween, complete);
}

Sequence Sequence::Append(const Tween& tween) const {
  // Remembers where this tween starts, so that a Join after it starts there too: at a duration of
  // 1, Append places its tween at 1, and so does the Join that follows.
  With([](TweenState& sequence) { sequence.lastAppendedAt = sequence.duration; });
  return Join(tween);
}

Sequence Sequence::AppendInterval(float seconds) const {
  With([&](TweenState& sequence) {
    // At a duration of 1, an interval of 0.5 moves the next Append to 1.5, while a Join directly
    // after it starts at 1, together with the interval.
    sequence.lastAppendedAt = sequence.duration;
    sequence.duration += seconds > 0 ? seconds : 0;
  });
  return *this;
}

Sequence Sequence::AppendCallback(Action action) const {
  // A callback is a tween of no length whose completion runs the action, tied to the sequence's
  // own target.
  With([&](TweenState& sequence) { Append(tween::DelayedCall(sequence.target, 0, std::move(action))); });
  return *this;
}

Sequence Sequence::Join(const Tween& tween) const {
  With([&](TweenState& sequence) {
    // A handle whose tween is gone is passed over, and the sequence stays as it is.
    if (const auto added = tween.state.lock()) sequence.Add(sequence.lastAppendedAt, added);
  });
  return *this;
}

Sequence Sequence::Insert(float atSeconds, const Tween& tween) const {
  With([&](TweenState& sequence) {
    if (const auto added = tween.state.lock()) sequence.Add(atSeconds, added);
  });
  return *this;
}

namespace tween {

// Starts with no length and no mover of its own.
Sequence MakeSequence(const Owner& owner) { return Sequence(Local<TweenRunner>().Add(owner, 0, nullptr)); }

Tween DelayedCall(const Owner& owner, float seconds, Action action) {
  // Moves nothing; it only lets time pass until its completion runs the action.
  return Tween(Local<TweenRunner>().Add(owner, seconds, nullptr)).OnComplete(owner, std::move(action));
}

Tween Value(const Owner& owner, float from, float to, float seconds, std::function<void(float)> set) {
  // The start is the fixed `from` rather than a value read from an object, so a relative tween
  // ends at from + to.
  return To(owner, [from] { return from; }, to, seconds, std::move(set));
}

Tween Fade(CanvasGroup& group, float alpha, float seconds) {
  // The parameter is itself a reference, so these captures refer to the group and not to anything
  // that ends with this call. The other factories that take an object rely on the same.
  return To(group, [&] { return group.Alpha(); }, alpha, seconds, [&](float a) { group.SetAlpha(a); });
}

Tween Fade(Graphic& graphic, float alpha, float seconds) {
  return To(graphic, [&] { return graphic.GetColor().a; }, alpha, seconds, [&](float a) { graphic.SetAlpha(a); });
}

Tween Tint(Graphic& graphic, Color color, float seconds) {
  return To(graphic, [&] { return graphic.GetColor(); }, color, seconds, [&](Color c) { graphic.SetColor(c); });
}

Tween Fill(Image& image, float amount, float seconds) {
  return To(image, [&] { return image.FillAmount(); }, amount, seconds, [&](float a) { image.SetFillAmount(a); });
}

Tween Move(SceneObject& object, Vec2 position, float seconds) {
  return To(
      object, [&] { return object.LocalPosition(); }, position, seconds, [&](Vec2 p) { object.SetLocalPosition(p); });
}

Tween MoveX(SceneObject& object, float x, float seconds) {
  // Reads y afresh at every step, so that MoveX and MoveY can run on one object together.
  const auto set = [&](float value) { object.SetLocalPosition({value, object.LocalPosition().y}); };
  return To(object, [&] { return object.LocalPosition().x; }, x, seconds, set);
}

Tween MoveY(SceneObject& object, float y, float seconds) {
  const auto set = [&](float value) { object.SetLocalPosition({object.LocalPosition().x, value}); };
  return To(object, [&] { return object.LocalPosition().y; }, y, seconds, set);
}

Tween MoveAnchored(SceneObject& object, Vec2 position, float seconds) {
  const auto set = [&](Vec2 value) { object.SetAnchoredPosition(value); };
  return To(object, [&] { return object.AnchoredPosition(); }, position, seconds, set);
}

Tween Resize(SceneObject& object, Vec2 sizeDelta, float seconds) {
  return To(object, [&] { return object.SizeDelta(); }, sizeDelta, seconds, [&](Vec2 s) { object.SetSizeDelta(s); });
}

Tween Scale(SceneObject& object, Vec2 scale, float seconds) {
  return To(object, [&] { return object.Scale(); }, scale, seconds, [&](Vec2 s) { object.SetScale(s); });
}

Tween Scale(SceneObject& object, float uniform, float seconds) { return Scale(object, {uniform, uniform}, seconds); }

Tween Rotate(SceneObject& object, float degrees, float seconds) {
  return To(object, [&] { return object.Rotation(); }, degrees, seconds, [&](float d) { object.SetRotation(d); });
}

Tween PunchScale(SceneObject& object, Vec2 punch, float seconds, int vibrato, float elasticity) {
  std::vector<Vec2> swings;
  for (int i = 0, count = SwingCount(vibrato, seconds); i < count; ++i) {
    // Even swings go along `punch`, odd ones against it, scaled by `elasticity`. With punch 0.2,
    // elasticity 0.5 and four swings, the offsets are 0.2, -0.075, 0.1 and -0.025.
    swings.push_back(punch * Fading(i, count) * (i % 2 == 0 ? 1 : -elasticity));
  }
  return Through(
      object, [&] { return object.Scale(); }, std::move(swings), seconds, [&](Vec2 s) { object.SetScale(s); });
}

Tween Shake(SceneObject& object, float strength, float seconds, int vibrato, float randomness) {
  std::vector<Vec2> jolts;
  float degrees = Random::Range(0.0f, 360.0f);
  for (int i = 0, count = SwingCount(vibrato, seconds); i < count; ++i) {
    jolts.push_back(Transform::From({}, degrees, {1, 1})({strength * Fading(i, count), 0}));
    // Each jolt points roughly opposite to the last, off by at most `randomness` degrees. With 0
    // the object shakes along a single line.
    degrees += 180 + Random::Range(-randomness, randomness);
  }
  const auto set = [&](Vec2 value) { object.SetAnchoredPosition(value); };
  return Through(object, [&] { return object.AnchoredPosition(); }, std::move(jolts), seconds, set);
}

void Kill(const Owner& target, bool complete) {
  // Goes through Tween::Kill, so its exceptions for nested and endless tweens hold here too.
  for (const auto& state : Local<TweenRunner>().Of(target)) Tween(state).Kill(complete);
}

bool IsTweening(const Owner& target) { return !Local<TweenRunner>().Of(target).empty(); }

}  // namespace tween
}  // namespace engine
