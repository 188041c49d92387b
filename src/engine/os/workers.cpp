/*
 * Runs slow work on up to two background threads and posts its completion to the main queue.
 * RunOnWorker ties `done` to its owner and queues the pair; a worker takes the oldest task, runs
 * it outside the lock and posts `done`. One mutex guards the task queue and the stop flag.
 */
#include "engine/os/workers.h"

#include <deque>
#include <thread>

#include "engine/os/main_queue.h"
#include "engine/scene/local.h"

inline namespace engine {
namespace {

constexpr size_t kWorkerCount = 2;

class WorkerPool {
 public:
  ~WorkerPool() {
    {
      // The lock ends with this block, since a worker needs the mutex to see the flag and finish
      // before the join.
      const std::lock_guard lock(mutex);
      stopping = true;
    }
    wake.notify_all();
    for (std::thread& thread : threads) thread.join();
  }

  void Add(Action work, Action done) {
    const std::lock_guard lock(mutex);
    tasks.push_back({std::move(work), std::move(done), mainQueue->BeginWork()});
    if (threads.size() < kWorkerCount) threads.emplace_back([this] { Serve(); });
    wake.notify_one();
  }

 private:
  struct Task {
    Action work;
    Action done;
    // Lives until the end of the loop pass in Serve, thus past the Post of `done`.
    MainQueue::InFlight inFlight;
  };

  void Serve() {
    for (;;) {
      std::unique_lock lock(mutex);
      wake.wait(lock, [this] { return stopping || !tasks.empty(); });
      // Tasks still queued at shutdown are dropped without being run.
      if (stopping) return;
      Task task = std::move(tasks.front());
      tasks.pop_front();
      lock.unlock();

      Guarded("background work", task.work);
      // `work` goes along, so that whatever it captured is released on the main thread.
      mainQueue->Post([work = std::move(task.work), done = std::move(task.done)] { done(); });
    }
  }

  std::shared_ptr<MainQueue> mainQueue = MainQueue::Current();
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Task> tasks;
  std::vector<std::thread> threads;
  bool stopping = false;
};

}  // namespace

void RunOnWorker(Action work, const Owner& owner, Action done) {
  Local<WorkerPool>().Add(std::move(work), Tie(owner, [done = std::move(done)] { Call(done); }));
}

}  // namespace engine
