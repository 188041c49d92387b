#include "server/http_host.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <fmt/core.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "server/refusal.h"
#include "server/request_head.h"

namespace backend {
namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;

constexpr int kInternalError = 500;
constexpr int kHeaderFieldsTooLarge = 431;
constexpr int kServiceUnavailable = 503;
// Each slice of an answer must drain within the send deadline, or the connection is closed: a reader that does not
// read holds one slice and its socket, and no longer.
constexpr size_t kSliceBytes = 64 << 10;
// What a refused client may still send before the connection is closed on it, and for how long: closing on unread
// bytes would reset the connection, and the peer could lose the answer.
constexpr size_t kMaxDrainBytes = 64 << 10;
constexpr std::chrono::seconds kDrainTime(1);
// What is dropped of a body that is refused for its size, within the request's deadline.
constexpr size_t kMaxDroppedBodyBytes = 32 << 20;
// When stopping, the requests that have been read have this long to be answered.
constexpr std::chrono::seconds kStopTime(5);
constexpr size_t kReadBytes = 16 << 10;
// What may be read ahead of the parser: a head, or a chunk's size line that has not ended yet.
constexpr size_t kMaxInputBytes = kMaxHeadBytes + kReadBytes;
// A connection holds its socket, and a file while it sends one; the stores, the logs and the listeners hold the rest.
constexpr size_t kDescriptorsPerConnection = 2;
constexpr size_t kReservedDescriptors = 64;

Clock::duration Seconds(double seconds) {
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

bool IsTokenCharacter(char c) {
  constexpr std::string_view kSymbols = "!#$%&'*+-.^_`|~";
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || kSymbols.find(c) != std::string_view::npos;
}

// A word of the characters that a method may have, but not one that is served. Anything else is a malformed request.
bool IsUnservedMethod(std::string_view word) {
  return !word.empty() && std::ranges::all_of(word, IsTokenCharacter) && std::ranges::count(kServedMethods, word) == 0;
}

// The head that `input` starts with, up to and with its blank line; none while it is unfinished.
std::optional<std::string_view> HeadOf(std::string_view input) {
  for (const std::string_view end : {"\n\r\n", "\n\n"}) {
    const size_t at = input.find(end);
    if (at != std::string_view::npos) return input.substr(0, at + end.size());
  }
  return std::nullopt;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// For a socket that is on its way out, or an option that is a wish: what fails there changes nothing.
void Unchecked(beast::error_code /*error*/) {}

std::string_view View(beast::string_view text) { return {text.data(), text.size()}; }

std::string ErrorBody(std::string_view reason) { return nlohmann::json{{"error", reason}}.dump(); }

size_t ConnectionsThatFit(size_t wanted) {
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur == RLIM_INFINITY) return wanted;
  const size_t descriptors = files.rlim_cur;
  const size_t fit =
      descriptors > kReservedDescriptors ? (descriptors - kReservedDescriptors) / kDescriptorsPerConnection : 1;
  return std::clamp<size_t>(fit, 1, wanted);
}

}  // namespace

class HostConnection;

// What the host's threads share: the listener, the open connections and what they count.
class HostCore {
 public:
  HostCore(Socket listener, HttpHost::Handler handler, HttpHost::Quick quick, const Limits& limits)
      : handler(std::move(handler)),
        quick(std::move(quick)),
        limits(limits),
        maxConnections(ConnectionsThatFit(limits.connections)) {
    acceptor.assign(tcp::v4(), listener.Release());
  }

  void Run() {
    for (size_t i = 0; i < limits.workers; ++i) workers.emplace_back([this] { Work(); });
    Accept();
    for (const auto& context : contexts) threads.emplace_back([&io = context->io] { io.run(); });
  }

  // Queues `task` for a worker thread; false, with nothing queued, when as many already wait as may.
  bool Offload(std::function<void()> task) {
    const std::scoped_lock lock(workMutex);
    if (tasks.size() >= freeWorkers + limits.waitingRequests) return false;
    tasks.push_back(std::move(task));
    workReady.notify_one();
    return true;
  }

  void Stop(const std::function<void()>& onStop);

