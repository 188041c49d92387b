// The thread that moves the bytes of every HTTP request. For the engine's own use.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/net/http.h"
#include "engine/os/main_queue.h"

inline namespace engine {

// What the two threads share of one request. It holds no callback, so either may be the last to let go of it.
struct HttpTransfer {
  // What the main thread has not taken yet.
  struct News {
    std::string chunks;
    std::uint64_t received = 0;  // 0: no progress since the last news
    std::uint64_t total = 0;
    std::unique_ptr<HttpResponse> response;
    bool announced = false;
  };

  HttpRequest request;  // constant once sent
  bool isStream = false;
  std::atomic<bool> abandoned = false;

  std::mutex mutex;  // for the fields below
  News news;
  MainQueue::InFlight inFlight;
};

class HttpThread {
 public:
  using Transfer = std::shared_ptr<HttpTransfer>;
  // Called on this thread when a transfer that had no news has some.
  using Announce = std::function<void(const Transfer&)>;

  explicit HttpThread(Announce announce);
  // Drops every transfer, after a short wait for those that asked to finish.
  ~HttpThread();

  void Add(Transfer transfer);
  // Makes the thread look for abandoned transfers.
  void Wake();

 private:
  void Run();

  Announce announce;
  void* multi = nullptr;
  std::mutex mutex;
  std::vector<Transfer> added;
  bool stopping = false;
  std::thread thread;
};

}  // namespace engine
