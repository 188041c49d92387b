// What the backend answers on each address:
//   POST /auth/anonymous, /auth/password {email, password}, /auth/provider {provider, token}  ->  {uid, token, email}
//   GET, PUT, PATCH, DELETE /db/PATH.json, with ETag and If-Match; Accept: text/event-stream follows a node
//   GET /content/FILE, GET /config, POST /analytics {name}, GET /ping
// The database and the analytics log need "Authorization: Bearer TOKEN". A method other than GET, HEAD, POST, PUT,
// PATCH and DELETE is refused with 405.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>

#include "server/accounts.h"
#include "server/http_message.h"
#include "server/json_tree.h"
#include "server/sign_in_limits.h"

namespace backend {

struct ServerOptions;

class Api {
 public:
  explicit Api(const ServerOptions& options);

  // Safe on any thread. Throws a Refusal for a request that it turns down, having changed nothing.
  void Handle(const HttpRequest& request, HttpAnswer& response);
  void EndStreams() { tree.EndWatches(); }
  // What never waits for the store, a lock or a password's hash: the content, the configuration and the ping.
  static bool IsQuick(const HttpRequest& request);

 private:
  Caller Authenticate(const HttpRequest& request);
  Session SignIn(std::string_view method, const HttpRequest& request, HttpAnswer& response);
  void ServeDatabase(std::string_view address, const HttpRequest& request, HttpAnswer& response);
  void ServeRemoteConfig(HttpAnswer& response) const;
  void LogEvent(const HttpRequest& request, HttpAnswer& response);
  // A place among the player's open streams, given back when the last copy goes; a Refusal when there is none.
  std::shared_ptr<void> TakeStreamPlace(const std::string& uid);

  std::filesystem::path dataDir;
  std::filesystem::path contentDir;
  bool localProviders;
  std::function<double()> calendar;  // seconds since 1970 UTC
  Accounts accounts;
  SignInLimits signInLimits;
  JsonTree tree;
  size_t streamsPerPlayer;
  std::mutex streamsMutex;
  std::map<std::string, size_t> streamsByUid;
  size_t analyticsLogBytes;
  std::mutex analyticsMutex;
  std::ofstream analytics;
};

}  // namespace backend