  bool Stopping() {
    const std::scoped_lock lock(mutex);
    return stopping;
  }
  void StreamStarted() {
    const std::scoped_lock lock(mutex);
    ++streams;
  }
  void StreamEnded() {
    const std::scoped_lock lock(mutex);
    --streams;
    changed.notify_all();
  }
  void Leave(std::list<std::weak_ptr<HostConnection>>::iterator entry, uint32_t address) {
    const std::scoped_lock lock(mutex);
    connections.erase(entry);
    --open;
    if (--perAddress[address] == 0) perAddress.erase(address);
    changed.notify_all();
  }
  void EvictionDone() {
    const std::scoped_lock lock(mutex);
    --leaving;
  }

  const HttpHost::Handler handler;
  const HttpHost::Quick quick;
  const Limits limits;
  const size_t maxConnections;

  // Declared before the context, so that whatever its handlers still hold finds these when it goes.
 private:
  // An event loop of its own for each thread, so that the threads share no lock while they serve.
  struct Context {
    net::io_context io{1};
    net::executor_work_guard<net::io_context::executor_type> work = net::make_work_guard(io);
  };
  static std::vector<std::unique_ptr<Context>> MakeContexts() {
    std::vector<std::unique_ptr<Context>> made;
    for (unsigned i = 0; i < std::max(4U, std::thread::hardware_concurrency()); ++i)
      made.push_back(std::make_unique<Context>());
    return made;
  }

  void Accept();
  void Admit(tcp::socket socket);
  void Work() {
    std::unique_lock lock(workMutex);
    for (;;) {
      ++freeWorkers;
      workReady.wait(lock, [this] { return !tasks.empty() || workersEnd; });
      --freeWorkers;
      if (tasks.empty()) return;
      std::function<void()> task = std::move(tasks.front());
      tasks.pop_front();
      lock.unlock();
      task();
      task = {};
      lock.lock();
    }
  }

  std::mutex mutex;
  std::condition_variable changed;
  std::list<std::weak_ptr<HostConnection>> connections;  // oldest first
  std::map<uint32_t, size_t> perAddress;
  size_t open = 0;
  size_t leaving = 0;  // asked to close to make room
  size_t streams = 0;
  bool stopping = false;

  std::mutex workMutex;
  std::condition_variable workReady;
  std::deque<std::function<void()>> tasks;
  size_t freeWorkers = 0;
  bool workersEnd = false;
  std::vector<std::thread> workers;

  std::vector<std::unique_ptr<Context>> contexts = MakeContexts();
  size_t nextContext = 0;
  // On the first context.
  tcp::acceptor acceptor{contexts.front()->io};
  net::steady_timer acceptPause{contexts.front()->io};
  std::vector<std::thread> threads;
};

// One connection, from its first byte to its close. Every step runs on its event loop's thread; a stream's parts are
// made on a thread of their own and handed over.
class HostConnection : public std::enable_shared_from_this<HostConnection> {
 public:
  HostConnection(HostCore& core, tcp::socket socket, uint32_t address)
      : core(core), stream(std::move(socket)), address(address) {
    beast::error_code ignored;
    addressText = stream.socket().remote_endpoint(ignored).address().to_string(ignored);
    Unchecked(stream.socket().set_option(tcp::no_delay(true), ignored));
  }
  ~HostConnection() { core.Leave(entry, address); }

  std::list<std::weak_ptr<HostConnection>>::iterator entry;
  std::atomic<bool> idle = false;  // waits for its next request with nothing read of it
  std::atomic<bool> evicting = false;

  void Start() {
    net::dispatch(stream.get_executor(), [self = shared_from_this()] { self->Next(); });
  }

  // Closes the connection to make room, unless a request has begun on it meanwhile.
  void Evict() {
    net::dispatch(stream.get_executor(), [self = shared_from_this()] {
      beast::error_code ignored;
      if (self->phase == Phase::Idle && self->stream.socket().available(ignored) == 0) self->Close();
      self->evicting = false;
      self->core.EvictionDone();
    });
  }

  // No further request is taken: one that is not whole yet is dropped; one that is being served is answered first.
  void Stop(bool hard) {
    net::dispatch(stream.get_executor(), [self = shared_from_this(), hard] {
      if (hard || self->phase == Phase::Idle || self->phase == Phase::Reading) self->Close();
    });
  }

 private:
  enum class Phase { Idle, Reading, Serving, Closing };

