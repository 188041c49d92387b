// The request that the backend's handlers read and the answer that they fill, apart from how either travels: the host
// parses the one and sends the other.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace backend {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
  std::string method;
  std::string path;  // percent-decoded, without the query
  HttpHeaders headers;
  std::string body;
  std::string remoteAddress;  // IPv4, dotted

  // The first header of that name, in any case; empty when there is none.
  std::string Header(std::string_view name) const;
  bool HasHeader(std::string_view name) const;
};

struct HttpAnswer {
  // A body that is made while it is sent, one part at a time.
  struct Source {
    // Puts the next part in `part`; false once there is no more, with `part` left empty.
    std::function<bool(std::string& part)> next;
    std::optional<size_t> length;  // none: sent in chunks, for as long as `next` gives parts
    bool waits = false;            // `next` may take long, so it must not hold a thread that serves others
  };

  int status = 200;
  HttpHeaders headers;
  std::string contentType;
  std::string body;
  std::optional<Source> source;  // instead of `body`

  // The header of that name, in any case; empty when there is none.
  std::string Header(std::string_view name) const;
  void SetHeader(std::string name, std::string value);
  void SetContent(std::string content, std::string type);
};

// "%2F" is "/", and so on; anything that is no such escape stays as it is.
std::string PercentDecoded(std::string_view text);

}  // namespace backend
