// The client of the authentication service. It keeps the current user, and can remember them from run to run.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/scene/callback.h"
#include "services/cloud/cloud_user.h"

namespace services {

struct Credential {
  // Makes a new account every time.
  static Credential Anonymous();
  static Credential Password(std::string email, std::string password);
  static Credential Google(std::string idToken);
  static Credential Facebook(std::string accessToken);
  static Credential Apple(std::string identityToken, std::string rawNonce, std::string authorizationCode);

  std::string method;
  std::map<std::string, std::string> fields;
};

struct AuthResult {
  std::optional<CloudUser> user;
  bool refused = false;  // without a user: the service said no, as opposed to being out of reach
};

class CloudAuth : public Tracked {
 public:
  using Callback = std::function<void(const AuthResult&)>;

  // Restores the user stored in `sessionFile`, which only its owner can read. With no file, nobody is remembered.
  explicit CloudAuth(std::filesystem::path sessionFile = {});

  const std::optional<CloudUser>& CurrentUser() const { return currentUser; }

  // On success the account becomes the current user; a failure leaves the current user alone.
  void SignIn(const Credential& credential, const Owner& owner, Callback done);
  // The same without changing the current user, so that an account can be prepared before the player is moved to it.
  void Authenticate(const Credential& credential, const Owner& owner, Callback done);
  // False, with nothing changed, when the user could not be stored.
  bool SetCurrentUser(const CloudUser& user);
  void SignOut();
  // Signs out of a session that the service does not know. Its file is set aside rather than deleted: it is the only
  // key to a guest's account, and the game may merely have been pointed at the wrong server.
  void SetSessionAside();

  Event<> onUserChanged;

 private:
  std::filesystem::path sessionFile;
  std::optional<CloudUser> currentUser;
};

}  // namespace services
