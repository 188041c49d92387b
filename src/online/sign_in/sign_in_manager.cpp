#include "online/sign_in/sign_in_manager.h"

#include "data/save/data_manager.h"
#include "online/assets/addressable_manager.h"
#include "online/cloud/firebase_manager.h"
#include "online/online_screens.h"
#include "online/sign_in/apple_sign_in.h"
#include "online/sign_in/facebook_manager.h"
#include "services/service_config.h"

using services::AuthResult;
using services::Credential;

namespace {

FirebaseManager& Cloud() { return *FirebaseManager::Ins(); }
bool IsSignedIn() { return DataManager::Ins()->SignInType() >= SignType::Guest; }

}  // namespace

void SignInManager::OnCreate() {
  configuration = {.clientId = services::ServiceConfig::Current().signIn.googleWebClientId,
                   .scopes = {"openid", "email"}};
  if (appleSignIn) appleSignIn->OnOpen();
}

// The stored sign-in and the preferences are two files, and either may be lost without the other.
void SignInManager::OnFirstFrame() {
  // The title would otherwise wait for a record that it can never read.
  if (IsSignedIn() && !Cloud().user) ChangeSignType(SignType::None);

  DataManager& save = *DataManager::Ins();
  if (!Cloud().user || save.SignInType() != SignType::FirstConnect) return;
  // A story under way is this account's, so signing in again keeps the place in it.
  save.LoadChatID();
  if (save.Id() != Define::DefaultChatDataID) save.SetUID(Cloud().userId);
}

void SignInManager::UpdateSignInBtn() {
  online_screens::SetSignInButtons(!IsSignedIn() && DataManager::Ins()->LanguageSetting() != Languages::NONE &&
                                   AddressableManager::Ins()->isComplete);
}

void SignInManager::ChangeSignType(SignType type) { DataManager::Ins()->SetSignInType(type); }

bool SignInManager::CanSignIn() const { return !IsSignedIn() && !isBusy; }

void SignInManager::OnGuestPopupBtnClick() {
  if (CanSignIn()) online_screens::ShowGuestWarning(Tie(this, &SignInManager::SignInWithGuest));
}

void SignInManager::SignInWithGuest() {
  if (!CanSignIn()) return;
  online_screens::HideSignInButtonsForAWhile();
  isBusy = true;
  // A new guest would take the place of the only key to the earlier one's progress.
  if (Cloud().user && Cloud().user->isGuest)
    return Cloud().IsContainsUser(*Cloud().user, Tie(this, &SignInManager::OnRecordKnown, SignType::Guest));
  Cloud().Auth().SignIn(Credential::Anonymous(), this, [this](const AuthResult& result) {
    isBusy = result.user.has_value();
    if (result.user) StartRecord(SignType::Guest);
  });
}

void SignInManager::SignInWithGoogle() {
  if (CanSignIn()) google->LogIn(configuration, this, Tie(this, &SignInManager::OnGoogleLogin));
}

void SignInManager::OnSignInWithGoogleSilently() { google->Refresh(this, Tie(this, &SignInManager::OnGoogleLogin)); }

void SignInManager::OnGoogleLogin(const std::optional<services::ProviderLogin>& login) {
  if (login) SignInWithCredential(SignType::Google, Credential::Google(login->token));
}

void SignInManager::SignInWithFacebook() {
  if (CanSignIn()) FacebookManager::Ins()->FacebookLogin();
}

void SignInManager::OnSignInWithFacebookSilently() {
  if (const auto login = FacebookManager::Ins()->provider->CurrentLogin())
    SignInWithCredential(SignType::Facebook, Credential::Facebook(login->token));
}

void SignInManager::SignInWithApple() { appleSignIn->SignInWithApple(); }

void SignInManager::SignInWithCredential(SignType provider, const Credential& credential) {
  if (!CanSignIn()) return;
  isBusy = true;
  Cloud().Auth().SignIn(credential, this, [this, provider](const AuthResult& result) {
    isBusy = result.user.has_value();
    if (!result.user) return;
    if (provider != SignType::Apple) online_screens::HideSignInButtonsForAWhile();
    Cloud().IsContainsUser(*result.user, Tie(this, &SignInManager::OnRecordKnown, provider));
  });
}

void SignInManager::OnRecordKnown(SignType provider, std::optional<bool> hasRecord) {
  if (!hasRecord) {
    isBusy = false;
    online_screens::ShowNoConnection();
  } else if (*hasRecord) {
    Cloud().LoadData(Tie(this, &SignInManager::FinishSignIn, provider), Tie(this, &SignInManager::FailSignIn));
  } else {
    StartRecord(provider);
  }
}

void SignInManager::StartRecord(SignType type) {
  // A device whose sign-in was lost still has its save, which the title has not read yet.
  if (!DataManager::Ins()->IsFirstLogin()) DataManager::Ins()->LoadGameDataFromAutoSavedGameData();
  // The sign-in type is set only once the record is there: the title goes on as soon as it is set, and would then
  // mirror the player's changes into an account that has no record.
  if (type == SignType::Facebook) {
    online_screens::ShowNewAccount();
  } else if (type != SignType::Guest) {
    Cloud().SaveCreateAccountTime();
  }
  const auto uploaded = [this, type] {
    FinishSignIn(type);
    if (type == SignType::Guest) Cloud().SaveCreateAccountTime();
  };
  Cloud().SaveData(Tie(this, uploaded), Tie(this, &SignInManager::FailSignIn));
}

void SignInManager::FinishSignIn(SignType type) {
  isBusy = false;
  ChangeSignType(type);
}

void SignInManager::FailSignIn() {
  FinishSignIn(SignType::None);
  online_screens::ShowNoConnection();
}

void SignInManager::SignOutProc() {
  const SignType type = DataManager::Ins()->SignInType();
  if (type == SignType::Facebook) FacebookManager::Ins()->provider->LogOut();
  if (type == SignType::Google) google->LogOut();
  Cloud().isDataLoad = false;
  DataManager::Ins()->DeleteAllData();
  Cloud().Auth().SignOut();
}

void SignInManager::OnSignOutBtnClick() {
  if (DataManager::Ins()->SignInType() != SignType::Guest) {
    SignOutProc();
    ChangeSignType(SignType::None);
    return online_screens::ResetTitle();
  }
  // Nobody can sign in to a guest's account again, so its node goes with it.
  const auto removed = [this] {
    SignOutProc();
    online_screens::ResetTitle();
  };
  Cloud().DeleteAllData(Tie(this, removed), online_screens::ShowNoConnection);
}

void SignInManager::SignOutFromGuest() { Cloud().Auth().SignOut(); }

void SignInManager::OnDisconnect() { google->Disconnect(); }
