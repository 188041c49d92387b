// Asks a time server (SNTP, RFC 4330) for the time again and again, on a thread of its own. It gives up when the
// very first query fails.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

struct SntpOptions {
  std::string host;
  int port = 123;
  std::chrono::milliseconds timeout{3000};
  std::chrono::milliseconds interval{10000};
};

class SntpClient {
 public:
  // Called on the main thread after each query, with the seconds since 1970 UTC, or none when it failed.
  using Callback = std::function<void(std::optional<double>)>;

  SntpClient(SntpOptions options, Callback onQueryEnded);
  // Abandons a query or a pause at once. The callback is not called again.
  ~SntpClient();

 private:
  struct Session;
  std::shared_ptr<Session> session;
  std::thread thread;
};
