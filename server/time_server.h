// Answers SNTP requests (RFC 4330) with the given calendar, on a thread of its own, for as long as it exists.
#pragma once

#include <functional>
#include <thread>

#include "server/socket.h"

namespace backend {

// Seconds since 1970 UTC, by this machine's clock.
double SystemCalendar();

class TimeServer {
 public:
  // `calendar` gives seconds since 1970 UTC, and is called on the server's thread; none: SystemCalendar.
  TimeServer(Socket udp, std::function<double()> calendar);
  ~TimeServer();

 private:
  void Serve(const std::stop_token& stop);

  Socket udp;
  std::function<double()> calendar;
  std::jthread thread;
};

}  // namespace backend
