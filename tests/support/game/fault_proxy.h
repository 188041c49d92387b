// A stand-in on loopback between a client and the backend that passes each request on, unless the test has chosen to
// make it fail, have it refused, or let it land with its answer lost. Event streams pass through as they come.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/socket.h"

namespace test {

class FaultProxy {
 public:
  enum class Fault {
    None,
    Fail,        // the connection closes before the request reaches the backend
    Refuse,      // the stand-in answers 403 itself; nothing reaches the backend
    LoseAnswer,  // the backend gets the request and answers, but the answer is dropped
    SignedOut,   // the stand-in answers 401, as the backend does to a token that it no longer knows
  };

  struct Request {
    std::string method;
    std::string target;  // the path and query, as sent
    std::string body;
    bool IsWrite() const { return method == "PUT" || method == "PATCH" || method == "DELETE" || method == "POST"; }
    bool IsDatabaseWrite() const { return IsWrite() && target.starts_with("/db/"); }
  };
  // Called for every request, in the order in which they arrive, on the stand-in's own threads.
  using Policy = std::function<Fault(const Request&)>;

  // `backendUrl` as "http://127.0.0.1:PORT".
  explicit FaultProxy(const std::string& backendUrl);
  ~FaultProxy();
  FaultProxy(const FaultProxy&) = delete;
  FaultProxy& operator=(const FaultProxy&) = delete;

  std::string Url() const;
  void SetPolicy(Policy policy);
  // Every database write from now on meets `fault`; Fault::None passes everything again.
  void SetWriteFault(Fault fault);
  // The next `count` database writes that match `part` (in the address) meet `fault`; the rest pass.
  void FaultNextWrites(Fault fault, int count = 1, std::string part = "");
  // The requests seen so far.
  std::vector<Request> Seen() const;

 private:
  void Accept();
  void Serve(int client);
  Fault Decide(const Request& request);

  backend::Socket listener;
  int backendPort = 0;
  mutable std::mutex mutex;
  Policy policy;
  std::vector<Request> seen;
  std::vector<int> open;  // connections still served, so that the destructor can end them
  std::condition_variable allClosed;
  std::atomic<bool> ending = false;
  std::thread acceptor;
};

}  // namespace test
