// An IPv4 socket that is closed when the object goes.
#pragma once

#include <string>
#include <utility>

namespace backend {

class Socket {
 public:
  explicit Socket(int descriptor = -1) : descriptor(descriptor) {}
  Socket(Socket&& other) noexcept : descriptor(std::exchange(other.descriptor, -1)) {}
  Socket& operator=(Socket&& other) noexcept {
    std::swap(descriptor, other.descriptor);
    return *this;
  }
  ~Socket();

  // Both throw std::system_error when the address cannot be had. Port 0 is any free one.
  static Socket ListenTcp(const std::string& host, int port);
  static Socket BindUdp(const std::string& host, int port);

  int Descriptor() const { return descriptor; }
  // Hands the descriptor over: it is no longer closed here.
  int Release() { return std::exchange(descriptor, -1); }
  int Port() const;
  // Wakes every thread that waits on the socket and makes its further calls fail.
  void Interrupt() const;

 private:
  int descriptor;
};

bool IsLoopback(const std::string& address);

}  // namespace backend
