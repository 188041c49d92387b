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
  void SignInWithApple() { PerformFirebaseAuthentication(SignCallback); }
  void OnLinkWithApple() { PerformFirebaseAuthentication(LinkCallback); }

  static std::string GenerateRandomString(int length);
  static std::string GenerateSHA256NonceFromRawNonce(std::string_view rawNonce);

 private:
  // Logs in with Apple and hands on the credential for the cloud, or none.
  void PerformFirebaseAuthentication(void (*callback)(const std::optional<services::Credential>&));
  static void SignCallback(const std::optional<services::Credential>& credential);
  static void LinkCallback(const std::optional<services::Credential>& credential);
};
