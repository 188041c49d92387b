#include "server/http_host.h"

#include <fmt/core.h>
#include <fmt/ranges.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <poll.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <limits>
#include <optional>
#include <unordered_map>

#include "server/refusal.h"
#include "server/request_head.h"

namespace backend {
namespace {

constexpr size_t kMaxBodyBytes = 1 << 20;
// An oversized body is read and dropped up to here, so that its sender gets the refusal rather than a cut connection.
constexpr size_t kMaxRequestBytes = 32 << 20;
constexpr time_t kSendSeconds = 30;
constexpr int kInternalError = 500;
constexpr int kHeaderFieldsTooLarge = 431;
// Longer than any method that is served, so a word that reaches this length unbroken is known to be none of them.
constexpr size_t kLongestMethod = 16;
// What a refused client may still send before the connection is closed on it, and for how long.
constexpr size_t kMaxDrainBytes = 64 << 10;
constexpr std::chrono::seconds kDrainTime(1);

using Clock = std::chrono::steady_clock;

Clock::duration Seconds(double seconds) {
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

class ConnectionStream final : public httplib::Stream {
 public:
  ConnectionStream(int descriptor, const Limits& limits, std::atomic<bool>& idle)
      : descriptor(descriptor), limits(limits), idle(idle) {
    const int on = 1;
    const timeval patience{.tv_sec = kSendSeconds};
    setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    setsockopt(descriptor, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
  }

  // Starts the wait for the next request: the connection's idle time, then the request's own from its first byte.
  void BeginRequest() {
    allowance = kMaxRequestBytes;
    deadline = Clock::now() + Seconds(limits.idleSeconds);
    idle = unread.empty();
    if (!idle) deadline = Clock::now() + Seconds(limits.requestSeconds);
  }

  // The first word of the next request, read ahead and left for the parser; none once the connection has ended.
  std::optional<std::string_view> NextMethod() {
    for (;;) {
      const size_t end = unread.find_first_of(" \r\n");
      if (end != std::string_view::npos || unread.size() >= kLongestMethod) return unread.substr(0, end);
      if (!ReceiveMore()) return std::nullopt;
    }
  }

  // The request line and headers, up to and with the blank line, read ahead and left for the parser. None once the
  // connection has ended, and empty when they are longer than kMaxHeadBytes.
  std::optional<std::string_view> NextHead() {
    for (;;) {
      for (const std::string_view end : {"\n\r\n", "\n\n"}) {
        const size_t at = unread.find(end);
        if (at != std::string_view::npos) return unread.substr(0, at + end.size());
      }
      if (unread.size() >= kMaxHeadBytes) return std::string_view();
      if (!ReceiveMore()) return std::nullopt;
    }
  }

  // Sends the last answer, then drops what the peer still sends until it closes, for a little while: closing on unread
  // bytes would reset the connection, and the peer could lose the answer.
  void Finish(std::string_view answer) {
    write(answer.data(), answer.size());
    shutdown(descriptor, SHUT_WR);
    unread = {};
    allowance = kMaxDrainBytes;
    deadline = Clock::now() + kDrainTime;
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
      if (!AwaitInput()) return -1;
      const ssize_t received = recv(descriptor, buffer.data(), buffer.size(), 0);
      if (received <= 0) return received;
      unread = {buffer.data(), static_cast<size_t>(received)};
    }
    const size_t count = unread.copy(out, std::min(size, allowance));
    if (count == 0) return -1;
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

  // Waits for bytes until the deadline. The first of a request starts the request's own deadline.
  bool AwaitInput() {
    for (;;) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0) return false;
      pollfd input{.fd = descriptor, .events = POLLIN};
      const int ready = poll(&input, 1, static_cast<int>(std::min<int64_t>(left.count(), 1'000'000)));
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) return false;
      if (idle.exchange(false)) deadline = Clock::now() + Seconds(limits.requestSeconds);
      return true;
    }
  }

  // Adds to what is unread, after moving it to the front of the buffer.
  bool ReceiveMore() {
    if (unread.data() != buffer.data()) std::ranges::copy(unread, buffer.begin());
    if (!AwaitInput()) return false;
    const ssize_t received = recv(descriptor, buffer.data() + unread.size(), buffer.size() - unread.size(), 0);
    if (received <= 0) return false;
    unread = {buffer.data(), unread.size() + static_cast<size_t>(received)};
    return true;
  }

