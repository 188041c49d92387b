/*
 * Ties the HTTP service and the time service to one port number and one lifetime. Start opens both
 * sockets and builds a Running, which owns everything that serves; Stop destroys it, and a null
 * `running` means stopped.
 */
#include "server/server.h"

#include <fmt/core.h>

#include <system_error>

#include "server/api.h"
#include "server/http_host.h"
#include "server/time_server.h"

namespace backend {
namespace {

struct Sockets {
  Socket tcp;
  Socket udp;
};

Sockets Open(const std::string& host, int port) {
  // A number that is free for TCP may be taken for UDP; when any will do, another is drawn.
  for (int triesLeft = port == 0 ? 20 : 1;;) {
    Socket tcp = Socket::ListenTcp(host, port);
    try {
      Socket udp = Socket::BindUdp(host, tcp.Port());
      return {std::move(tcp), std::move(udp)};
    } catch (const std::system_error&) {
      // A fixed port gets one try. The TCP socket closes at the end of each round, before the next
      // is opened.
      if (--triesLeft == 0) throw;
    }
  }
}

}  // namespace

struct Server::Running {
  Running(const ServerOptions& options, Sockets sockets)
      : api(options),
        time(std::move(sockets.udp), options.calendar),
        http(
            std::move(sockets.tcp), std::bind_front(&Api::Handle, &api), [this] { api.EndStreams(); }, options.limits,
            &Api::IsQuick) {}

  // The order matters: members are destroyed from the last to the first, so `http`, which calls
  // into `api`, goes before it.
  Api api;
  TimeServer time;
  HttpHost http;
};

Server::Server(ServerOptions options) : options(std::move(options)) {
  if (this->options.localProviders && !IsLoopback(this->options.host))
    throw std::runtime_error("local providers check no identity, so they are allowed on a loopback address only");
  Start();
}

Server::~Server() = default;

void Server::Stop() { running.reset(); }

void Server::Start() {
  if (running) return;
  Sockets sockets = Open(options.host, options.port);
  // Keeps the number that was drawn for port 0, so that Url() is right and a later Start uses it
  // again.
  options.port = sockets.tcp.Port();
  running = std::make_unique<Running>(options, std::move(sockets));
}

std::string Server::Url() const { return fmt::format("http://{}:{}", options.host, options.port); }

void Server::AddStaff(std::string_view email, std::string_view password) {
  Accounts(options.dataDir).AddStaff(email, password);
}

}  // namespace backend
