// An outside account service that vouches for the player: Google, Facebook or Apple. Its SDK goes behind this
// interface.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/callback.h"

namespace services {

struct LoginRequest {
  std::string clientId;  // how the provider knows the game
  std::vector<std::string> scopes;
  std::string hashedNonce;  // Apple only
};

struct ProviderLogin {
  std::string token;              // the id, access or identity token
  std::string authorizationCode;  // Apple only
};

class SignInProvider : public Tracked {
 public:
  // Runs on the main thread; none when the login failed or was cancelled.
  using Callback = std::function<void(const std::optional<ProviderLogin>&)>;

  virtual void LogIn(const LoginRequest& request, const Owner& owner, Callback done) = 0;
  // Renews the present login without asking the player anything.
  virtual void Refresh(const Owner& owner, Callback done) = 0;
  virtual std::optional<ProviderLogin> CurrentLogin() const = 0;
  virtual void LogOut() = 0;
  // Logs out and gives up the permissions that the player granted.
  virtual void Disconnect() = 0;

  // Raised with true when a page of the provider's own covers the game, and with false when it goes.
  Event<bool> onGameHidden;
};

}  // namespace services
