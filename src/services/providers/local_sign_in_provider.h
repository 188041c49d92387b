// Stands in for a provider's SDK. It asks for an account name and hands that over as the token, which only a backend
// run with --local-providers accepts.
#pragma once

#include <memory>

#include "services/providers/sign_in_prompt.h"
#include "services/providers/sign_in_provider.h"

namespace services {

class LocalSignInProvider final : public SignInProvider {
 public:
  LocalSignInProvider(std::string name, std::shared_ptr<SignInPrompt> prompt)
      : name(std::move(name)), prompt(std::move(prompt)) {}

  void LogIn(const LoginRequest& request, const Owner& owner, Callback done) override;
  void Refresh(const Owner& owner, Callback done) override;
  std::optional<ProviderLogin> CurrentLogin() const override { return login; }
  void LogOut() override { login.reset(); }
  void Disconnect() override { login.reset(); }

 private:
  std::string name;
  std::shared_ptr<SignInPrompt> prompt;
  std::optional<ProviderLogin> login;
};

}  // namespace services