  int descriptor;
  const Limits& limits;
  std::atomic<bool>& idle;
  Clock::time_point deadline;
  std::array<char, kMaxHeadBytes> buffer;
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

// An answer after which the connection is closed. `extraHeaders` end in CRLF each.
std::string ClosingAnswer(int status, std::string_view title, std::string_view reason, std::string_view extraHeaders) {
  const std::string body = nlohmann::json{{"error", reason}}.dump();
  return fmt::format(
      "HTTP/1.1 {} {}\r\n{}Content-Type: application/json\r\nContent-Length: {}\r\nConnection: close\r\n\r\n{}", status,
      title, extraHeaders, body.size(), body);
}

std::string MethodRefusal() {
  return ClosingAnswer(kMethodNotAllowed, "Method Not Allowed", "no such method",
                       fmt::format("Allow: {}\r\n", fmt::join(kServedMethods, ", ")));
}

std::string FramingRefusal(const HeadProblem& problem) {
  return ClosingAnswer(problem.status, problem.status == kBadRequest ? "Bad Request" : "Not Implemented",
                       problem.reason, "");
}

}  // namespace

class HttpHost::Protocol : httplib::Server {
 public:
  Protocol(const Socket& listener, HttpHost::Handler handler, const Limits& limits) : limits(limits) {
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
    set_keep_alive_timeout(static_cast<time_t>(limits.idleSeconds));
    set_keep_alive_max_count(std::numeric_limits<int>::max());
    svr_sock_ = listener.Descriptor();  // the library streams answers only while it believes itself to be listening
  }

  // Serves requests until the connection ends; leaves the socket open.
  void Converse(const Socket& socket, std::atomic<bool>& idle) {
    ConnectionStream stream(socket.Descriptor(), limits, idle);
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
        const std::optional<std::string_view> head = stream.NextHead();
        if (!head) break;
        if (head->empty()) {
          stream.Finish(ClosingAnswer(kHeaderFieldsTooLarge, "Request Header Fields Too Large",
                                      "the request line and headers are too long", ""));
          break;
        }
        if (const std::optional<HeadProblem> problem = CheckFraming(*head)) {
          stream.Finish(FramingRefusal(*problem));
          break;
        }
      } while (process_request(stream, false, closed, Simplify) && !closed);
    } catch (const std::exception& error) {
      fmt::print(stderr, "quorinel-server: dropped a connection: {}\n", error.what());
    }
  }

 private:
  const Limits& limits;
};

HttpHost::HttpHost(Socket listener, Handler handler, std::function<void()> onStop, const Limits& limits)
    : listener(std::move(listener)),
      onStop(std::move(onStop)),
      limits(limits),
      protocol(std::make_unique<Protocol>(this->listener, std::move(handler), this->limits)),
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
  std::unordered_map<uint32_t, size_t> perAddress;
  while (!stop.stop_requested()) {
    sockaddr_in peer{};
    socklen_t peerSize = sizeof peer;
    Socket socket(accept4(listener.Descriptor(), reinterpret_cast<sockaddr*>(&peer), &peerSize, SOCK_CLOEXEC));
    const bool outOfDescriptors = socket.Descriptor() < 0 && (errno == EMFILE || errno == ENFILE);
    connections.remove_if([&](const Connection& connection) {
      const bool finished = connection.finished;
      if (finished && --perAddress[connection.address] == 0) perAddress.erase(connection.address);
      return finished;
    });
    if (outOfDescriptors) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (socket.Descriptor() < 0 || perAddress[peer.sin_addr.s_addr] >= limits.connectionsPerAddress) continue;
    if (connections.size() >= limits.connections) {
      // Full: a connection that waits for its next request makes room, or the newcomer is turned away.
      const auto waiting = std::ranges::find_if(connections, [](const Connection& c) { return c.idle && !c.cut; });
      if (waiting == connections.end()) continue;
      waiting->cut = true;
      waiting->socket.Interrupt();
    }

    Connection& connection = connections.emplace_back();
    connection.socket = std::move(socket);
    connection.address = peer.sin_addr.s_addr;
    ++perAddress[connection.address];
    try {
      connection.thread = std::jthread([this, &connection] {
        protocol->Converse(connection.socket, connection.idle);
        // Before the peer can see the end, so that a connection it makes next finds this one's place free.
        connection.finished = true;
        connection.socket.Interrupt();
      });
    } catch (const std::system_error&) {
      --perAddress[connection.address];
      connections.pop_back();  // out of threads: this client is turned away and the others go on
    }
  }
}

}  // namespace backend
