/*
 * Exchanges a credential for an account at the authentication service and keeps the current
 * account in memory and, when a session file is given, on disk. SignIn runs Authenticate and
 * passes the resulting user to SetCurrentUser, which stores first and announces afterwards. The
 * constructor reads the same JSON back through ParseUser, which also checks what the service
 * answers.
 */
#include "services/cloud/cloud_auth.h"

#include "engine/net/http.h"
#include "engine/storage/files.h"
#include "services/cloud/database_ref.h"
#include "services/cloud/wire.h"
#include "services/service_config.h"

namespace services {
namespace {

constexpr char kAnonymousMethod[] = "anonymous";
constexpr char kGuestField[] = "guest";

// A missing field, or one that is an object or array, becomes "", which rules the user out for uid
// and token but is accepted for email. The guest flag is compared as text, so true and "true" both
// count.
std::optional<CloudUser> ParseUser(const std::string& text) {
  const Json fields = ParseJson(text);
  if (!fields.is_object()) return std::nullopt;
  const auto field = [&](const char* name) { return TextOf(fields.value(name, Json())).value_or(""); };
  CloudUser user{field("uid"), field("token"), field("email"), field(kGuestField) == "true"};
  // The id becomes part of database paths and the token part of a header.
  if (!IsValidKey(user.uid) || user.token.empty() || user.token.find_first_of("\r\n") != std::string::npos)
    return std::nullopt;
  return user;
}

}  // namespace

Credential Credential::Anonymous() { return {kAnonymousMethod}; }

Credential Credential::Password(std::string email, std::string password) {
  return {"password", {{"email", std::move(email)}, {"password", std::move(password)}}};
}

// The outside providers share one endpoint, as the method is appended to the service's URL; the
// "provider" field tells them apart.
Credential Credential::Google(std::string idToken) {
  return {"provider", {{"provider", "google"}, {"token", std::move(idToken)}}};
}

Credential Credential::Facebook(std::string accessToken) {
  return {"provider", {{"provider", "facebook"}, {"token", std::move(accessToken)}}};
}

Credential Credential::Apple(std::string identityToken, std::string rawNonce, std::string authorizationCode) {
  return {"provider",
          {{"provider", "apple"},
           {"token", std::move(identityToken)},
           {"nonce", std::move(rawNonce)},
           {"code", std::move(authorizationCode)}}};
}

CloudAuth::CloudAuth(std::filesystem::path file) : sessionFile(std::move(file)) {
  if (!sessionFile.empty()) currentUser = ParseUser(ReadFile(sessionFile).value_or(""));
}

void CloudAuth::SignIn(const Credential& credential, const Owner& owner, Callback done) {
  Authenticate(credential, owner, Tie(this, [this, done = std::move(done)](const AuthResult& result) {
                 // An account that could not be stored is reported without a user and with refused
                 // false, so it looks like a service out of reach.
                 Call(done, result.user && !SetCurrentUser(*result.user) ? AuthResult() : result);
               }));
}

void CloudAuth::Authenticate(const Credential& credential, const Owner& owner, Callback done) {
  HttpRequest request = JsonRequest("POST", ServiceConfig::Current().authUrl + credential.method);
  request.body = Serialize(credential.fields);
  const bool isGuest = credential.method == kAnonymousMethod;
  Http::Send(std::move(request), owner, [isGuest, done = std::move(done)](const HttpResponse& response) {
    if (!response.Ok()) return Call(done, AuthResult{.refused = !IsWorthRetrying(response)});
    // A successful answer without a valid user gives an empty result that is not marked refused.
    AuthResult result{.user = ParseUser(response.body)};
    if (result.user) result.user->isGuest = isGuest;
    Call(done, result);
  });
}

bool CloudAuth::SetCurrentUser(const CloudUser& user) {
  const Json fields{{"uid", user.uid}, {"token", user.token}, {"email", user.email}, {kGuestField, user.isGuest}};
  // Written before memory changes, so that a failed write leaves the current user in place and
  // raises no event.
  if (!sessionFile.empty() && !WriteFileAtomically(sessionFile, Serialize(fields), FileAccess::OwnerOnly)) return false;
  currentUser = user;
  onUserChanged.Raise();
  return true;
}

void CloudAuth::SignOut() {
  if (!currentUser) return;
  std::error_code error;
  if (!sessionFile.empty()) std::filesystem::remove(sessionFile, error);
  if (error) LogError("Cannot remove the stored sign-in {}: {}", sessionFile.string(), error.message());
  currentUser.reset();
  onUserChanged.Raise();
}

void CloudAuth::SetSessionAside() {
  if (currentUser && !sessionFile.empty()) {
    std::error_code error;
    // Has to come before SignOut, which deletes whatever still stands at the session path.
    std::filesystem::rename(sessionFile, sessionFile.string() + ".refused-" + currentUser->uid, error);
  }
  SignOut();
}

}  // namespace services
