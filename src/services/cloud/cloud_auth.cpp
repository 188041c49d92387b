#include "services/cloud/cloud_auth.h"

#include "engine/net/http.h"
#include "engine/storage/files.h"
#include "services/cloud/database_ref.h"
#include "services/cloud/wire.h"
#include "services/service_config.h"

namespace services {
namespace {

std::optional<CloudUser> ParseUser(const std::string& text) {
  const Json fields = ParseJson(text);
  if (!fields.is_object()) return std::nullopt;
  const auto field = [&](const char* name) { return TextOf(fields.value(name, Json())).value_or(""); };
  CloudUser user{field("uid"), field("token"), field("email")};
  // The id becomes part of database paths and the token part of a header.
  if (!IsValidKey(user.uid) || user.token.empty() || user.token.find_first_of("\r\n") != std::string::npos)
    return std::nullopt;
  return user;
}

}  // namespace

Credential Credential::Anonymous() { return {"anonymous"}; }

Credential Credential::Password(std::string email, std::string password) {
  return {"password", {{"email", std::move(email)}, {"password", std::move(password)}}};
}

Credential Credential::Google(std::string idToken) {
  return {"provider", {{"provider", "google"}, {"token", std::move(idToken)}}};
}

Credential Credential::Facebook(std::string accessToken) {
  return {"provider", {{"provider", "facebook"}, {"token", std::move(accessToken)}}};
}

Credential Credential::Apple(std::string identityToken, std::string rawNonce, std::string authorizationCode) {
  return {"provider", {{"provider", "apple"}, {"token", std::move(identityToken)}, {"nonce", std::move(rawNonce)}, {"code", std::move(authorizationCode)}}};
}

CloudAuth::CloudAuth(std::filesystem::path file) : sessionFile(std::move(file)) {
  if (!sessionFile.empty()) currentUser = ParseUser(ReadFile(sessionFile).value_or(""));
}

void CloudAuth::SignIn(const Credential& credential, const Owner& owner, Callback done) {
  Authenticate(credential, owner, Tie(this, [this, done = std::move(done)](const AuthResult& result) {
                 Call(done, result.user && !SetCurrentUser(*result.user) ? AuthResult() : result);
               }));
}

void CloudAuth::Authenticate(const Credential& credential, const Owner& owner, Callback done) {
  HttpRequest request = JsonRequest("POST", ServiceConfig::Current().authUrl + credential.method);
  request.body = Serialize(credential.fields);
  Http::Send(std::move(request), owner, [done = std::move(done)](const HttpResponse& response) {
    Call(done, response.Ok() ? AuthResult{.user = ParseUser(response.body)}
                             : AuthResult{.refused = !IsWorthRetrying(response)});
  });
}

bool CloudAuth::SetCurrentUser(const CloudUser& user) {
  const Json fields{{"uid", user.uid}, {"token", user.token}, {"email", user.email}};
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
    std::filesystem::rename(sessionFile, sessionFile.string() + ".refused-" + currentUser->uid, error);
  }
  SignOut();
}

}  // namespace services
