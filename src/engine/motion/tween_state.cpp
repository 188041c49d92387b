/*
 * Moves tweens along in time and shows the values they have reached. `Step` adds the frame's time
 * to a tween's `elapsed` and passes the sum to `Seek`, which picks the loop and position and has
 * `Show` give an eased fraction to the mover. A sequence is a state with `entries`: its `Show`
 * seeks the tweens inside it, so time flows down from the outermost one. `over` and `nested` make
 * the runner pass a tween by and drop it at the end of the step.
 */
#include "engine/motion/tween_state.h"

#include "engine/os/time.h"

inline namespace engine {
namespace {

// Frame times are rounded floats; without this slack a tween would often end one frame late.
constexpr double kTimeSlack = 1e-5;

}  // namespace

TweenState::TweenState(Owner target, double duration, Begin begin)
    : target(std::move(target)),
      duration(duration > 0 ? duration : 0),
      madeInFrame(Time::Frame()),
      begin(std::move(begin)) {}

double TweenState::TotalSeconds() const { return delay + duration * std::max(loops, 1); }

// An endless tween is cut to one pass, as a sequence needs a finite length. Entries with an equal
// `at` keep the order they were added in. A tween at 1 s with a delay of 0.5 s and two loops of
// 0.25 s stretches the sequence to 2 s.
void TweenState::Add(double at, const std::shared_ptr<TweenState>& tween) {
  tween->nested = true;
  tween->loops = std::max(tween->loops, 1);
  entries.insert(std::ranges::upper_bound(entries, at, {}, &Entry::at), {at, tween});
  duration = std::max(duration, at + tween->TotalSeconds());
}

bool TweenState::Seek(double time) {
  if (!target.Exists()) return true;
  time += kTimeSlack - delay;
  if (time < 0) return false;
  if (!std::exchange(started, true)) {
    Call(onStart);
    // The mover outlives `Rewind`, so a later run goes from the first start value and reads no new
    // one.
    if (begin && !mover) mover = begin(relative);
  }

  const bool endless = loops == Tween::kForever;
  const bool complete = !endless && time >= duration * loops;
  // With a duration of 0.5 and three loops, time 1.2 falls in loop 2 at position 0.2, and 1.5
  // completes.
  const std::int64_t wanted = complete ? loops - 1 : duration > 0 ? static_cast<std::int64_t>(time / duration) : 0;
  const auto isBackwards = [this] { return loopType == LoopType::Yoyo && loop % 2 == 1; };
  if (wanted != loop) {
    // The loop being left is shown to its end first, or a long frame would skip the entries that
    // were still due in it.
    Show(duration, isBackwards());
    loop = wanted;
    if (!isBackwards()) RewindEntries();
  }
  Show(complete ? duration : time - duration * static_cast<double>(loop), isBackwards());
  return complete;
}

void TweenState::Show(double position, bool backwards) {
  if (over) return;
  if (backwards) position = duration - position;
  if (mover) mover(Eased(ease, duration > 0 ? static_cast<float>(position / duration) : backwards ? 0 : 1));

  // By index and by copy: a callback may kill or extend this sequence.
  if (backwards) {
    // Latest first, so that where two entries move the same value, the earlier one has the last
    // word.
    for (size_t i = entries.size(); i-- > 0;) entries[i].tween->Seek(std::max(0.0, position - entries[i].at));
    return;
  }
  for (size_t i = 0; i < entries.size() && !over; ++i) {
    const Entry entry = entries[i];
    if (entry.done || position + kTimeSlack < entry.at || !entry.tween->Seek(position - entry.at)) continue;
    // Marked before the callback runs, and also when the entry's target is gone, so that it is not
    // finished twice in one pass.
    entries[i].done = true;
    if (entry.tween->target.Exists()) Call(entry.tween->onComplete);
  }
}

void TweenState::RewindEntries() {
  for (size_t i = entries.size(); i-- > 0;) {
    entries[i].done = false;
    entries[i].tween->Rewind();
  }
}

void TweenState::Rewind() {
  RewindEntries();
  if (mover && target.Exists()) mover(0);
  elapsed = 0;
  loop = 0;
  started = false;
}

std::shared_ptr<TweenState> TweenRunner::Add(const Owner& target, double duration, TweenState::Begin begin) {
  return tweens.emplace_back(std::make_shared<TweenState>(target, duration, std::move(begin)));
}

void TweenRunner::Step() {
  // By index and by copy: a callback may start further tweens.
  for (size_t i = 0, count = tweens.size(); i < count; ++i) {
    const std::shared_ptr<TweenState> tween = tweens[i];
    if (!tween->target.Exists()) tween->over = true;
    // A tween made in this frame waits, so it does not count time from before it existed.
    if (tween->over || tween->nested || tween->paused || tween->madeInFrame == Time::Frame()) continue;
    tween->elapsed += tween->realTime ? Time::RealDelta() : Time::Delta();
    bool complete = false;
    const bool sound = Guarded("a tween", [&] { complete = tween->Seek(tween->elapsed); });
    if (complete || !sound) End(tween, complete);
  }
  std::erase_if(tweens, [](const auto& tween) { return tween->over || tween->nested; });
}

void TweenRunner::End(const std::shared_ptr<TweenState>& tween, bool complete) {
  // Setting `over` before the callbacks makes a second `End` from inside one of them do nothing.
  if (std::exchange(tween->over, true) || !tween->target.Exists()) return;
  if (complete) Guarded("a tween's completion", [&] { Call(tween->onComplete); });
  Guarded("a tween's end", [&] { Call(tween->onKill); });
}

std::vector<std::shared_ptr<TweenState>> TweenRunner::Of(const Owner& target) const {
  std::vector<std::shared_ptr<TweenState>> found;
  for (const auto& tween : tweens) {
    if (!tween->over && !tween->nested && tween->target == target) found.push_back(tween);
  }
  return found;
}

}  // namespace engine
