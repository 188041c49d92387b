/*
 * Routes each HTTP request by method and path to the node database, the sign-ins, the content
 * files, the remote configuration or the analytics log, and fills in the answer. A request that is
 * turned down leaves by a thrown Refusal, which the HTTP host turns into a status and a JSON
 * error. Database and analytics requests first resolve their bearer token to a Caller, whose
 * rights or uid the later steps use. Handlers run on several threads at once, so the stream counts
 * and the log each have a mutex.
 */
#include "server/api.h"

#include <fmt/chrono.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include <algorithm>

#include "server/access_rules.h"
#include "server/data_folder.h"
#include "server/http_host.h"
#include "server/refusal.h"
#include "server/server.h"
#include "server/socket.h"
#include "server/static_files.h"
#include "server/time_server.h"

namespace backend {
namespace {

using Request = HttpRequest;
using Response = HttpAnswer;
using nlohmann::json;

constexpr char kJson[] = "application/json";
constexpr char kEventStream[] = "text/event-stream";
constexpr char kDefaultRemoteConfig[] = "{\n  \"AOS\": \"1.0.0\",\n  \"iOS\": \"1.0.0\"\n}\n";
constexpr std::string_view kProviders[] = {"google", "facebook", "apple"};
// Counted in bytes, not characters: a text of 1024 bytes passes and one of 1025 is refused.
constexpr size_t kMaxFieldBytes = 1024;
// The game names its events in a word or two.
constexpr size_t kMaxEventNameBytes = 64;
constexpr int kInsufficientStorage = 507;
// The longest a stream stays silent: a watch that has no new value for this long yields a
// keep-alive event.
constexpr std::chrono::seconds kKeepAliveInterval(15);

// `text` changes only on a match, so a chain of branches can try one prefix after another on the
// same view: "/db/a.json" without "/db/" becomes "a.json".
bool RemovePrefix(std::string_view& text, std::string_view prefix) {
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

json ParseBody(const Request& request) {
  // The false turns exceptions off: bad input, an empty body included, comes back as a discarded
  // value and is answered as a bad request rather than an internal error.
  json body = json::parse(request.body, nullptr, false);
  if (body.is_discarded()) throw Refusal(kBadRequest, "the body is not JSON");
  return body;
}

std::string TextField(const json& body, const char* name) {
  // On a body that is not an object, such as an array, find() gives end(), so that case is refused
  // here too.
  const auto field = body.find(name);
  if (field == body.end() || !field->is_string()) throw Refusal(kBadRequest, fmt::format("'{}' must be a text", name));
  std::string text = *field;
  if (text.empty() || text.size() > kMaxFieldBytes)
    throw Refusal(kBadRequest, fmt::format("'{}' is empty or too long", name));
  return text;
}

// Turns the attempt down when it must wait, as hosted sign-in services do.
void HoldOff(Response& response, int seconds) {
  if (seconds == 0) return;
  // Set before the throw because the host keeps the answer's headers when it catches a Refusal.
  response.SetHeader("Retry-After", std::to_string(seconds));
  throw Refusal(kTooManyRequests, "too many attempts; try again later");
}

// Changes ASCII letters only and ignores the locale; the bytes of other UTF-8 characters pass
// through as they are.
std::string Lowercase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
  }
  return lower;
}

void Require(bool permitted) {
  if (!permitted) throw Refusal(kForbidden, "permission denied");
}

// `body`: the value of a PUT, the paths and values of a PATCH, null for a DELETE.
std::vector<Replacement> ReplacementsOf(const Request& request, const json& body, const Caller& caller,
                                        const NodePath& path) {
  std::vector<Replacement> replacements;
  // A PUT and a DELETE both come down to one replacement of the node at `path`, with null as the
  // value that removes it.
  if (request.method != "PATCH") {
    Require(MayWrite(caller, path, body));
    replacements.emplace_back(path, body);
    return replacements;
  }
  if (!body.is_object()) throw Refusal(kBadRequest, "an update must be an object of paths and values");
  // An empty update has no entries for the loop to check, so the right to write is checked on the
  // node itself.
  if (body.empty()) Require(MayWrite(caller, path, body));
  for (const auto& entry : body.items()) {
    NodePath target = path.Descendant(entry.key());
    // A key that adds no level would name the node itself and replace it whole, where a PATCH is
    // meant to touch only what lies below it.
    if (target.Depth() == path.Depth()) throw Refusal(kBadRequest, "a path of the update is empty");
    // Each entry is checked before the list is handed to the tree, so one forbidden path refuses
    // the whole update. A PATCH of "a" with {"b":1,"c":2} needs the right to write both a/b and
    // a/c.
    Require(MayWrite(caller, target, entry.value()));
    replacements.emplace_back(std::move(target), entry.value());
  }
  return replacements;
}

void AnswerWithValue(Response& response, const std::string& value) {
  // The tag is computed from the very text that is sent, so a client can return it in If-Match to
  // write only if the node is unchanged.
  response.SetHeader("ETag", EtagOf(value));
  response.SetContent(value, kJson);
}

// `place` is held for as long as the stream is open.
void AnswerWithStream(Response& response, std::shared_ptr<JsonTree::Watch> watch, std::shared_ptr<void> place) {
  response.SetHeader("Cache-Control", "no-cache");
  response.contentType = kEventStream;
  // No length is given and `waits` is set, so the host sends the events as chunks and calls `next`
  // on a thread of the stream's own. The closure owns the watch and the place; both go when the
  // host drops the source.
  response.source = HttpAnswer::Source{
      .next =
          [watch = std::move(watch), place = std::move(place)](std::string& event) {
            // No value means either that the interval ran out or that the watch has ended; Ended()
            // tells the two apart.
            const std::optional<std::string> value = watch->Next(kKeepAliveInterval);
            // A reader that fell too far behind starts again, from the present value.
            if (!value && watch->Ended()) return false;
            // The value goes in as JSON text: a node holding 5 is sent as data
            // {"path":"/","data":5}. The path is "/" because each event carries the whole watched
            // node, and the blank line ends the event.
            event = value ? fmt::format("event: put\ndata: {{\"path\":\"/\",\"data\":{}}}\n\n", *value)
                          : "event: keep-alive\ndata: null\n\n";
            return true;
          },
      .waits = true};
}

}  // namespace

