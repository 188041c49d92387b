/*
 * Plays one clip at a time by advancing a ClipPlayback on each step and raising the events that it
 * passes. Play ends the previous run through Rebind before starting the next, so two runs never
 * hold changes to the object at once. Event handlers may call back into the animator; they end a
 * run by replacing or clearing `playback`, which RaiseEventsUpTo notices by comparing pointers.
 */
#include "engine/motion/animator.h"

#include <stdexcept>

#include "engine/motion/clip_playback.h"
#include "engine/os/time.h"
#include "engine/scene/scene_object.h"

inline namespace engine {

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::AddState(std::string name, AnimationClip::Ptr clip, std::string trigger) {
  states.push_back({std::move(name), std::move(clip), std::move(trigger)});
}

const Animator::State* Animator::FindState(std::string_view name) const {
  const auto found = std::ranges::find(states, name, &State::name);
  return found == states.end() ? nullptr : &*found;
}

float Animator::ClipLength(size_t index) const { return index < states.size() ? ClipLength(states[index].name) : 0; }

float Animator::ClipLength(std::string_view state) const {
  const State* found = FindState(state);
  return found && found->clip ? found->clip->length : 0;
}

void Animator::Play(std::string_view state) {
  const State* found = FindState(state);
  if (!found) return LogError("The animator of {} has no state \"{}\"", Object().Path(), state);
  // Must precede the new playback, which records the object's present values as the ones to
  // restore later.
  Rebind();
  currentState = found->name;
  if (!found->clip) return;
  playback = std::make_shared<ClipPlayback>(Object(), found->clip);
  playback->Show(0);
}

void Animator::SetTrigger(std::string_view trigger) {
  const auto found = std::ranges::find(states, trigger, &State::trigger);
  if (found == states.end()) return LogError("The animator of {} has no trigger \"{}\"", Object().Path(), trigger);
  Play(found->name);
}

bool Animator::IsPlaying() const { return playback && !playback->ended; }

void Animator::Rebind() {
  currentState.clear();
  // `playback` is emptied before Undo runs, so a Rebind called in the meantime finds nothing to
  // undo a second time.
  if (const auto last = std::exchange(playback, nullptr)) last->Undo();
}

void Animator::MakeOverride() {
  if (!HasOverride()) AddState(std::string(kSlot), nullptr, std::string(kSlotTrigger));
}

bool Animator::HasOverride() const { return FindState(kSlot) != nullptr; }

void Animator::SetSlotClip(AnimationClip::Ptr clip) {
  const auto slot = std::ranges::find(states, kSlot, &State::name);
  if (slot == states.end()) throw std::logic_error(fmt::format("the animator of {} has no slot", Object().Path()));
  slot->clip = std::move(clip);
  // The running playback shares ownership of the old clip, so it can still undo itself after the
  // swap. The new clip waits for the next Play.
  if (currentState == kSlot) Rebind();
}

AnimationClip::Ptr Animator::SlotClip() const { return HasOverride() ? FindState(kSlot)->clip : nullptr; }

void Animator::OnAnimate() {
  if (!IsPlaying()) return;
  // Keeps the playback and its clip alive when a handler drops the member during this step.
  const std::shared_ptr<ClipPlayback> current = playback;
  const AnimationClip& clip = *current->clip;
  current->time += Time::Delta();
  // With length 1.2, going from 1.1 to 1.4 raises the events up to 1.2, wraps the time to 0.2 and
  // then raises those up to 0.2. A step longer than several rounds still raises the remaining
  // events of only one round here.
  if (clip.loop && current->time >= clip.length) {
    if (!RaiseEventsUpTo(clip.length)) return;
    current->time = std::fmod(current->time, clip.length);
    current->nextEvent = 0;
  }
  // Set before the events are raised, so a handler of the last event already sees IsPlaying as
  // false.
  current->ended = current->time >= clip.length;
  current->Show(std::min(current->time, clip.length));
  RaiseEventsUpTo(current->time);
}

bool Animator::RaiseEventsUpTo(float time) {
  const std::shared_ptr<ClipPlayback> current = playback;
  const auto& events = current->clip->events;
  while (current == playback && current->nextEvent < events.size() && events[current->nextEvent].time <= time) {
    // The index advances before the handlers run, so the same event is not raised again if one of
    // them leads back here.
    onEvent.Raise(events[current->nextEvent++]);
  }
  return current == playback;
}

}  // namespace engine
