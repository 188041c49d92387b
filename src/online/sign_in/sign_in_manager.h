// Signing in on the title screen, linking a guest's progress to a provider's account, and signing out.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/mono_singleton.h"
#include "data/save/save_types.h"
#include "services/cloud/cloud_auth.h"
#include "services/providers/sign_in_provider.h"

class AppleSignIn;

class SignInManager : public MonoSingleton<SignInManager> {
 public:
  // The title screen's buttons, in order.
  std::vector<SignType> aosSignType{SignType::Google, SignType::Facebook, SignType::Guest};
  std::vector<SignType> iosSignType{SignType::Apple, SignType::Google, SignType::Facebook, SignType::Guest};
  std::unique_ptr<services::SignInProvider> google;
  Ref<AppleSignIn> appleSignIn;

  // Shows the title's sign-in buttons exactly while the player can and must sign in.
  void UpdateSignInBtn();
  void ChangeSignType(SignType type);

  // Signing in (sign_in_manager.cpp). The start-up sequence learns of success through the stored sign-in type.

  void OnGuestPopupBtnClick();
  void SignInWithGuest();
  void SignInWithGoogle();
  void OnSignInWithGoogleSilently();
  void SignInWithFacebook();
  // With the login that Facebook already holds.
  void OnSignInWithFacebookSilently();
  void SignInWithApple();
  // Signs in to the cloud, then loads the account's record or, for a new account, uploads this device's.
  void SignInWithCredential(SignType provider, const services::Credential& credential);

  // Wipes the local save and signs out of the provider and of the cloud.
  void SignOutProc();
  void OnSignOutBtnClick();
  void SignOutFromGuest();
  void OnDisconnect();

  // Linking (account_link.cpp); FacebookManager::FacebookLink is the third way in. The player stays on the guest
  // account until the copy of it is complete, so a link that fails or is cancelled changes nothing, and says so.

  void GoogleLink();
  void AppleLink();
  void OnLinkWithGoogle(const std::string& idToken);
  void OnLinkWithFacebook();
  void LinkWithCredential(SignType provider, const services::Credential& credential);
  void CompleteLinkedAccount();
  void AlreadyLinkedAccount();
  void FailLink();

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;

 private:
  struct Link;

  bool CanSignIn() const;
  void OnGoogleLogin(const std::optional<services::ProviderLogin>& login);
  void OnRecordKnown(SignType provider, std::optional<bool> hasRecord);
  void StartRecord(SignType type);
  void FinishSignIn(SignType type);
  void FailSignIn();

  void LinkTo(const Link& link, const services::CloudUser& account, std::optional<bool> hasRecord);
  void StayGuest(const Link& link);
  // Writes the guest's node into `account`, then makes that the player's, signed in as `type`. A copy that cannot be
  // made the player's is taken out of the account again.
  void MoveTo(const Link& link, const services::CloudUser& account, SignType type, Action endCallback,
              Action failCallback);
  void EndLink();

  services::LoginRequest configuration;  // Google's
  bool isBusy = false;                   // a sign-in or link is talking to the cloud
};
