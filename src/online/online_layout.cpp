/*
 * Hangs one child object per service under the parent and gives the sign-in services their local
 * providers. The providers are separate objects that share one prompt.
 */
#include "online/online_layout.h"

#include "online/assets/addressable_manager.h"
#include "online/cloud/firebase_manager.h"
#include "online/connectivity/network_manager.h"
#include "online/sign_in/apple_sign_in.h"
#include "online/sign_in/facebook_manager.h"
#include "online/sign_in/sign_in_manager.h"
#include "services/providers/local_sign_in_provider.h"

void BuildOnlineServices(SceneObject& parent, const std::shared_ptr<services::SignInPrompt>& prompt) {
  const auto standIn = [&](const char* name) { return std::make_unique<services::LocalSignInProvider>(name, prompt); };

  parent.AddChild("FirebaseManager").Add<FirebaseManager>();
  parent.AddChild("AddressableManager").Add<AddressableManager>();
  parent.AddChild("NetworkManager").Add<NetworkManager>();
  // FacebookManager::OnCreate uses the provider, so it must be assigned before that runs.
  parent.AddChild("FacebookManager").Add<FacebookManager>().provider = standIn("Facebook");

  auto& signIn = parent.AddChild("SignInManager").Add<SignInManager>();
  signIn.google = standIn("Google");
  // SignInManager::OnCreate switches this front's object off, but only if the pointer is set by
  // then.
  signIn.appleSignIn = signIn.Object().AddChild("AppleSignIn").Add<AppleSignIn>();
  signIn.appleSignIn->appleAuthManager = standIn("Apple");
}
