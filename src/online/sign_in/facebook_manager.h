// The front of the Facebook login.
#pragma once

#include <memory>

#include "core/mono_singleton.h"
#include "services/providers/sign_in_provider.h"

class FacebookManager : public MonoSingleton<FacebookManager> {
 public:
  std::unique_ptr<services::SignInProvider> provider;

  // Renews a login that is still held instead of asking again.
  void FacebookLogin();
  // Always asks, so that the player can choose the account.
  void FacebookLink();
  void FacebookLinkAlreadyLogin();

 protected:
  void OnCreate() override;

 private:
  services::LoginRequest request;
};