  void Next() {
    if (phase == Phase::Closing) return;
    if (core.Stopping()) return Close();
    parser.emplace();
    parser->header_limit(kMaxHeadBytes);
    parser->body_limit(kMaxBodyBytes);
    headDone = false;
    if (!input.empty()) {
      Begin();
      return Parse();
    }
    phase = Phase::Idle;
    idle = true;
    stream.expires_after(Seconds(core.limits.idleSeconds));
    Read();
  }

  // The request's deadline runs from its first byte.
  void Begin() {
    phase = Phase::Reading;
    idle = false;
    deadline = Clock::now() + Seconds(core.limits.requestSeconds);
  }

  void Read() {
    if (phase == Phase::Reading) stream.expires_at(deadline);
    stream.async_read_some(net::buffer(part), [self = shared_from_this()](beast::error_code error, size_t count) {
      if (error || self->phase == Phase::Closing) return self->Close();
      if (self->phase == Phase::Idle) self->Begin();
      self->input.append(self->part.data(), count);
      self->Parse();
    });
  }

  void Parse() {
    if (!headDone) {
      // Blank lines before a request line are allowed, and skipped.
      input.erase(0, std::min(input.find_first_not_of("\r\n"), input.size()));
      const std::optional<std::string_view> head = HeadOf(input);
      if (!head) {
        if (input.size() >= kMaxHeadBytes) return TooLongHead();
        return Read();
      }
      if (head->size() > kMaxHeadBytes) return TooLongHead();
      const std::string_view method = head->substr(0, head->find_first_of(" \r\n"));
      if (IsUnservedMethod(method))
        return Refuse(kMethodNotAllowed, "no such method",
                      {{"Allow", fmt::format("{}", fmt::join(kServedMethods, ", "))}});
      if (const std::optional<HeadProblem> problem = CheckFraming(*head))
        return Refuse(problem->status, problem->reason);
      beast::error_code error;
      const size_t used = parser->put(net::buffer(head->data(), head->size()), error);
      if (error == http::error::body_limit) return RefuseBody();
      if (error || !parser->is_header_done()) return Refuse(kBadRequest, "the request is malformed");
      input.erase(0, used);
      headDone = true;
      parser->eager(true);
      if (!parser->is_done() && input.empty() &&
          EqualsIgnoringCase(View((*parser).get()[http::field::expect]), "100-continue"))
        return Send("HTTP/1.1 100 Continue\r\n\r\n", [](HostConnection& connection) { connection.Parse(); });
    }
    while (!parser->is_done()) {
      if (input.empty()) return Read();
      beast::error_code error;
      const size_t used = parser->put(net::buffer(input), error);
      input.erase(0, used);
      if (error == http::error::need_more) {
        if (input.size() >= kMaxInputBytes) return Refuse(kBadRequest, "a chunk's size line is too long");
        return Read();
      }
      if (error == http::error::body_limit) return RefuseBody();
      if (error) return Refuse(kBadRequest, "the body is malformed");
    }
    Serve();
  }

  void TooLongHead() { Refuse(kHeaderFieldsTooLarge, "the request line and headers are too long"); }

  void Serve() {
    phase = Phase::Serving;
    stream.expires_never();
    http::request<http::string_body> message = parser->release();
    HttpRequest request;
    request.method = View(message.method_string());
    const std::string_view target = View(message.target());
    request.path = PercentDecoded(target.substr(0, target.find('?')));
    for (const auto& field : message) request.headers.emplace_back(View(field.name_string()), View(field.value()));
    request.body = std::move(message.body());
    request.remoteAddress = addressText;
    head = request.method == "HEAD";
    keepAlive = message.keep_alive();

    if (core.quick && core.quick(request)) return Answer(Handle(core, request));
    // Anything that may wait, for the store or a password's hash, waits on a worker, not on the loop of others. When
    // too many wait already, this one is answered at once and not carried out.
    const bool queued = core.Offload([self = shared_from_this(), request = std::move(request)] {
      HttpAnswer answer = Handle(self->core, request);
      net::dispatch(self->stream.get_executor(),
                    [self, answer = std::move(answer)]() mutable { self->Answer(std::move(answer)); });
    });
    if (!queued) {
      HttpAnswer busy{.status = kServiceUnavailable, .headers = {{"Retry-After", "1"}}};
      busy.SetContent(ErrorBody("the backend is busy"), "application/json");
      Answer(std::move(busy));
    }
  }

