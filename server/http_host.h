// Serves HTTP on a listening socket for as long as it exists. One event loop holds every connection while it waits for
// a whole request, so that a slow or idle client costs a little memory and no thread; a request that has come is
// served on a thread of its own, since an event stream holds its thread for a whole play session. cpp-httplib parses
// and answers the requests. Stopping does not wait for idle clients.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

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
  using Clock = std::chrono::steady_clock;
  // In the event loop while it waits for a whole request, with no thread; on a worker thread of its own while served.
  struct Connection {
    std::list<Connection>::iterator self;
    Socket socket;
    uint32_t address = 0;  // IPv4, in network order
    std::string pending;   // read, not yet served
    Clock::time_point deadline;
    bool working = false;
    std::atomic<bool> waiting = false;  // for the next request, on its worker
    bool cut = false;
    std::jthread thread;
  };

  void Run(const std::stop_token& stop);
  void Wake() const;
  void AcceptAll();
  void Park(Connection& connection);
  void Receive(Connection& connection);
  void TakeBack();
  void Close(Connection& connection);

  Socket listener;
  std::function<void()> onStop;
  Limits limits;
  std::unique_ptr<Protocol> protocol;
  Socket events, wake;
  // The event loop's, until it has ended.
  std::list<Connection> connections;
  std::unordered_map<uint32_t, size_t> perAddress;
  // Connections that workers have handed back: to wait for more (true), or to close.
  std::mutex returnedMutex;
  std::vector<std::pair<Connection*, bool>> returned;
  std::jthread loop;
};

}  // namespace backend
