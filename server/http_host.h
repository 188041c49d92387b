// Serves HTTP on a listening socket for as long as it exists. Boost.Beast parses each request as it arrives, with caps
// on its head and body, chunked or not, and Asio gives each request an absolute deadline, so that a slow or idle client
// costs a bounded buffer and no thread. A handler runs on one of a few threads that serve every connection; an answer
// whose parts are slow to come (an event stream) is made on a thread of its own. Stopping takes no new request, lets
// the ones that have been read be answered, ends the streams, and then closes.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string_view>

#include "server/http_message.h"
#include "server/limits.h"
#include "server/socket.h"

namespace backend {

class HostCore;

// The methods that reach the handler. The host answers any other with 405 and ends the connection, since it cannot tell
// where such a request ends.
inline constexpr std::array<std::string_view, 6> kServedMethods = {"GET", "HEAD", "POST", "PUT", "PATCH", "DELETE"};

// A request's body holds at most this; a longer one is refused as soon as it passes it, and its connection closed.
inline constexpr size_t kMaxBodyBytes = 1 << 20;

class HttpHost {
 public:
  // Called for every request, on one of the host's threads. A Refusal that it throws becomes the answer, with the
  // headers that it set.
  using Handler = std::function<void(const HttpRequest&, HttpAnswer&)>;

  // Whether a request is served at once, on the thread that read it, as it never waits long: a file, say. Any other is
  // served by one of Limits::workers threads, so that it holds up no other connection; when Limits::waitingRequests
  // wait for one already, it is answered 503 with Retry-After and not carried out.
  using Quick = std::function<bool(const HttpRequest&)>;

  // `onStop` runs once no new request is taken, to end the answers that wait for something other than their socket.
  HttpHost(Socket listener, Handler handler, std::function<void()> onStop, const Limits& limits = {}, Quick quick = {});
  ~HttpHost();

  // The connections that may be open at once: --max-connections, or fewer when the file limit does not allow it.
  size_t MaxConnections() const;

 private:
  std::function<void()> onStop;
  std::unique_ptr<HostCore> core;
};

}  // namespace backend
