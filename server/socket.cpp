/*
 * Opens IPv4 sockets on numeric addresses and wraps each descriptor so that it closes with its
 * owner. ListenTcp and BindUdp share Bind, and TCP then adds the listening step; a failed bind or
 * listen throws std::system_error with the host and port in its message.
 */
#include "server/socket.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <sys/socket.h>
#include <unistd.h>

#include <system_error>

namespace backend {
namespace {

// The error arrives by value, so errno is read before formatting or closing the socket can change
// it.
[[noreturn]] void ThrowCannotListen(int error, const std::string& host, int port) {
  throw std::system_error(error, std::generic_category(), fmt::format("cannot listen on {}:{}", host, port));
}

Socket Bind(int type, const std::string& host, int port) {
  sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
  // inet_pton takes dotted numbers alone, so a host name such as "localhost" ends here too.
  if (inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) ThrowCannotListen(EADDRNOTAVAIL, host, port);
  Socket bound(socket(AF_INET, type | SOCK_CLOEXEC, 0));
  // Lets a restarted server have its port at once. On UDP the same option would let two servers share one.
  const int reuse = type == SOCK_STREAM;
  setsockopt(bound.Descriptor(), SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
  if (bind(bound.Descriptor(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
    ThrowCannotListen(errno, host, port);
  return bound;
}

}  // namespace

Socket::~Socket() {
  if (descriptor >= 0) close(descriptor);
}

Socket Socket::ListenTcp(const std::string& host, int port) {
  Socket listener = Bind(SOCK_STREAM, host, port);
  if (listen(listener.descriptor, SOMAXCONN) != 0) ThrowCannotListen(errno, host, port);
  return listener;
}

Socket Socket::BindUdp(const std::string& host, int port) { return Bind(SOCK_DGRAM, host, port); }

// Asks the system, so a socket bound with port 0 tells the port it was given.
int Socket::Port() const {
  sockaddr_in address{};
  socklen_t size = sizeof address;
  getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &size);
  return ntohs(address.sin_port);
}

void Socket::Interrupt() const { shutdown(descriptor, SHUT_RDWR); }

bool IsLoopback(const std::string& address) {
  in_addr parsed{};
  return inet_pton(AF_INET, address.c_str(), &parsed) == 1 && ntohl(parsed.s_addr) >> 24 == IN_LOOPBACKNET;
}

}  // namespace backend