// Members are initialised in the order the class declares them, so `dataDir` must stay ahead of
// the accounts, the tree and the log, which open files inside that folder.
Api::Api(const ServerOptions& options)
    : dataDir(MakeDataFolder(options.dataDir)),
      contentDir(options.contentDir),
      localProviders(options.localProviders),
      calendar(options.calendar ? options.calendar : SystemCalendar),
      accounts(dataDir),
      signInLimits(options.limits, options.clock),
      tree(dataDir / kDatabaseFile, {.values = options.limits.valuesPerRecord, .bytes = options.limits.bytesPerRecord}),
      streamsPerPlayer(options.limits.streamsPerPlayer),
      analyticsLogBytes(options.limits.analyticsLogBytes),
      analytics(dataDir / kAnalyticsFile, std::ios::app) {
  const NodePath mailCounter("Version/MailID");
  // The precondition lets the 0 in only while the node still reads as null, so a restart does not
  // reset a counter that has moved on.
  tree.Write({Replacement(mailCounter, 0)}, Precondition{mailCounter, EtagOf("null")});
  if (!std::filesystem::exists(dataDir / kRemoteConfigFile))
    std::ofstream(dataDir / kRemoteConfigFile) << kDefaultRemoteConfig;
}

void Api::Handle(const Request& request, Response& response) {
  // Every write that is not a PUT or a PATCH is taken as a removal, so no other method may get that far.
  if (std::ranges::count(kServedMethods, request.method) == 0) {
    response.SetHeader("Allow", fmt::format("{}", fmt::join(kServedMethods, ", ")));
    throw Refusal(kMethodNotAllowed, "no such method");
  }
  std::string_view address = request.path;
  const bool get = request.method == "GET" || request.method == "HEAD";
  const bool post = request.method == "POST";

  // What fits no branch ends as a 404, and that includes a known address with the wrong method,
  // such as a POST to /db/ or a PUT to /config.
  if (!post && RemovePrefix(address, "/db/")) {
    ServeDatabase(address, request, response);
  } else if (post && RemovePrefix(address, "/auth/")) {
    const Session session = SignIn(address, request, response);
    const json answer{{"uid", session.caller.uid}, {"token", session.token}, {"email", session.caller.staffEmail}};
    response.SetContent(answer.dump(), kJson);
  } else if (get && RemovePrefix(address, "/content/")) {
    ServeFile(contentDir, address, response);
  } else if (get && address == "/config") {
    ServeRemoteConfig(response);
  } else if (post && address == "/analytics") {
    LogEvent(request, response);
    response.SetContent("{}", kJson);
  } else if (get && address == "/ping") {
    response.SetContent("quorinel\n", "text/plain");
  } else {
    throw Refusal(kNotFound, "no such address");
  }
}

