#include "server/http_host.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <fmt/ranges.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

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
// A longer body is read by its worker, so that slow clients cannot make the event loop hold much memory.
constexpr size_t kMaxBufferedBody = 16 << 10;
// How long a worker waits for a client's next request before handing the connection back to the event loop.
constexpr std::chrono::milliseconds kGrace(2);
// How often the event loop looks for connections past their deadlines.
constexpr int kSweepMilliseconds = 100;

using Clock = std::chrono::steady_clock;

Clock::duration Seconds(double seconds) {
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// Serves one connection on a worker thread, starting from what the event loop has read of it.
class ConnectionStream final : public httplib::Stream {
 public:
  ConnectionStream(int descriptor, const Limits& limits, std::string pending)
      : descriptor(descriptor), limits(limits), pending(std::move(pending)) {
    const timeval patience{.tv_sec = kSendSeconds};
    setsockopt(descriptor, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
  }

  // Starts the next request, which is whole in what has been read, apart from a long or chunked body.
  void BeginRequest() {
    allowance = kMaxRequestBytes;
    deadline = Clock::now() + Seconds(limits.requestSeconds);
  }

  std::string_view Pending() const { return std::string_view(pending).substr(start); }
  std::string TakePending() {
    std::string rest = pending.substr(start);
    pending.clear();
    start = 0;
    return rest;
  }

  // Waits a moment for the next request of a busy client, so that it need not go back to the event loop in between.
  void AwaitMore(std::chrono::milliseconds grace) {
    pollfd input{.fd = descriptor, .events = POLLIN};
    if (poll(&input, 1, static_cast<int>(grace.count())) != 1) return;
    std::array<char, 16384> part;
    const ssize_t received = recv(descriptor, part.data(), part.size(), MSG_DONTWAIT);
    if (received > 0) Append({part.data(), static_cast<size_t>(received)});
  }

  // Sends the last answer, then drops what the peer still sends until it closes, for a little while: closing on unread
  // bytes would reset the connection, and the peer could lose the answer.
  void Finish(std::string_view answer) {
    write(answer.data(), answer.size());
    shutdown(descriptor, SHUT_WR);
    pending.clear();
    start = 0;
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
    size = std::min(size, allowance);
    if (size == 0) return -1;
    ssize_t count = 0;
    if (start < pending.size()) {
      count = static_cast<ssize_t>(Pending().copy(out, size));
      start += count;
      if (start == pending.size()) TakePending();
    } else {
      if (!AwaitInput()) return -1;
      count = recv(descriptor, out, size, 0);
      if (count <= 0) return count;
    }
    allowance -= count;
    return count;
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

  void Append(std::string_view bytes) {
    if (start == pending.size()) TakePending();
    pending.append(bytes);
  }

  // Waits for bytes until the deadline.
  bool AwaitInput() const {
    for (;;) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0) return false;
      pollfd input{.fd = descriptor, .events = POLLIN};
      const int ready = poll(&input, 1, static_cast<int>(std::min<int64_t>(left.count(), 1'000'000)));
      if (ready < 0 && errno == EINTR) continue;
      return ready > 0;
    }
  }

  int descriptor;
  const Limits& limits;
  Clock::time_point deadline;
  std::string pending;  // read ahead, from `start` on
  size_t start = 0;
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

// The head of the request that `pending` starts with, up to and with its blank line; none while it is unfinished.
std::optional<std::string_view> HeadOf(std::string_view pending) {
  for (const std::string_view end : {"\n\r\n", "\n\n"}) {
    const size_t at = pending.find(end);
    if (at != std::string_view::npos) return pending.substr(0, at + end.size());
  }
  return std::nullopt;
}

// Whether a worker can take the request that `pending` starts with without waiting for its client: all of its head,
// and all of its body unless that is chunked or too long to be taken; or enough to refuse it.
bool ReadyToServe(std::string_view pending) {
  const std::string_view method = pending.substr(0, pending.find_first_of(" \r\n"));
  if (method.size() == pending.size() && pending.size() < kLongestMethod) return false;
  if (IsUnservedMethod(method)) return true;
  const std::optional<std::string_view> head = HeadOf(pending);
  if (!head) return pending.size() >= kMaxHeadBytes;
  Framing framing;
  if (head->size() > kMaxHeadBytes || CheckFraming(*head, &framing)) return true;
  return framing.chunked || framing.contentLength > kMaxBufferedBody ||
         pending.size() >= head->size() + framing.contentLength;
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

  // Serves the requests that have come, and those that follow at once. True when the connection is to wait for more
  // in the event loop, with what has been read of it in `pending`; false once it has ended. Leaves the socket open.
  bool Converse(const Socket& socket, std::string& pending, std::atomic<bool>& waiting) {
    ConnectionStream stream(socket.Descriptor(), limits, std::move(pending));
    try {
      for (bool closed = false; !closed;) {
        if (stream.Pending().empty()) {
          waiting = true;
          stream.AwaitMore(kGrace);
          waiting = false;
        }
        if (!ReadyToServe(stream.Pending())) {
          pending = stream.TakePending();
          return true;
        }
        stream.BeginRequest();
        const std::string_view request = stream.Pending();
        // The parser knows too few methods to refuse the others rightly, and knows no body but those it serves.
        if (IsUnservedMethod(request.substr(0, request.find_first_of(" \r\n")))) {
          stream.Finish(MethodRefusal());
          return false;
        }
        const std::optional<std::string_view> head = HeadOf(request);
        if (!head || head->size() > kMaxHeadBytes) {
          stream.Finish(ClosingAnswer(kHeaderFieldsTooLarge, "Request Header Fields Too Large",
                                      "the request line and headers are too long", ""));
          return false;
        }
        if (const std::optional<HeadProblem> problem = CheckFraming(*head)) {
          stream.Finish(FramingRefusal(*problem));
          return false;
        }
        if (!process_request(stream, false, closed, Simplify)) return false;
      }
    } catch (const std::exception& error) {
      fmt::print(stderr, "quorinel-server: dropped a connection: {}\n", error.what());
    }
    return false;
  }

 private:
  const Limits& limits;
};

HttpHost::HttpHost(Socket listener, Handler handler, std::function<void()> onStop, const Limits& limits)
    : listener(std::move(listener)),
      onStop(std::move(onStop)),
      limits(limits),
      protocol(std::make_unique<Protocol>(this->listener, std::move(handler), this->limits)),
      events(epoll_create1(EPOLL_CLOEXEC)),
      wake(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  fcntl(this->listener.Descriptor(), F_SETFL, fcntl(this->listener.Descriptor(), F_GETFL) | O_NONBLOCK);
  for (const Socket* watched : {&this->listener, &wake}) {
    epoll_event interest{.events = EPOLLIN, .data = {.ptr = nullptr}};
    if (watched == &wake) interest.data.ptr = &wake;
    epoll_ctl(events.Descriptor(), EPOLL_CTL_ADD, watched->Descriptor(), &interest);
  }
  loop = std::jthread([this](const std::stop_token& stop) { Run(stop); });
}

HttpHost::~HttpHost() {
  loop.request_stop();
  Wake();
  loop.join();
  for (const Connection& connection : connections) connection.socket.Interrupt();
  onStop();
  connections.clear();
}

void HttpHost::Wake() const {
  const uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = write(wake.Descriptor(), &one, sizeof one);
}

void HttpHost::Run(const std::stop_token& stop) {
  std::array<epoll_event, 256> ready{};
  auto nextSweep = Clock::now();
  while (!stop.stop_requested()) {
    const int count = epoll_wait(events.Descriptor(), ready.data(), static_cast<int>(ready.size()), kSweepMilliseconds);
    for (int i = 0; i < std::max(count, 0); ++i) {
      void* const target = ready[i].data.ptr;
      if (target == nullptr) {
        AcceptAll();
      } else if (target == &wake) {
        uint64_t ignored = 0;
        [[maybe_unused]] const ssize_t drained = read(wake.Descriptor(), &ignored, sizeof ignored);
      } else {
        Receive(*static_cast<Connection*>(target));
      }
    }
    TakeBack();
    if (Clock::now() >= nextSweep) {
      nextSweep = Clock::now() + std::chrono::milliseconds(kSweepMilliseconds);
      const auto now = Clock::now();
      for (auto it = connections.begin(); it != connections.end();) {
        Connection& connection = *it++;
        if (!connection.working && connection.deadline < now) Close(connection);
      }
    }
  }
}

void HttpHost::AcceptAll() {
  for (;;) {
    sockaddr_in peer{};
    socklen_t peerSize = sizeof peer;
    Socket socket(accept4(listener.Descriptor(), reinterpret_cast<sockaddr*>(&peer), &peerSize, SOCK_CLOEXEC));
    if (socket.Descriptor() < 0) {
      // Out of descriptors: the newcomers wait in the backlog a little, rather than spin the loop.
      if (errno == EMFILE || errno == ENFILE) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      return;
    }
    const auto fromThere = perAddress.find(peer.sin_addr.s_addr);
    if (fromThere != perAddress.end() && fromThere->second >= limits.connectionsPerAddress) continue;
    if (connections.size() >= limits.connections) {
      // Full: a connection that waits for its next request makes room, or the newcomer is turned away.
      const auto idle =
          std::ranges::find_if(connections, [](const Connection& c) { return !c.working && c.pending.empty(); });
      const auto waiting =
          std::ranges::find_if(connections, [](const Connection& c) { return c.working && c.waiting && !c.cut; });
      if (idle != connections.end()) {
        Close(*idle);
      } else if (waiting != connections.end()) {
        waiting->cut = true;  // closed when its worker hands it back
        waiting->socket.Interrupt();
      } else {
        continue;
      }
    }
    const int on = 1;
    setsockopt(socket.Descriptor(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    Connection& connection = connections.emplace_back();
    connection.self = std::prev(connections.end());
    connection.socket = std::move(socket);
    connection.address = peer.sin_addr.s_addr;
    ++perAddress[connection.address];
    Park(connection);
  }
}

void HttpHost::Park(Connection& connection) {
  connection.working = false;
  connection.deadline = Clock::now() + Seconds(connection.pending.empty() ? limits.idleSeconds : limits.requestSeconds);
  epoll_event interest{.events = EPOLLIN | EPOLLRDHUP, .data = {.ptr = &connection}};
  epoll_ctl(events.Descriptor(), EPOLL_CTL_ADD, connection.socket.Descriptor(), &interest);
}

void HttpHost::Receive(Connection& connection) {
  std::array<char, 16384> part;
  const ssize_t received = recv(connection.socket.Descriptor(), part.data(), part.size(), MSG_DONTWAIT);
  if (received < 0 && (errno == EAGAIN || errno == EINTR)) return;
  if (received <= 0) return Close(connection);
  // The first byte of a request starts its own deadline.
  if (connection.pending.empty()) connection.deadline = Clock::now() + Seconds(limits.requestSeconds);
  connection.pending.append(part.data(), static_cast<size_t>(received));
  if (!ReadyToServe(connection.pending)) return;

  epoll_ctl(events.Descriptor(), EPOLL_CTL_DEL, connection.socket.Descriptor(), nullptr);
  connection.working = true;
  try {
    // Assigning joins the thread that served the connection before, which has handed it back by now.
    connection.thread = std::jthread([this, &connection] {
      const bool again = protocol->Converse(connection.socket, connection.pending, connection.waiting);
      if (!again) connection.socket.Interrupt();
      const std::scoped_lock lock(returnedMutex);
      returned.emplace_back(&connection, again);
      Wake();
    });
  } catch (const std::system_error&) {
    Close(connection);  // out of threads: this client is turned away and the others go on
  }
}

void HttpHost::TakeBack() {
  std::vector<std::pair<Connection*, bool>> back;
  {
    const std::scoped_lock lock(returnedMutex);
    back.swap(returned);
  }
  for (const auto& [connection, again] : back) {
    if (again && !connection->cut) {
      Park(*connection);
    } else {
      Close(*connection);
    }
  }
}

void HttpHost::Close(Connection& connection) {
  if (!connection.working) epoll_ctl(events.Descriptor(), EPOLL_CTL_DEL, connection.socket.Descriptor(), nullptr);
  if (--perAddress[connection.address] == 0) perAddress.erase(connection.address);
  connections.erase(connection.self);  // joins a thread that has handed the connection back
}

}  // namespace backend
