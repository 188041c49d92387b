/*
 * Runs the transfers on one thread with a libcurl multi handle. `Add` queues a transfer and wakes
 * `Run`, which wraps it in an `Exchange`, drives all of them through `Advance`, and drops those
 * that are over. Arriving bytes enter through `Receive`, and the outcome through `Complete` or
 * `Fail`; both leave news in the transfer and announce it. `added` and `stopping` are guarded by
 * the thread's mutex, a transfer's news by its own, and the list of exchanges belongs to `Run`
 * alone.
 */
#include "engine/net/http_thread.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <list>
#include <optional>

inline namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kQuitWait = std::chrono::seconds(1);
constexpr int kBusyPollMilliseconds = 100;  // also the precision of the time limits
// Can be long, because `Wake` interrupts the poll when there is something new to do.
constexpr int kIdlePollMilliseconds = 60'000;
constexpr long kMostRedirects = 5;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Empty when the address is malformed.
std::string UrlPart(const std::string& url, CURLUPart part) {
  const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
  char* text = nullptr;
  if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) == CURLUE_OK)
    curl_url_get(parsed.get(), part, &text, 0);
  std::string result = text ? text : "";
  curl_free(text);
  return result;
}

bool IsLoopback(const std::string& host) {
  in_addr address{};
  if (inet_pton(AF_INET, host.c_str(), &address) == 1) return ntohl(address.s_addr) >> 24 == 127;
  return host == "localhost" || host == "[::1]";
}

// A line break would let a text that came from outside add headers, or a whole request, of its own.
bool IsOneLine(std::string_view text) { return text.find_first_of(std::string_view("\r\n\0", 3)) == text.npos; }

// An address without a scheme does not parse and is refused here, as is a method in small letters
// such as `get`.
bool IsWellFormed(const HttpRequest& request) {
  const std::string scheme = UrlPart(request.url, CURLUPART_SCHEME);
  return (scheme == "http" || scheme == "https") && IsOneLine(request.url) && !request.method.empty() &&
         std::ranges::all_of(request.method, [](char c) { return c >= 'A' && c <= 'Z'; }) &&
         std::ranges::all_of(request.headers, [](auto& h) { return IsOneLine(h.first) && IsOneLine(h.second); });
}

