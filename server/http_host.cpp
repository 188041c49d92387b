#include "server/http_host.h"

#include <fmt/core.h>
#include <fmt/ranges.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <poll.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>
#include <optional>

#include "server/refusal.h"

namespace backend {
namespace {

constexpr size_t kMaxConnections = 4096;
constexpr size_t kMaxBodyBytes = 1 << 20;
// An oversized body is read and dropped up to here, so that its sender gets the refusal rather than a cut connection.
constexpr size_t kMaxRequestBytes = 32 << 20;
constexpr time_t kIdleSeconds = 30;
constexpr int kInternalError = 500;
// Longer than any method that is served, so a word that reaches this length unbroken is known to be none of them.
constexpr size_t kLongestMethod = 16;

class ConnectionStream final : public httplib::Stream {
 public:
  explicit ConnectionStream(int descriptor) : descriptor(descriptor) {
    const int on = 1;
    const timeval patience{.tv_sec = kIdleSeconds};
    setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    setsockopt(descriptor, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    setsockopt(descriptor, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
  }

  void BeginRequest() { allowance = kMaxRequestBytes; }

  // The first word of the next request, read ahead and left for the parser; none once the connection has ended.
  std::optional<std::string_view> NextMethod() {
    for (;;) {
      const size_t end = unread.find_first_of(" \r\n");
      if (end != std::string_view::npos || unread.size() >= kLongestMethod) return unread.substr(0, end);
      if (!ReceiveMore()) return std::nullopt;
    }
  }

  // Sends the last answer, then drops what the peer still sends until it closes: closing on unread bytes would reset
  // the connection, and the peer could lose the answer.
  void Finish(std::string_view answer) {
    write(answer.data(), answer.size());
    shutdown(descriptor, SHUT_WR);
    std::array<char, 4096> ignored{};
    while (read(ignored.data(), ignored.size()) > 0) {
    }
  }

  bool is_readable() const override { return true; }
  bool is_writable() const override {
    pollfd hangUp{.fd = descriptor, .events = POLLRDHUP};
    return poll(&hangUp, 1, 0) == 0;
  }

  ssize_t read(char* out, size_t size) override {
    if (unread.empty()) {
      const ssize_t received = recv(descriptor, buffer.data(), buffer.size(), 0);
      if (received <= 0) return received;
      unread = {buffer.data(), static_cast<size_t>(received)};
    }
    const size_t count = unread.copy(out, size);
    if (count > allowance) return -1;
    allowance -= count;
    unread.remove_prefix(count);
    return static_cast<ssize_t>(count);
  }

  ssize_t write(const char* data, size_t size) override { return send(descriptor, data, size, MSG_NOSIGNAL); }
  void get_remote_ip_and_port(std::string& ip, int& port) const override { Describe(getpeername, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { Describe(getsockname, ip, port); }
  socket_t socket() const override { return descriptor; }

 private:
  void Describe(int (*query)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    query(descriptor, reinterpret_cast<sockaddr*>(&address), &size);
    std::array<char, INET_ADDRSTRLEN> text{};
    ip = inet_ntop(AF_INET, &address.sin_addr, text.data(), text.size());
    port = ntohs(address.sin_port);
  }

  // Adds to what is unread, after moving it to the front of the buffer.
  bool ReceiveMore() {
    if (unread.data() != buffer.data()) std::ranges::copy(unread, buffer.begin());
    const ssize_t received = recv(descriptor, buffer.data() + unread.size(), buffer.size() - unread.size(), 0);
    if (received <= 0) return false;
    unread = {buffer.data(), unread.size() + static_cast<size_t>(received)};
    return true;
  }

  int descriptor;
  std::array<char, 16384> buffer;
  std::string_view unread;
  size_t allowance = 0;
};

// Every body is taken as it stands and every answer is sent whole: no forms, compression or ranges.
void Simplify(httplib::Request& request) {
  for (const char* header : {"Content-Type", "Content-Encoding", "Accept-Encoding"}) request.headers.erase(header);
  request.ranges.clear();
  if (!request.has_header("Content-Length") && !request.has_header("Transfer-Encoding"))
    request.set_header("Content-Length", "0");
}

void AnswerWithError(httplib::Response& response, int status, std::string_view reason) {
  response.status = status;
  response.set_content(nlohmann::json{{"error", reason}}.dump(), "application/json");
}

// A word of the characters that a method may have, but not one that is served. Anything else is a malformed request,
// which the parser answers with 400.
bool IsUnservedMethod(std::string_view word) {
  constexpr std::string_view kSymbols = "!#$%&'*+-.^_`|~";
  const auto isTokenCharacter = [&](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || kSymbols.find(c) != std::string_view::npos;
  };
  return !word.empty() && std::ranges::all_of(word, isTokenCharacter) && std::ranges::count(kServedMethods, word) == 0;
}

std::string MethodRefusal() {
  const std::string body = nlohmann::json{{"error", "no such method"}}.dump();
  return fmt::format(
      "HTTP/1.1 405 Method Not Allowed\r\nAllow: {}\r\nContent-Type: application/json\r\nContent-Length: {}\r\n"
      "Connection: close\r\n\r\n{}",
      fmt::join(kServedMethods, ", "), body.size(), body);
}

}  // namespace

class HttpHost::Protocol : httplib::Server {
 public:
  Protocol(const Socket& listener, HttpHost::Handler handler) {
    const auto guarded = [handler = std::move(handler)](const httplib::Request& request, httplib::Response& response) {
      try {
        if (request.body.size() > kMaxBodyBytes) throw Refusal(kPayloadTooLarge, "the body is too large");
        handler(request, response);
      } catch (const Refusal& refusal) {
        AnswerWithError(response, refusal.status, refusal.what());
      } catch (const std::exception& error) {
        fmt::print(stderr, "quorinel-server: a {} request failed: {}\n", request.method, error.what());
        AnswerWithError(response, kInternalError, "internal error");
      }
    };
    const std::string anyPath = R"([\s\S]*)";
    Get(anyPath, guarded).Post(anyPath, guarded).Put(anyPath, guarded).Patch(anyPath, guarded).Delete(anyPath, guarded);
    set_payload_max_length(kMaxBodyBytes);
    set_keep_alive_timeout(kIdleSeconds);
    set_keep_alive_max_count(std::numeric_limits<int>::max());
    svr_sock_ = listener.Descriptor();  // the library streams answers only while it believes itself to be listening
  }

  void Converse(const Socket& socket) {
    ConnectionStream stream(socket.Descriptor());
    try {
      bool closed = false;
      do {
        stream.BeginRequest();
        const std::optional<std::string_view> method = stream.NextMethod();
        if (!method) break;
        // The parser knows too few methods to refuse the others rightly, and knows no body but those it serves.
        if (IsUnservedMethod(*method)) {
          stream.Finish(MethodRefusal());
          break;
        }
      } while (process_request(stream, false, closed, Simplify) && !closed);
    } catch (const std::exception& error) {
      fmt::print(stderr, "quorinel-server: dropped a connection: {}\n", error.what());
    }
    socket.Interrupt();
  }
};

HttpHost::HttpHost(Socket listener, Handler handler, std::function<void()> onStop)
    : listener(std::move(listener)),
      onStop(std::move(onStop)),
      protocol(std::make_unique<Protocol>(this->listener, std::move(handler))),
      acceptor([this](const std::stop_token& stop) { Accept(stop); }) {}

HttpHost::~HttpHost() {
  acceptor.request_stop();
  listener.Interrupt();
  acceptor.join();
  for (const Connection& connection : connections) connection.socket.Interrupt();
  onStop();
  connections.clear();
}

void HttpHost::Accept(const std::stop_token& stop) {
  while (!stop.stop_requested()) {
    Socket socket(accept4(listener.Descriptor(), nullptr, nullptr, SOCK_CLOEXEC));
    const bool outOfDescriptors = socket.Descriptor() < 0 && (errno == EMFILE || errno == ENFILE);
    connections.remove_if([](const Connection& connection) { return connection.finished.load(); });
    if (outOfDescriptors) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (socket.Descriptor() < 0 || connections.size() == kMaxConnections) continue;

    Connection& connection = connections.emplace_back();
    connection.socket = std::move(socket);
    try {
      connection.thread = std::jthread([this, &connection] {
        protocol->Converse(connection.socket);
        connection.finished = true;
      });
    } catch (const std::system_error&) {
      connections.pop_back();  // out of threads: this client is turned away and the others go on
    }
  }
}

}  // namespace backend