  static HttpAnswer Handle(HostCore& core, const HttpRequest& request) {
    HttpAnswer answer;
    try {
      core.handler(request, answer);
    } catch (const Refusal& refusal) {
      answer.status = refusal.status;
      answer.SetContent(ErrorBody(refusal.what()), "application/json");
    } catch (const std::exception& error) {
      fmt::print(stderr, "quorinel-server: a {} request failed: {}\n", request.method, error.what());
      answer = HttpAnswer{.status = kInternalError};
      answer.SetContent(ErrorBody("internal error"), "application/json");
    }
    return answer;
  }

  std::string HeadOfAnswer(const HttpAnswer& answer, bool closing) const {
    std::string text = fmt::format("HTTP/1.1 {} {}\r\n", answer.status,
                                   View(http::obsolete_reason(static_cast<http::status>(answer.status))));
    for (const auto& [name, value] : answer.headers) text += fmt::format("{}: {}\r\n", name, value);
    if (!answer.contentType.empty()) text += fmt::format("Content-Type: {}\r\n", answer.contentType);
    if (answer.source && !answer.source->length) {
      text += "Transfer-Encoding: chunked\r\n";
    } else {
      text += fmt::format("Content-Length: {}\r\n", answer.source ? *answer.source->length : answer.body.size());
    }
    text += closing ? "Connection: close\r\n\r\n" : "Connection: keep-alive\r\n\r\n";
    return text;
  }

  void Answer(HttpAnswer answer) {
    const bool streams = answer.source && answer.source->waits && !head;
    closeAfter = !keepAlive || streams || core.Stopping();
    std::string text = HeadOfAnswer(answer, closeAfter);
    if (head || !answer.source) {
      if (!head) text += answer.body;
      return Send(std::move(text), [](HostConnection& connection) { connection.AfterAnswer(); });
    }
    sending = std::move(answer.source);
    sent = 0;
    if (streams) {
      core.StreamStarted();
      return Send(
          std::move(text), [](HostConnection& connection) { connection.StartStream(); },
          [this] { core.StreamEnded(); });
    }
    Send(std::move(text), [](HostConnection& connection) { connection.Pump(); });
  }

  // Sends the next part of a source that is quick to give them: a file.
  void Pump() {
    std::string next;
    bool more = false;
    try {
      more = sending->next(next);
    } catch (const std::exception& error) {
      fmt::print(stderr, "quorinel-server: an answer failed: {}\n", error.what());
      return Close();
    }
    sent += next.size();
    if (!more) {
      const bool whole = !sending->length || sent == *sending->length;
      if (!sending->length)
        next = fmt::format("{}0\r\n\r\n", next.empty() ? "" : fmt::format("{:x}\r\n{}\r\n", next.size(), next));
      sending.reset();
      if (!whole) return Close();  // the file changed under it: the length that was sent is wrong
      return Send(std::move(next), [](HostConnection& connection) { connection.AfterAnswer(); });
    }
    if (!sending->length && !next.empty()) next = fmt::format("{:x}\r\n{}\r\n", next.size(), next);
    Send(std::move(next), [](HostConnection& connection) { connection.Pump(); });
  }

  // Makes the stream's parts on a thread of its own, since each may wait long; they are sent here, one at a time.
  void StartStream() {
    // A reader that leaves, or sends anything, ends its stream.
    watching = true;
    stream.async_read_some(net::buffer(part), [self = shared_from_this()](beast::error_code, size_t) {
      self->watching = false;
      self->Close();
    });
    HttpAnswer::Source source = std::move(*sending);
    sending.reset();
    try {
      std::thread(&HostConnection::MakeStream, shared_from_this(), std::move(source)).detach();
    } catch (const std::system_error&) {
      Close();  // out of threads: this reader is turned away and the others go on
      core.StreamEnded();
    }
  }

