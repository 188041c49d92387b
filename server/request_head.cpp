/*
 * Decides whether the end of a request can be told from its head in one way only. CheckFraming
 * first insists on CRLF line ends, then walks the header lines and gathers the values of the two
 * framing headers, and judges them together only after the last line, so repeated headers are
 * treated like one comma-separated list. The first problem found is returned with its status;
 * `framing` is filled in only when there is none.
 */
#include "server/request_head.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "server/refusal.h"

namespace backend {
namespace {

constexpr int kNotImplemented = 501;

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The elements of a comma-separated header value, trimmed; empty ones are kept, so that they can be refused.
void SplitList(std::string_view value, std::vector<std::string_view>& elements) {
  // A value without a comma gives one element, and an empty value gives one empty element, so a
  // header that is present but blank still leaves a trace to refuse.
  for (;;) {
    const size_t comma = value.find(',');
    elements.push_back(Trim(value.substr(0, comma)));
    if (comma == std::string_view::npos) return;
    value.remove_prefix(comma + 1);
  }
}

bool IsTokenCharacter(char c) {
  constexpr std::string_view kSymbols = "!#$%&'*+-.^_`|~";
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || kSymbols.find(c) != std::string_view::npos;
}

HeadProblem Malformed(std::string reason) { return {kBadRequest, std::move(reason)}; }

}  // namespace

std::optional<HeadProblem> CheckFraming(std::string_view head, Framing* framing) {
  for (size_t at = head.find('\n'); at != std::string_view::npos; at = head.find('\n', at + 1)) {
    if (at == 0 || head[at - 1] != '\r') return Malformed("a line of the head does not end in CRLF");
  }
  const size_t lineEnd = head.find("\r\n");
  const std::string_view requestLine = head.substr(0, lineEnd);
  const std::string_view method = requestLine.substr(0, requestLine.find(' '));
  head.remove_prefix(lineEnd == std::string_view::npos ? head.size() : lineEnd + 2);

  std::vector<std::string_view> lengths, codings;
  // Stops at the blank line, where the next CRLF stands at position 0.
  for (size_t end = head.find("\r\n"); end != std::string_view::npos && end > 0; end = head.find("\r\n")) {
    const std::string_view line = head.substr(0, end);
    head.remove_prefix(end + 2);
    const size_t colon = line.find(':');
    const std::string_view name = line.substr(0, colon);
    // A folded line, or space before the colon, would let two parsers read different headers from the same bytes.
    if (colon == std::string_view::npos || name.empty() || !std::ranges::all_of(name, IsTokenCharacter))
      return Malformed("a header line is malformed");
    // The line was cut at its first CRLF, so a carriage return still inside it has no line feed
    // after it.
    if (line.find('\r') != std::string_view::npos) return Malformed("a header line holds a bare carriage return");
    const std::string_view value = line.substr(colon + 1);
    if (EqualsIgnoringCase(name, "Content-Length")) SplitList(value, lengths);
    if (EqualsIgnoringCase(name, "Transfer-Encoding")) SplitList(value, codings);
  }

  bool hasBody = false;
  if (!codings.empty()) {
    // An unknown coding is reported before a bad count: "gzip, chunked" gets 501, "chunked,
    // chunked" gets 400.
    for (std::string_view coding : codings) {
      if (!coding.empty() && !EqualsIgnoringCase(coding, "chunked"))
        return HeadProblem{kNotImplemented, "the only transfer coding served is chunked"};
    }
    if (codings.size() > 1 || codings.front().empty()) return Malformed("chunked must be the one transfer coding");
    if (!lengths.empty()) return Malformed("a request has both Content-Length and Transfer-Encoding");
    hasBody = true;
  } else if (!lengths.empty()) {
    for (std::string_view length : lengths) {
      // Eighteen digits always fit in 64 bits, so the stoull below cannot overflow.
      if (length.empty() || length.size() > 18 || !std::ranges::all_of(length, ::isdigit))
        return Malformed("Content-Length is not a number");
      // Compared as text: "5, 5" passes, "5, 05" does not.
      if (length != lengths.front()) return Malformed("the Content-Lengths disagree");
    }
    // A length of 0 counts as no body, so a GET may carry it; a chunked GET is refused whatever
    // its chunks hold.
    hasBody = lengths.front().find_first_not_of('0') != std::string_view::npos;
  }
  if (hasBody && (method == "GET" || method == "HEAD" || method == "DELETE"))
    return Malformed(std::string(method) + " takes no body");
  if (framing) {
    framing->chunked = !codings.empty();
    framing->contentLength = lengths.empty() ? 0 : std::stoull(std::string(lengths.front()));
  }
  return std::nullopt;
}

}  // namespace backend
