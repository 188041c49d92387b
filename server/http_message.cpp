#include "server/http_message.h"

#include <algorithm>
#include <cctype>

namespace backend {
namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string HttpRequest::Header(std::string_view name) const {
  const auto found =
      std::ranges::find_if(headers, [&](const auto& header) { return EqualsIgnoringCase(header.first, name); });
  return found == headers.end() ? std::string() : found->second;
}

bool HttpRequest::HasHeader(std::string_view name) const {
  return std::ranges::any_of(headers, [&](const auto& header) { return EqualsIgnoringCase(header.first, name); });
}

std::string HttpAnswer::Header(std::string_view name) const {
  const auto found =
      std::ranges::find_if(headers, [&](const auto& header) { return EqualsIgnoringCase(header.first, name); });
  return found == headers.end() ? std::string() : found->second;
}

void HttpAnswer::SetHeader(std::string name, std::string value) {
  const auto found =
      std::ranges::find_if(headers, [&](const auto& header) { return EqualsIgnoringCase(header.first, name); });
  if (found != headers.end()) {
    found->second = std::move(value);
  } else {
    headers.emplace_back(std::move(name), std::move(value));
  }
}

void HttpAnswer::SetContent(std::string content, std::string type) {
  body = std::move(content);
  contentType = std::move(type);
  source.reset();
}

std::string PercentDecoded(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = HexDigit(text[i + 1]), low = HexDigit(text[i + 2]);
      if (high >= 0 && low >= 0) {
        decoded.push_back(static_cast<char>(high * 16 + low));
        i += 2;
        continue;
      }
    }
    decoded.push_back(text[i]);
  }
  return decoded;
}

}  // namespace backend