// One transfer, while libcurl works on it.
class Exchange {
 public:
  // A request that fails here is already over, with its error announced, and `Run` drops it before
  // the next `Advance`.
  Exchange(CURLM* multi, HttpThread::Transfer sent, const HttpThread::Announce& announce)
      : multi(multi), transfer(std::move(sent)), request(transfer->request), announce(announce) {
    if (!IsWellFormed(request)) {
      Fail(HttpError::BadRequest, "the address, method or a header is malformed");
      return;
    }
    SetRoute();
    SetMessage();
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) Fail(HttpError::Connection, "the request could not be started");
  }
  // libcurl holds `this` as its write target, so an exchange must stay at one address; the
  // `std::list` in `Run` sees to that.
  Exchange(const Exchange&) = delete;
  Exchange& operator=(const Exchange&) = delete;

  ~Exchange() {
    // The handle leaves the multi handle before it is freed, and the header list goes last because
    // libcurl uses it without copying it.
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }

  bool IsOver() const { return ended || transfer->abandoned; }
  bool HoldsUpQuit() const { return request.finishAtQuit; }
  bool Uses(const CURL* handle) const { return handle == easy; }

  void CheckTimeLimits() {
    if (ended) return;
    // Once a stream has begun, the overall limit no longer applies and `idleTimeout` alone can end
    // it. `lastHeard` begins at `started`, so silence before the first byte counts too.
    const bool late = request.timeout > 0 && !streaming && SecondsSince(started) > request.timeout;
    const bool silent = request.idleTimeout > 0 && SecondsSince(lastHeard) > request.idleTimeout;
    if (late || silent) Fail(HttpError::Timeout, "the server did not answer in time");
  }

  void Complete(CURLcode result) {
    // Comes first, because refusing bytes in `Receive` makes libcurl report a write error, which
    // would pass for a connection failure below.
    if (tooLarge) return Fail(HttpError::TooLarge, "the answer is too large");
    if (result != CURLE_OK) {
      const HttpError error = result == CURLE_OPERATION_TIMEDOUT ? HttpError::Timeout : HttpError::Connection;
      return Fail(error, curl_easy_strerror(result));
    }
    HttpResponse response{.status = Status(), .body = std::move(body)};
    // The -1 asks for the headers of the last answer, so those of redirects passed on the way are
    // left out.
    for (curl_header* header = nullptr; (header = curl_easy_nextheader(easy, CURLH_HEADER, -1, header));) {
      response.headers.emplace_back(header->name, header->value);
    }
    End(std::move(response));
  }

 private:
  void SetRoute() {
    const bool secure = UrlPart(request.url, CURLUPART_SCHEME) == "https";
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, request.method == "GET" ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMostRedirects);
    curl_easy_setopt(easy, CURLOPT_TCP_KEEPALIVE, 1L);
    // libcurl must not use signals for its timeouts in a program with several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Otherwise dropping a transfer waits for its name look-up.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    // An empty proxy also overrides one set in the environment, which could not reach this
    // machine's own loopback.
    if (IsLoopback(UrlPart(request.url, CURLUPART_HOST))) curl_easy_setopt(easy, CURLOPT_PROXY, "");
  }

  void SetMessage() {
    const std::string& method = request.method;
    if (!request.body.empty() || method == "POST" || method == "PUT" || method == "PATCH") {
      // The explicit size lets a body contain null characters, and an empty POST still states its
      // length. libcurl does not copy `POSTFIELDS`; the body lives in the transfer, which this
      // exchange holds.
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
    }
    // Without this libcurl would wait for a body that a HEAD answer does not have.
    if (method == "HEAD") curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    // Setting `POSTFIELDS` implies POST, so the name is set here for PUT, PATCH and the rest.
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
    // A name without a value removes the header; libcurl would otherwise add it to larger bodies
    // and wait for the server's go-ahead.
    headers = curl_slist_append(headers, "Expect:");
    for (const auto& [name, value] : request.headers)
      headers = curl_slist_append(headers, (name + ": " + value).c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(
        easy, CURLOPT_WRITEFUNCTION, +[](char* data, size_t, size_t size, void* self) {
          // Returning fewer bytes than were given makes libcurl abort the transfer.
          return static_cast<Exchange*>(self)->Receive({data, size}) ? size : 0;
        });
  }

  int Status() const {
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    return static_cast<int>(status);
  }

  bool Receive(std::string_view bytes) {
    curl_off_t length = 0;
    curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    // libcurl gives -1 for an unknown length, which becomes 0.
    const std::uint64_t total = std::max<curl_off_t>(length, 0);
    lastHeard = Clock::now();
    received += bytes.size();
    // A stream answered with, say, 404 is collected in `body` like a plain request, so the error
    // text reaches the response.
    streaming = transfer->isStream && Status() / 100 == 2;

    const std::lock_guard lock(transfer->mutex);
    HttpTransfer::News& news = transfer->news;
    std::string& buffer = streaming ? news.chunks : body;
    // A stream's buffer is emptied by each delivery, so its limit is on what waits: with 64 MiB
    // allowed, 60 waiting and 5 more arriving fails. A plain answer is refused at its first bytes
    // if its declared length is over the limit, which also bounds the `reserve` below.
    tooLarge =
        buffer.size() + bytes.size() > request.maxResponseBytes || (!streaming && total > request.maxResponseBytes);
    if (tooLarge) return false;
    if (!streaming && buffer.empty()) buffer.reserve(total);
    buffer.append(bytes);
    news.received = received;
    news.total = total;
    Tell();
    // A stream stops counting as work in flight at its first bytes, as it may stay open without
    // end.
    if (streaming) transfer->inFlight.reset();
    return true;
  }

  void Fail(HttpError error, std::string text) { End({.error = error, .errorText = std::move(text)}); }

  void End(HttpResponse response) {
    ended = true;
    const std::lock_guard lock(transfer->mutex);
    transfer->news.response = std::make_unique<HttpResponse>(std::move(response));
    // Announced before `inFlight` is released, so the work never counts as finished while its
    // outcome is still unannounced.
    Tell();
    transfer->inFlight.reset();
  }

  // With the transfer's mutex held.
  void Tell() {
    // Ten pieces that arrive between two deliveries cause one announcement; the flag is cleared
    // when the main thread swaps the news out.
    if (!std::exchange(transfer->news.announced, true)) announce(transfer);
  }

  CURLM* multi;
  HttpThread::Transfer transfer;
  // Refers into `transfer`, which therefore has to stay declared above it.
  const HttpRequest& request;
  const HttpThread::Announce& announce;
  CURL* easy = curl_easy_init();
  curl_slist* headers = nullptr;
  Clock::time_point started = Clock::now();
  Clock::time_point lastHeard = started;
  std::string body;
  std::uint64_t received = 0;
  bool streaming = false;
  bool tooLarge = false;
  bool ended = false;
};

