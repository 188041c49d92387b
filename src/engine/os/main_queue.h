// The way back from other threads. What is posted runs on the main thread at the start of the next frame, in order.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/scene/callback.h"

inline namespace engine {

class MainQueue : public std::enable_shared_from_this<MainQueue> {
 public:
  // Marks a request or a load as in flight for as long as a copy of it exists. A manual clock waits for those, so post
  // the result before letting go.
  using InFlight = std::shared_ptr<void>;

  // Main thread only. A thread keeps the pointer, and may go on posting after the engine has gone.
  static std::shared_ptr<MainQueue> Current();

  void Post(Action action);
  InFlight BeginWork();

  // Waits until nothing is in flight.
  void WaitForWork();
  bool HasWork();
  void RunPosted();

  // The moment to let go of work that nobody wants any more.
  Event<> onBeforeWait;

 private:
  std::mutex mutex;
  std::condition_variable workEnded;
  std::vector<Action> posted;
  int inFlight = 0;
};

}  // namespace engine
