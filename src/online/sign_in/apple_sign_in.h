// The front of the Apple-ID login, which ties each login to a fresh nonce.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "services/cloud/cloud_auth.h"
#include "services/providers/sign_in_provider.h"

class AppleSignIn : public Component {
 public:
  std::unique_ptr<services::SignInProvider> appleAuthManager;  // none where Apple's login is not to be had

  void OnOpen() { SetActive(false); }
  void SignInWithApple();
  void OnLinkWithApple();

  static std::string GenerateRandomString(int length);
  static std::string GenerateSHA256NonceFromRawNonce(std::string_view rawNonce);

 private:
  // Gives the cloud's credential, or none.
  void LogIn(std::function<void(const std::optional<services::Credential>&)> done);
};
