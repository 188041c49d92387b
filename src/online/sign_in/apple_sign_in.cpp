/*
 * Runs Apple's login for both signing in and linking. A fresh random nonce is made, its SHA-256
 * hash goes out with the request, and the raw text joins the token in the credential, so that the
 * cloud can check that the two belong together. The result reaches SignInManager through a plain
 * function pointer.
 */
#include "online/sign_in/apple_sign_in.h"

#include "engine/os/crypto.h"
#include "engine/os/encoding.h"
#include "online/sign_in/sign_in_manager.h"

using services::Credential;

namespace {

constexpr int kNonceLength = 32;
constexpr size_t kBytesPerRound = 16;
constexpr std::string_view kNonceAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVXYZabcdefghijklmnopqrstuvwxyz-._";
static_assert(kNonceAlphabet.size() == 64);

}  // namespace

void AppleSignIn::PerformFirebaseAuthentication(void (*callback)(const std::optional<Credential>&)) {
  if (!appleAuthManager) return callback(std::nullopt);
  const std::string rawNonce = GenerateRandomString(kNonceLength);
  const services::LoginRequest request{.scopes = {"name", "email"},
                                       .hashedNonce = GenerateSHA256NonceFromRawNonce(rawNonce)};
  appleAuthManager->LogIn(request, this, [rawNonce, callback](const std::optional<services::ProviderLogin>& login) {
    if (!login) return callback(std::nullopt);
    callback(Credential::Apple(login->token, rawNonce, login->authorizationCode));
  });
}

void AppleSignIn::SignCallback(const std::optional<Credential>& credential) {
  if (credential) SignInManager::Ins()->SignInWithCredential(SignType::Apple, *credential);
}

void AppleSignIn::LinkCallback(const std::optional<Credential>& credential) {
  SignInManager& signIn = *SignInManager::Ins();
  // Unlike a failed sign-in, a failed link must be passed on: FailLink clears the flag that
  // AccountLinkPopup::BeginLink set, which would otherwise block the next link.
  credential ? signIn.LinkWithCredential(SignType::Apple, *credential) : signIn.FailLink();
}

std::string AppleSignIn::GenerateRandomString(int length) {
  std::string text;
  while (std::ssize(text) < length) {
    for (const unsigned char byte : RandomBytes(kBytesPerRound)) {
      // Bytes of 64 and more are dropped, which keeps the characters equally likely: 10 gives 'A',
      // 200 gives nothing. About a quarter pass, so 32 characters take about eight rounds.
      if (byte < kNonceAlphabet.size() && std::ssize(text) < length) text += kNonceAlphabet[byte];
    }
  }
  return text;
}

std::string AppleSignIn::GenerateSHA256NonceFromRawNonce(std::string_view rawNonce) { return ToHex(Sha256(rawNonce)); }
