// Serves HTTP on a listening socket for as long as it exists. cpp-httplib parses and answers the requests; the
// connections are kept here, each on a thread of its own, because an event stream holds its thread for a whole play
// session, a request must not be able to grow without bound, and stopping must not wait for idle clients.
#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <string_view>
#include <thread>

#include "server/limits.h"
#include "server/socket.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace backend {

// The methods that reach the handler. The host answers any other with 405 and ends the connection, since it cannot tell
// where such a request ends.
inline constexpr std::array<std::string_view, 6> kServedMethods = {"GET", "HEAD", "POST", "PUT", "PATCH", "DELETE"};

class HttpHost {
 public:
  // Called for every request, on its connection's thread. A Refusal that it throws becomes the answer.
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  // `onStop` runs once the connections are cut, to wake handlers that wait for something other than their socket.
  HttpHost(Socket listener, Handler handler, std::function<void()> onStop, const Limits& limits = {});
  ~HttpHost();

 private:
  class Protocol;
  struct Connection {
    Socket socket;
    uint32_t address = 0;           // IPv4, in network order
    std::atomic<bool> idle = true;  // between requests
    bool cut = false;               // the accepting thread's
    std::atomic<bool> finished = false;
    std::jthread thread;
  };

  void Accept(const std::stop_token& stop);

  Socket listener;
  std::function<void()> onStop;
  Limits limits;
  std::unique_ptr<Protocol> protocol;
  std::list<Connection> connections;  // the accepting thread's, until it has ended
  std::jthread acceptor;
};

}  // namespace backend