void Advance(CURLM* multi, std::list<Exchange>& exchanges) {
  int count = 0;
  curl_multi_perform(multi, &count);
  while (const CURLMsg* message = curl_multi_info_read(multi, &count)) {
    for (Exchange& exchange : exchanges) {
      // Finished exchanges are only marked here. Removing a handle would invalidate the message
      // being read, so `Run` drops them afterwards.
      if (message->msg == CURLMSG_DONE && exchange.Uses(message->easy_handle)) exchange.Complete(message->data.result);
    }
  }
  // Checked after the messages, so an answer that is already complete wins over its time limit.
  for (Exchange& exchange : exchanges) exchange.CheckTimeLimits();
}

}  // namespace

HttpThread::HttpThread(Announce announce) : announce(std::move(announce)) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  // Made before the thread starts, because `Run` uses it at once.
  multi = curl_multi_init();
  thread = std::thread([this] { Run(); });
}

HttpThread::~HttpThread() {
  {
    const std::lock_guard lock(mutex);
    stopping = true;
  }
  Wake();
  // `Run` destroys its exchanges before it returns, so after the join no easy handle is left in
  // the multi handle.
  thread.join();
  curl_multi_cleanup(multi);
  curl_global_cleanup();
}

void HttpThread::Add(Transfer transfer) {
  {
    const std::lock_guard lock(mutex);
    added.push_back(std::move(transfer));
  }
  Wake();
}

// Can be called from another thread, unlike most functions of a multi handle. A wake that comes
// between two polls is not lost: the next poll returns at once.
void HttpThread::Wake() { curl_multi_wakeup(multi); }

void HttpThread::Run() {
  std::list<Exchange> exchanges;
  std::optional<Clock::time_point> quitBy;
  const auto dropFinished = [&] {
    // Once the quit has begun, transfers without `finishAtQuit` go immediately and the rest may
    // run until `quitBy`.
    exchanges.remove_if(
        [&](const Exchange& exchange) { return exchange.IsOver() || (quitBy && !exchange.HoldsUpQuit()); });
  };
  for (;;) {
    std::vector<Transfer> fresh;
    {
      const std::lock_guard lock(mutex);
      // Taken under the same lock as `stopping`, so a transfer added before the quit still gets
      // its exchange.
      fresh.swap(added);
      if (stopping && !quitBy) quitBy = Clock::now() + kQuitWait;
    }
    for (Transfer& transfer : fresh) exchanges.emplace_back(multi, std::move(transfer), announce);
    dropFinished();
    Advance(multi, exchanges);
    dropFinished();
    // Returning destroys what is left in the list, which cuts off transfers that ran past the
    // deadline.
    if (quitBy && (exchanges.empty() || Clock::now() >= *quitBy)) return;
    // Time limits are checked once a round, so the poll has to be short while there are exchanges.
    curl_multi_poll(multi, nullptr, 0, exchanges.empty() ? kIdlePollMilliseconds : kBusyPollMilliseconds, nullptr);
  }
}

}  // namespace engine
