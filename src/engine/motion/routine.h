// Routines: coroutines that a component steps once per frame.
//
//   Routine Banner::HideLater(float seconds) {
//     co_await Seconds(seconds);
//     co_await SlideOut();  // another routine
//   }
//
// A routine takes its arguments by value and is never a capturing lambda, as both would dangle after its first wait.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

inline namespace engine {

class RoutineRun;

// Stands for a started routine, and reads as none once that has ended, failed or been stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  RoutineHandle(std::nullptr_t) {}
  explicit RoutineHandle(std::weak_ptr<RoutineRun> run) : run(std::move(run)) {}

  explicit operator bool() const;
  // A routine that stops itself runs on to its next wait.
  void Stop() const;

 private:
  std::weak_ptr<RoutineRun> run;
};

// What a routine waits for; made by the functions below.
struct Wait {
  enum class Kind { Frame, EndOfFrame, Seconds, RealSeconds, Condition };
  Kind kind = Kind::Frame;
  double seconds = 0;
  std::function<bool()> condition;
};

inline Wait NextFrame() { return {}; }
inline Wait EndOfFrame() { return {Wait::Kind::EndOfFrame}; }
// Game time. Like `RealSeconds`, it ends on a later frame, however short it is.
inline Wait Seconds(double seconds) { return {Wait::Kind::Seconds, seconds}; }
inline Wait RealSeconds(double seconds) { return {Wait::Kind::RealSeconds, seconds}; }
// Tested at once, then once per frame.
inline Wait Until(std::function<bool()> condition) { return {Wait::Kind::Condition, 0, std::move(condition)}; }

class [[nodiscard]] Routine {
 public:
  struct promise_type;

  Routine(Routine&& other) noexcept : frame(std::exchange(other.frame, nullptr)) {}
  Routine& operator=(Routine&&) = delete;
  ~Routine() {
    if (frame) frame.destroy();
  }

 private:
  friend class RoutineRun;
  using Frame = std::coroutine_handle<promise_type>;
  explicit Routine(Frame frame) : frame(frame) {}

  Frame frame;
};

// The compiler's side of a routine.
struct Routine::promise_type {
  struct WaitAwaiter {
    bool ready;
    bool await_ready() const { return ready; }
    void await_suspend(std::coroutine_handle<>) const {}
    void await_resume() const {}
  };

  struct NestedAwaiter {
    Routine nested;
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<>) const {}
    void await_resume() const {
      if (const std::exception_ptr& error = nested.frame.promise().error) std::rethrow_exception(error);
    }
  };

  Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
  std::suspend_always initial_suspend() const { return {}; }
  std::suspend_always final_suspend() const noexcept { return {}; }
  void return_void() const {}
  void unhandled_exception() { error = std::current_exception(); }

  WaitAwaiter await_transform(Wait wait);
  // Awaiting another routine resumes on the next frame at the earliest, even when that one ends at once. Its error
  // becomes the awaiting routine's.
  NestedAwaiter await_transform(Routine nested);
  WaitAwaiter await_transform(const RoutineHandle& handle);

  RoutineRun* run = nullptr;
  std::exception_ptr error;
};

}  // namespace engine
