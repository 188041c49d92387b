/*
 * Builds the requests of the cloud clients, judges which failures deserve another try, and turns
 * JSON into text and back. Parsing reports bad input through a discarded value, so callers check
 * the type of what they get.
 */
#include "services/cloud/wire.h"

#include "services/service_config.h"

namespace services {
namespace {

using nlohmann::json;

constexpr int kMaxDepth = 64;
constexpr int kRequestTimeout = 408, kTooManyRequests = 429, kFirstServerError = 500;

// Containers count as levels, plain values do not: with `levels` 1, [1] passes and [[1]] is too
// deep. The walk stops at the limit, which bounds its own recursion.
bool IsDeeperThan(const json& value, int levels) {
  if (!value.is_structured()) return false;
  return levels == 0 ||
         std::any_of(value.begin(), value.end(), [&](const json& c) { return IsDeeperThan(c, levels - 1); });
}

}  // namespace

HttpRequest JsonRequest(std::string method, std::string url, const std::string& token) {
  HttpRequest request{.method = std::move(method), .url = std::move(url)};
  request.timeout = ServiceConfig::Current().timeoutSeconds;
  // Reads the request's copy, as `method` has been moved from.
  if (request.method != "GET") request.headers.emplace_back("Content-Type", "application/json");
  if (!token.empty()) request.headers.emplace_back("Authorization", "Bearer " + token);
  return request;
}

bool IsWorthRetrying(const HttpResponse& response) {
  // Other refusals, such as a 404, would only be repeated.
  return response.error == HttpError::Connection || response.error == HttpError::Timeout ||
         response.status == kRequestTimeout || response.status == kTooManyRequests ||
         response.status >= kFirstServerError;
}

json ParseJson(std::string_view text) {
  json value = json::parse(text, nullptr, false);
  if (IsDeeperThan(value, kMaxDepth)) return json(json::value_t::discarded);
  return value;
}

std::string Serialize(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

}  // namespace services