  static void MakeStream(std::shared_ptr<HostConnection> self, HttpAnswer::Source source) {
    HostCore& core = self->core;
    {
      for (bool more = true; more;) {
        std::string next;
        try {
          more = source.next(next);
        } catch (const std::exception& error) {
          fmt::print(stderr, "quorinel-server: a stream failed: {}\n", error.what());
          break;
        }
        if (more && next.empty()) continue;
        std::string bytes = more ? fmt::format("{:x}\r\n{}\r\n", next.size(), next) : "0\r\n\r\n";
        std::promise<bool> written;
        std::future<bool> done = written.get_future();
        net::dispatch(self->stream.get_executor(), [&self, &written, bytes = std::move(bytes)]() mutable {
          if (self->phase == Phase::Closing) return written.set_value(false);
          self->Send(
              std::move(bytes), [&written](HostConnection&) { written.set_value(true); },
              [&written] { written.set_value(false); });
        });
        if (!done.get()) break;
      }
      source = {};
      net::dispatch(self->stream.get_executor(), [self] { self->AfterAnswer(); });
      self.reset();
    }
    core.StreamEnded();
  }

  void AfterAnswer() {
    if (phase == Phase::Closing) return;
    // After a stream the reader has sent nothing, or the read that watches it would have closed it already.
    if (watching) return Close();
    if (closeAfter) return Finish();
    Next();
  }

  // Sends `bytes` in slices, each with its deadline, then goes on with `then`; `failed` when the connection ends first.
  void Send(std::string bytes, std::function<void(HostConnection&)> then, std::function<void()> failed = {}) {
    outgoing = std::move(bytes);
    written = 0;
    afterSend = std::move(then);
    onFailure = std::move(failed);
    SendSlice();
  }

  void SendSlice() {
    if (written == outgoing.size()) {
      onFailure = {};
      return std::exchange(afterSend, {})(*this);
    }
    const size_t count = std::min(kSliceBytes, outgoing.size() - written);
    stream.expires_after(Seconds(core.limits.sendSeconds));
    net::async_write(stream, net::buffer(outgoing.data() + written, count),
                     [self = shared_from_this()](beast::error_code error, size_t count) {
                       if (error) {
                         self->Close();
                         self->afterSend = {};
                         if (auto failed = std::exchange(self->onFailure, {})) failed();
                         return;
                       }
                       self->written += count;
                       self->SendSlice();
                     });
  }

  // A body past the cap: its sender is most likely still sending it, and would lose the answer to a reset if the
  // connection closed on what it sends. The rest is read and dropped, none of it kept, up to a bound and the deadline.
  void RefuseBody() {
    drainAllowance = kMaxDroppedBodyBytes;
    Refuse(kPayloadTooLarge, "the body is too large");
  }

  // Answers and closes the connection, with nothing more of it read as a request.
  void Refuse(int status, std::string_view reason, const HttpHeaders& extraHeaders = {}) {
    HttpAnswer answer{.status = status, .headers = extraHeaders};
    answer.SetContent(ErrorBody(reason), "application/json");
    closeAfter = true;
    head = false;
    input.clear();
    phase = Phase::Serving;
    Send(HeadOfAnswer(answer, true) + answer.body, [](HostConnection& connection) { connection.Finish(); });
  }

  // Stops sending, then drops what the peer still sends until it closes, for a little while.
  void Finish() {
    beast::error_code ignored;
    Unchecked(stream.socket().shutdown(tcp::socket::shutdown_send, ignored));
    phase = Phase::Serving;
    drained = 0;
    stream.expires_at(std::max(Clock::now() + kDrainTime, drainAllowance > kMaxDrainBytes ? deadline : Clock::now()));
    Drain();
  }
  void Drain() {
    stream.async_read_some(net::buffer(part), [self = shared_from_this()](beast::error_code error, size_t count) {
      self->drained += count;
      if (error || self->drained >= self->drainAllowance) return self->Close();
      self->Drain();
    });
  }

  void Close() {
    if (phase == Phase::Closing) return;
    phase = Phase::Closing;
    idle = false;
    beast::error_code ignored;
    Unchecked(stream.socket().shutdown(tcp::socket::shutdown_both, ignored));
    stream.close();
  }