// The host runs these requests directly on an event loop thread, and the rest on workers. An
// address added here that can block would hold up the other connections of that loop.
bool Api::IsQuick(const Request& request) {
  const std::string_view path = request.path;
  return (request.method == "GET" || request.method == "HEAD") &&
         (path.starts_with("/content/") || path == "/config" || path == "/ping");
}

Caller Api::Authenticate(const Request& request) {
  const std::string header = request.Header("Authorization");
  std::string_view token = header;
  // `token` is a view into `header`, which must outlive it. The scheme must match exactly, capital
  // and single space included; a header without it is answered like an unknown token.
  std::optional<Caller> caller = RemovePrefix(token, "Bearer ") ? accounts.FindCaller(token) : std::nullopt;
  if (!caller) throw Refusal(kUnauthorized, "not signed in");
  return *std::move(caller);
}

Session Api::SignIn(std::string_view method, const Request& request, Response& response) {
  if (method == "anonymous") {
    HoldOff(response, signInLimits.TrySignUp(request.remoteAddress));
    return accounts.SignInAnonymously();
  }
  if (method == "password") {
    const json body = ParseBody(request);
    const std::string email = TextField(body, "email"), password = TextField(body, "password");
    // Attempts are counted under the lowercase address, so "Ann@x" and "ann@x" share one count.
    // The sign-in itself gets the address as it was typed.
    const std::string account = Lowercase(email);
    // Comes before the password is checked, so an attempt that must wait costs no hash.
    HoldOff(response, signInLimits.TryPassword(account, request.remoteAddress));
    std::optional<Session> session = accounts.SignInWithPassword(email, password);
    if (!session) throw Refusal(kUnauthorized, "wrong e-mail address or password");
    // Must name the same account and address as TryPassword did, since those are what the attempt
    // was counted under.
    signInLimits.PasswordWasRight(account, request.remoteAddress);
    return *std::move(session);
  }
  if (method != "provider") throw Refusal(kNotFound, "no such way to sign in");

  // No provider is asked whether the token is genuine: it simply names the account. That is fit for one machine only.
  if (!localProviders || !IsLoopback(request.remoteAddress))
    throw Refusal(kForbidden, "provider sign-ins are not enabled on this server");
  const json body = ParseBody(request);
  const std::string provider = TextField(body, "provider");
  if (std::ranges::count(kProviders, provider) == 0) throw Refusal(kBadRequest, "unknown provider");
  return accounts.SignInWithProvider(provider, TextField(body, "token"));
}

