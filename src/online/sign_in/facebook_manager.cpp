/*
 * Logs in with Facebook for a sign-in or a link and reports success to SignInManager, which then
 * reads the token from the provider itself.
 */
#include "online/sign_in/facebook_manager.h"

#include "engine/os/time.h"
#include "online/sign_in/sign_in_manager.h"
#include "services/service_config.h"

namespace {

using Login = std::optional<services::ProviderLogin>;

void SignInWith(const Login& login) {
  if (login) SignInManager::Ins()->OnSignInWithFacebookSilently();
}

void LinkWith(const Login& login) {
  // FailLink also clears the flag that AccountLinkPopup set before it called FacebookLink.
  login ? SignInManager::Ins()->OnLinkWithFacebook() : SignInManager::Ins()->FailLink();
}

}  // namespace

void FacebookManager::OnCreate() {
  request = {.clientId = services::ServiceConfig::Current().signIn.facebookAppId,
             .scopes = {"public_profile", "email"}};
  // A scale of 0 stops scaled game time while the provider hides the game; 1 sets it running
  // again.
  provider->onGameHidden.Add(this, [](bool isHidden) { Time::SetScale(isHidden ? 0 : 1); });
}

void FacebookManager::FacebookLogin() {
  provider->CurrentLogin() ? provider->Refresh(this, SignInWith) : provider->LogIn(request, this, SignInWith);
}

void FacebookManager::FacebookLink() {
  provider->LogOut();
  provider->LogIn(request, this, LinkWith);
}

void FacebookManager::FacebookLinkAlreadyLogin() { provider->Refresh(this, LinkWith); }
