// Checks the head of a request before the HTTP library parses it: its size, and the framing that the HTTP rules forbid
// a server to guess at. A request that fails is answered and its connection closed, so nothing of it is carried out and
// nothing that follows it is taken for a request of its own.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace backend {

// A request line and its headers, with the blank line that ends them, hold no more than this. The HTTP library refuses
// a longer line without closing the connection, so no line must reach it that is longer.
inline constexpr size_t kMaxHeadBytes = 8 << 10;

struct HeadProblem {
  int status;  // 400, 501
  std::string reason;
};

// How the body of a request whose framing is sound ends.
struct Framing {
  bool chunked = false;
  size_t contentLength = 0;
};

// `head` is the whole head, up to and with its "\r\n\r\n". None when its framing is sound: at most one Content-Length
// (or several that agree), or Transfer-Encoding "chunked" alone, and no body on a GET, HEAD or DELETE.
std::optional<HeadProblem> CheckFraming(std::string_view head, Framing* framing = nullptr);

}  // namespace backend
