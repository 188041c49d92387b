/*
 * Collects actions from other threads to run in batches, and counts the work in flight so that a
 * caller can block until it ends. One mutex guards both.
 */
#include "engine/os/main_queue.h"

#include "engine/scene/local.h"

inline namespace engine {
namespace {

struct QueueHolder {
  std::shared_ptr<MainQueue> queue = std::make_shared<MainQueue>();
};

}  // namespace

std::shared_ptr<MainQueue> MainQueue::Current() { return Local<QueueHolder>().queue; }

void MainQueue::Post(Action action) {
  const std::lock_guard lock(mutex);
  posted.push_back(std::move(action));
}

MainQueue::InFlight MainQueue::BeginWork() {
  const std::lock_guard lock(mutex);
  ++inFlight;
  // Only the deleter matters: it lowers the count when the last copy goes. The weak pointer lets
  // the queue die first.
  return {this, [weak = weak_from_this()](void*) {
            const auto self = weak.lock();
            if (!self) return;
            const std::lock_guard endLock(self->mutex);
            --self->inFlight;
            self->workEnded.notify_all();
          }};
}

void MainQueue::WaitForWork() {
  // Raised before locking, since a handler that lets go of work runs the deleter, which takes this
  // mutex.
  onBeforeWait.Raise();
  std::unique_lock lock(mutex);
  workEnded.wait(lock, [this] { return inFlight == 0; });
}

bool MainQueue::HasWork() {
  const std::lock_guard lock(mutex);
  return inFlight > 0 || !posted.empty();
}

void MainQueue::RunPosted() {
  std::vector<Action> batch;
  {
    const std::lock_guard lock(mutex);
    batch.swap(posted);
  }
  // Runs unlocked, so an action may post another, which waits for the next call.
  for (const Action& action : batch) Guarded("a completion", action);
}

}  // namespace engine
