// Answers SNTP requests (RFC 4330) with this machine's clock, on a thread of its own, for as long as it exists.
#pragma once

#include <thread>

#include "server/socket.h"

namespace backend {

class TimeServer {
 public:
  explicit TimeServer(Socket udp);
  ~TimeServer();

 private:
  void Serve(const std::stop_token& stop);

  Socket udp;
  std::jthread thread;
};

}  // namespace backend
