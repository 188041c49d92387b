// The HTTP client. Transfers run on a thread of their own over kept-alive connections; callbacks come on the main
// thread, on a later frame, and a transfer is cancelled when its owner is gone.
//
//   Http::Send({.url = url}, this, [this](HttpResponse response) { ... });
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/ref.h"

inline namespace engine {

struct HttpTransfer;

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
  std::string method = "GET";
  std::string url;  // http or https; only a GET follows redirects, and never from https to http
  HttpHeaders headers;
  std::string body;
  // Seconds on the real clock; 0 is no limit. For a stream `timeout` covers only the wait for its first bytes.
  double timeout = 30;
  double idleTimeout = 0;               // how long nothing may arrive
  size_t maxResponseBytes = 64u << 20;  // for a stream: what may wait for the main thread
  // At most once a frame; `total` is 0 while unknown.
  std::function<void(std::uint64_t received, std::uint64_t total)> onProgress;
  // Makes this a stream: the body of a 2xx answer arrives here piece by piece instead of in the response. A manual
  // clock waits only for its first bytes.
  std::function<void(std::string_view chunk)> onChunk;
  // The transfer outlasts its owner, and an engine that shuts down waits for it, for a second at most.
  bool finishAtQuit = false;
};

enum class HttpError { None, BadRequest, Connection, Timeout, TooLarge };

struct HttpResponse {
  HttpError error = HttpError::None;  // None: the server's whole answer arrived, whatever its status
  std::string errorText;
  int status = 0;  // 0 with an error
  HttpHeaders headers;
  std::string body;

  bool Ok() const { return status >= 200 && status < 300; }
  // In any letter case; empty when absent.
  std::string Header(std::string_view name) const;
};

// A weak handle; it reads as none once the request has completed or been cancelled.
class HttpCall {
 public:
  HttpCall() = default;
  explicit HttpCall(std::weak_ptr<HttpTransfer> transfer) : transfer(std::move(transfer)) {}

  explicit operator bool() const;
  // No callback comes after this.
  void Cancel() const;

 private:
  std::weak_ptr<HttpTransfer> transfer;
};

class Http {
 public:
  // `done` may be absent. It is called once, also when a stream ends, unless the request is cancelled.
  static HttpCall Send(HttpRequest request, const Owner& owner, std::function<void(HttpResponse)> done);
};

}  // namespace engine