  HostCore& core;
  beast::tcp_stream stream;
  uint32_t address;
  std::string addressText;
  Phase phase = Phase::Idle;
  std::array<char, kReadBytes> part{};
  std::string input;  // read, not yet parsed
  std::optional<http::request_parser<http::string_body>> parser;
  bool headDone = false;
  Clock::time_point deadline;
  bool head = false;  // the request is a HEAD
  bool keepAlive = true;
  bool closeAfter = false;
  std::optional<HttpAnswer::Source> sending;
  size_t sent = 0;  // of the source's bytes
  std::string outgoing;
  size_t written = 0;  // of `outgoing`
  std::function<void(HostConnection&)> afterSend;
  std::function<void()> onFailure;
  size_t drained = 0;
  size_t drainAllowance = kMaxDrainBytes;
  bool watching = false;  // a read is pending that closes the connection when anything comes
};

void HostCore::Accept() {
  net::io_context& io = contexts[nextContext++ % contexts.size()]->io;
  acceptor.async_accept(io, [this](beast::error_code error, tcp::socket socket) {
    if (error == net::error::operation_aborted || !acceptor.is_open()) return;
    if (error) {
      // Out of descriptors: the newcomers wait in the backlog a little, rather than spin the loop.
      acceptPause.expires_after(std::chrono::milliseconds(10));
      acceptPause.async_wait([this](beast::error_code waited) {
        if (!waited) Accept();
      });
      return;
    }
    Admit(std::move(socket));
    Accept();
  });
}

void HostCore::Admit(tcp::socket socket) {
  beast::error_code error;
  const tcp::endpoint peer = socket.remote_endpoint(error);
  if (error || !peer.address().is_v4()) return;
  const uint32_t address = peer.address().to_v4().to_uint();
  std::shared_ptr<HostConnection> victim, connection;
  std::vector<std::shared_ptr<HostConnection>> looked;  // let go after the lock, as the last owner's release takes it
  {
    const std::scoped_lock lock(mutex);
    if (stopping) return;
    if (const auto there = perAddress.find(address);
        there != perAddress.end() && there->second >= limits.connectionsPerAddress)
      return;
    if (open - leaving >= maxConnections) {
      // Full: the connection that has waited longest for its next request makes room, or the newcomer is turned away.
      for (const std::weak_ptr<HostConnection>& entry : connections) {
        std::shared_ptr<HostConnection> candidate = entry.lock();
        if (candidate && candidate->idle && !candidate->evicting) {
          victim = std::move(candidate);
          break;
        }
        looked.push_back(std::move(candidate));
      }
      if (!victim) return;
      victim->evicting = true;
      ++leaving;
    }
    ++open;
    ++perAddress[address];
    connection = std::make_shared<HostConnection>(*this, std::move(socket), address);
    connection->entry = connections.insert(connections.end(), connection);
  }
  if (victim) victim->Evict();
  connection->Start();
}

void HostCore::Stop(const std::function<void()>& onStop) {
  std::promise<void> closed;
  net::dispatch(acceptor.get_executor(), [this, &closed] {
    beast::error_code ignored;
    Unchecked(acceptor.close(ignored));
    acceptPause.cancel();
    closed.set_value();
  });
  closed.get_future().wait();

  const auto everyone = [this] {
    std::vector<std::shared_ptr<HostConnection>> all;
    for (const std::weak_ptr<HostConnection>& entry : connections) {
      if (std::shared_ptr<HostConnection> connection = entry.lock()) all.push_back(std::move(connection));
    }
    return all;
  };
  std::vector<std::shared_ptr<HostConnection>> all;
  {
    const std::scoped_lock lock(mutex);
    stopping = true;
    all = everyone();
  }
  for (const auto& connection : all) connection->Stop(false);
  all.clear();
  onStop();
  {
    std::unique_lock lock(mutex);
    if (!changed.wait_for(lock, kStopTime, [this] { return open == 0 && streams == 0; })) all = everyone();
  }
  for (const auto& connection : all) connection->Stop(true);
  all.clear();
  {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return open == 0 && streams == 0; });
  }
  {
    const std::scoped_lock lock(workMutex);
    workersEnd = true;
    workReady.notify_all();
  }
  for (std::thread& worker : workers) worker.join();
  for (const auto& context : contexts) context->work.reset();
  for (std::thread& thread : threads) thread.join();
}

HttpHost::HttpHost(Socket listener, Handler handler, std::function<void()> onStop, const Limits& limits, Quick quick)
    : onStop(std::move(onStop)),
      core(std::make_unique<HostCore>(std::move(listener), std::move(handler), std::move(quick), limits)) {
  core->Run();
}

HttpHost::~HttpHost() { core->Stop(onStop); }

size_t HttpHost::MaxConnections() const { return core->maxConnections; }

}  // namespace backend
