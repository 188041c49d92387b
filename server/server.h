// The local backend: sign-in, the JSON database, remote configuration, the analytics log and the published content over
// HTTP (see api.h), and the time over SNTP on the UDP port of the same number. It serves on threads of its own.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "server/limits.h"

namespace backend {

constexpr int kDefaultPort = 47615;

struct ServerOptions {
  std::filesystem::path dataDir;     // created when missing
  std::filesystem::path contentDir;  // published under /content/
  std::string host = "127.0.0.1";    // an IPv4 address
  int port = 0;                      // 0: any free one
  bool localProviders = false;       // accept unverified provider sign-ins; loopback only
  Limits limits;
  std::function<std::chrono::steady_clock::time_point()> clock;  // for the limits; none: the steady clock
  std::function<double()> calendar;  // seconds since 1970 UTC, for the time service and the log; none: the system's
};

class Server {
 public:
  // Is serving when it returns. Throws std::runtime_error when the address or the data folder cannot be had.
  explicit Server(ServerOptions options);
  ~Server();

  // Cuts every connection and closes the stores.
  void Stop();
  // Serves again after Stop, on the same port.
  void Start();

  int Port() const { return options.port; }
  // "http://HOST:PORT"
  std::string Url() const;

  // Throws std::runtime_error for an address that is malformed or taken, and for a password under 8 characters.
  void AddStaff(std::string_view email, std::string_view password);

 private:
  struct Running;

  ServerOptions options;
  std::unique_ptr<Running> running;
};

}  // namespace backend