void Api::ServeDatabase(std::string_view address, const Request& request, Response& response) {
  const Caller caller = Authenticate(request);
  constexpr std::string_view kSuffix = ".json";
  if (!address.ends_with(kSuffix)) throw Refusal(kBadRequest, "a database address ends in .json");
  // "/db/a/b.json" arrives as "a/b.json" and names the node a/b.
  const NodePath path(address.substr(0, address.size() - kSuffix.size()));

  if (request.method == "GET" || request.method == "HEAD") {
    Require(MayRead(caller, path));
    // The header must be exactly this type; a list that merely contains it gets the plain value.
    if (request.Header("Accept") == kEventStream) {
      // Taken before the watch is made, so a player at the limit is refused without one.
      std::shared_ptr<void> place = TakeStreamPlace(caller.uid);
      return AnswerWithStream(response, std::make_shared<JsonTree::Watch>(tree, path), std::move(place));
    }
    return AnswerWithValue(response, tree.Read(path));
  }

  std::optional<Precondition> precondition;
  if (request.HasHeader("If-Match")) {
    Require(MayRead(caller, path));  // a conflict is answered with the node's value
    precondition = Precondition{path, request.Header("If-Match")};
  }
  // A DELETE's own body is ignored; null stands for the removal, and is also what the client gets
  // back.
  const json body = request.method == "DELETE" ? json() : ParseBody(request);
  // The answer is the value as it was taken: a number too long for a double is stored, and answered, rounded.
  if (tree.Write(ReplacementsOf(request, body, caller, path), precondition))
    return response.SetContent(body.dump(), kJson);
  // The write was not made because the node no longer matches If-Match. The answer carries the
  // present value with its tag, so the client can merge and try again.
  response.status = kPreconditionFailed;
  AnswerWithValue(response, tree.Read(path));
}

std::shared_ptr<void> Api::TakeStreamPlace(const std::string& uid) {
  const std::scoped_lock lock(streamsMutex);
  // The lookup creates a count of 0 for a player who has no stream open.
  size_t& open = streamsByUid[uid];
  if (open >= streamsPerPlayer) {
    // Reached only when the limit itself is 0; otherwise the entry just created would stay in the
    // map for nothing.
    if (open == 0) streamsByUid.erase(uid);
    throw Refusal(kTooManyRequests, fmt::format("a player may have at most {} streams open", streamsPerPlayer));
  }
  ++open;
  // The pointer is null, but its deleter still runs when the last copy goes, and that gives the
  // place back. It takes `streamsMutex`, so a last copy must not be dropped while that is held,
  // and it uses this Api, which must outlive the streams.
  return std::shared_ptr<void>(nullptr, [this, uid](void*) {
    const std::scoped_lock lock(streamsMutex);
    if (--streamsByUid[uid] == 0) streamsByUid.erase(uid);
  });
}

// Read afresh each time, so that an edit takes effect without a restart.
void Api::ServeRemoteConfig(Response& response) const {
  // A file that is missing or malformed gives a discarded value, which fails the object check
  // below and is answered as an internal error.
  const json values = json::parse(std::ifstream(dataDir / kRemoteConfigFile), nullptr, false);
  if (!values.is_object()) throw std::runtime_error(fmt::format("{} is not a JSON object", kRemoteConfigFile));
  response.SetContent(values.dump(), kJson);
}

void Api::LogEvent(const Request& request, Response& response) {
  const Caller caller = Authenticate(request);
  const std::string name = TextField(ParseBody(request), "name");
  if (name.size() > kMaxEventNameBytes)
    throw Refusal(kBadRequest, fmt::format("an event's name holds at most {} bytes", kMaxEventNameBytes));
  // Comes after the name is checked, so a malformed event does not count towards the player's
  // limit.
  HoldOff(response, signInLimits.TryEvent(caller.uid));
  const json line{{"name", name},
                  {"time", fmt::format("{:%FT%TZ}", fmt::gmtime(static_cast<std::time_t>(calendar())))},
                  {"uid", caller.uid}};
  // dump() escapes line breaks inside the name, so each event takes exactly one line of the log.
  const std::string text = line.dump() + '\n';
  // Held from the size check through the write, so two events cannot both claim the last free
  // bytes or mix their lines.
  const std::scoped_lock lock(analyticsMutex);
  // Clears the mark of an earlier failed write; with it set, tellp() would give -1 and later
  // writes would be refused.
  analytics.clear();
  const auto size = static_cast<size_t>(analytics.tellp());
  // With a limit of 1000 bytes and 950 in use, a line of 50 still fits and one of 51 is refused
  // whole.
  if (size + text.size() > analyticsLogBytes) throw Refusal(kInsufficientStorage, "the analytics log is full");
  // The flush brings a write error to light now, so the client is not told that a lost event was
  // logged.
  if (!(analytics << text << std::flush)) throw std::runtime_error(fmt::format("cannot write {}", kAnalyticsFile));
}

}  // namespace backend
