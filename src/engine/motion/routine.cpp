/*
 * Runs coroutines that wait for time, frames, conditions or one another. A RoutineRun stacks the
 * frames of routines that await each other and resumes the top one; each co_await passes through
 * await_transform, which sets a wait or pushes a nested routine before the coroutine suspends.
 * That relies on the promise's `run`, which Push sets before the first resume. The scheduler owns
 * the runs, while handles refer to them weakly.
 */
#include "engine/motion/routine.h"

#include <optional>

#include "engine/motion/routine_scheduler.h"
#include "engine/os/log.h"
#include "engine/os/time.h"

inline namespace engine {
namespace {

// Frame times are rounded floats; without this slack, sixty frames would fall just short of a second.
constexpr double kTimeSlack = 1e-5;

}  // namespace

// One started routine, with the routines that it is awaiting stacked on top of it.
class RoutineRun {
 public:
  // A routine is created suspended, so pushing it runs none of its code; the first Step does.
  explicit RoutineRun(Routine started) : routine(std::move(started)) { Push(*routine); }

  bool IsOver() const { return over; }

  void Push(const Routine& nested) {
    nested.frame.promise().run = this;
    // The stack holds bare handles and owns nothing: a nested frame belongs to the awaiter inside
    // the frame that awaits it.
    stack.push_back({nested.frame, Time::Frame()});
    wait.reset();
  }

  void SetWait(Wait value) {
    wait = std::move(value);
    waitFrame = Time::Frame();
    // From here on `seconds` is a deadline on the matching clock, no longer a duration.
    if (wait->kind == Wait::Kind::Seconds) wait->seconds += Time::Now();
    if (wait->kind == Wait::Kind::RealSeconds) wait->seconds += Time::RealNow();
  }

  void Stop() {
    over = true;
    // A routine that stops itself is still executing in the frame that would be destroyed below,
    // so Step finishes the job once it has suspended.
    if (stepping) return;
    wait.reset();
    stack.clear();
    // Destroying the outermost frame also destroys the nested ones that it owns. The stack goes
    // first, as its handles would dangle.
    routine.reset();
  }

  void Step(bool endOfFrame) {
    if (over) return;
    stepping = true;
    const bool sound = Guarded("a routine", [&] {
      if (IsDue(endOfFrame)) RunToNextWait();
    });
    stepping = false;
    if (over || !sound) Stop();
  }

 private:
  struct Level {
    Routine::Frame frame;
    std::int64_t startFrame;
  };

  bool IsDue(bool endOfFrame) const {
    // No wait is set only before the first step.
    if (!wait) return true;
    // Comes before the frame check, so a wait for the end of the frame can end in the frame in
    // which it began.
    if (endOfFrame) return wait->kind == Wait::Kind::EndOfFrame;
    if (waitFrame == Time::Frame()) return false;
    switch (wait->kind) {
      case Wait::Kind::Frame:
        return true;
      case Wait::Kind::EndOfFrame:
        return false;
      // Written so that a duration that is not a number ends the wait instead of lasting for ever.
      case Wait::Kind::Seconds:
        return !(Time::Now() + kTimeSlack < wait->seconds);
      case Wait::Kind::RealSeconds:
        return !(Time::RealNow() + kTimeSlack < wait->seconds);
      case Wait::Kind::Condition:
        return wait->condition();
    }
    return true;
  }

  void RunToNextWait() {
    wait.reset();
    while (!wait && !over) {
      // A copy, because resuming may push a nested routine and so reallocate the stack.
      const Level top = stack.back();
      top.frame.resume();
      if (!top.frame.done()) continue;
      stack.pop_back();
      if (stack.empty()) {
        over = true;
        // Only the outermost error leaves through here. A nested one is rethrown inside the
        // awaiting routine by await_resume.
        if (top.frame.promise().error) std::rethrow_exception(top.frame.promise().error);
      } else if (top.startFrame == Time::Frame()) {
        // Without this wait, a routine that keeps awaiting one that ends at once would never leave
        // this loop. When the nested routine took longer than a frame, the awaiting one goes on
        // immediately.
        SetWait(NextFrame());
      }
    }
  }

  std::optional<Routine> routine;
  std::vector<Level> stack;
  std::optional<Wait> wait;
  std::int64_t waitFrame = 0;
  bool stepping = false;
  bool over = false;
};

RoutineHandle::operator bool() const {
  const auto started = run.lock();
  return started && !started->IsOver();
}

void RoutineHandle::Stop() const {
  if (const auto started = run.lock()) started->Stop();
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(Wait wait) {
  // A condition that already holds lets the routine go on without suspending. A stopped run has to
  // suspend all the same, since that is where it ends.
  if (wait.kind == Wait::Kind::Condition && !run->IsOver() && wait.condition()) return {.ready = true};
  run->SetWait(std::move(wait));
  return {.ready = false};
}

Routine::promise_type::NestedAwaiter Routine::promise_type::await_transform(Routine nested) {
  // The handle pushed here stays valid after the move below, which passes on ownership and leaves
  // the frame where it is.
  run->Push(nested);
  return {std::move(nested)};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(const RoutineHandle& handle) {
  run->SetWait(Until([handle] { return !handle; }));
  return {.ready = false};
}

RoutineHandle RoutineScheduler::Start(Routine routine, const std::function<void(const RoutineHandle&)>& track) {
  const auto run = std::make_shared<RoutineRun>(std::move(routine));
  runs.push_back(run);
  RoutineHandle handle(run);
  track(handle);
  run->Step(false);
  return handle;
}

void RoutineScheduler::Resume(bool endOfFrame) {
  // By index: a routine may start others, which have had their step already.
  for (size_t i = 0, count = runs.size(); i < count; ++i) runs[i]->Step(endOfFrame);
  // Removal waits until the loop is over, so that the indices hold while routines are stepped.
  std::erase_if(runs, [](const auto& run) { return run->IsOver(); });
}

}  // namespace engine
