// What the cloud clients share in talking JSON over HTTP.
#pragma once

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/net/http.h"
#include "engine/os/time.h"

namespace services {

// With the configured timeout and, unless it is empty, the user's token.
HttpRequest JsonRequest(std::string method, std::string url, const std::string& token = {});
// The service was out of reach or out of order, as opposed to having said no.
bool IsWorthRetrying(const HttpResponse& response);

// Discarded (see `is_discarded`) for a text that is no JSON or is nested beyond all reason.
nlohmann::json ParseJson(std::string_view text);
// Never fails: bytes that are not UTF-8 are replaced.
std::string Serialize(const nlohmann::json& value);

// The growing pause between tries, on the engine's real-time clock.
class Backoff {
 public:
  bool IsOver() const { return Time::RealNow() >= endsAt; }
  void Failed() {
    endsAt = Time::RealNow() + nextPause;
    nextPause = std::min(nextPause * 2, kLongestPause);
  }
  void Reset() { *this = {}; }

 private:
  static constexpr double kLongestPause = 4;
  double nextPause = 0.25;
  double endsAt = 0;
};

}  // namespace services
