// SignInManager's account link: the guest's node is copied into another account, which then becomes the player's.
#include "core/string_table.h"
#include "core/text_ids.h"
#include "data/save/data_manager.h"
#include "online/cloud/cloud_keys.h"
#include "online/cloud/firebase_manager.h"
#include "online/cloud/record_loader.h"
#include "online/online_screens.h"
#include "online/online_text_ids.h"
#include "online/sign_in/apple_sign_in.h"
#include "online/sign_in/facebook_manager.h"
#include "online/sign_in/sign_in_manager.h"
#include "services/cloud/database_ref.h"

using services::AuthResult;
using services::CloudUser;
using services::Credential;
using services::DatabaseResult;
using services::DatabaseStatus;

struct SignInManager::Link {
  SignType provider;
  CloudUser guest;
  services::Json moveData;  // the guest's whole node
};

namespace {

FirebaseManager& Cloud() { return *FirebaseManager::Ins(); }

// Whether `node` holds each child of `copy` as it stands there.
bool HoldsCopy(const services::Json& node, const services::Json& copy) {
  return node.is_object() && std::ranges::all_of(copy.items(), [&](const auto& child) {
           const auto found = node.find(child.key());
           return found != node.end() && *found == child.value();
         });
}

}  // namespace

void SignInManager::GoogleLink() {
  google->LogIn(configuration, this, [this](const std::optional<services::ProviderLogin>& login) {
    login ? OnLinkWithGoogle(login->token) : FailLink();
  });
}

void SignInManager::AppleLink() { appleSignIn->OnLinkWithApple(); }

void SignInManager::OnLinkWithGoogle(const std::string& idToken) {
  LinkWithCredential(SignType::Google, Credential::Google(idToken));
}

void SignInManager::OnLinkWithFacebook() {
  const auto login = FacebookManager::Ins()->provider->CurrentLogin();
  login ? LinkWithCredential(SignType::Facebook, Credential::Facebook(login->token)) : FailLink();
}

void SignInManager::LinkWithCredential(SignType provider, const Credential& credential) {
  if (isBusy) return;
  if (!Cloud().user) return FailLink();
  isBusy = true;
  DataManager::Ins()->isAccountLink = true;
  online_screens::SetLoadingOverlay(true);  // progress made from here on would miss the copy

  const CloudUser guest = *Cloud().user;
  Cloud().NodeOf(guest).Read(this, [=, this](const DatabaseResult& node) {
    if (!node) return FailLink();
    const Link link{provider, guest,
                    node.value.is_object() ? WithoutConsoleMarks(node.value) : services::Json::object()};
    Cloud().Auth().Authenticate(credential, this, [this, link](const AuthResult& result) {
      if (!result.user) return FailLink();
      Cloud().IsContainsUser(*result.user, Tie(this, &SignInManager::LinkTo, link, *result.user));
    });
  });
}

void SignInManager::LinkTo(const Link& link, const CloudUser& account, std::optional<bool> hasRecord) {
  if (!hasRecord) return FailLink();
  if (*hasRecord) return StayGuest(link);
  const auto linked = [this, provider = link.provider] {
    ChangeSignType(provider);
    EndLink();
    CompleteLinkedAccount();
    online_screens::ShowNewAccount();
  };
  MoveTo(link, account, linked, [this] { FailLink(); });
}

// The player goes on under a new guest account or, when that cannot be made, under the old one.
void SignInManager::StayGuest(const Link& link) {
  if (link.provider == SignType::Facebook) FacebookManager::Ins()->provider->LogOut();
  AlreadyLinkedAccount();
  Cloud().Auth().Authenticate(Credential::Anonymous(), this, [this, link](const AuthResult& result) {
    const Action end = [this] {
      EndLink();
      online_screens::RefreshAccountLabels();
    };
    result.user ? MoveTo(link, *result.user, end, end) : end();
  });
}

void SignInManager::MoveTo(const Link& link, const CloudUser& account, Action endCallback, Action failCallback) {
  const services::DatabaseRef node = Cloud().NodeOf(account);
  const auto takeOver = [=, this] {
    if (Cloud().user != link.guest || !Cloud().Auth().SetCurrentUser(account)) {
      TakeBack(link, account);
      return failCallback();
    }
    DataManager::Ins()->SetUID(account.uid);
    // A guest whose record had gone from the cloud still has the one on this device.
    if (link.moveData.contains(cloud_keys::kUserData)) {
      Cloud().AdoptUnsentChanges(link.guest.uid, link.moveData[cloud_keys::kUserData]);
      Cloud().SaveDeviceId();
    } else {
      Cloud().SaveData({});
    }
    endCallback();
  };
  node.Update(link.moveData, this, [=, this](const DatabaseResult& result) {
    if (result) return takeOver();
    if (result.status != DatabaseStatus::Unreachable) return failCallback();
    // The copy may have landed with only its answer lost: the account tells.
    node.Read(this, [=, this](const DatabaseResult& now) {
      if (!now) {
        TakeBack(link, account);
        return failCallback();
      }
      HoldsCopy(now.value, link.moveData) ? takeOver() : failCallback();
    });
  });
}

// An account left holding the copy could never be linked again, for it would seem to have a game of its own. Nobody
// waits for this.
void SignInManager::TakeBack(const Link& link, const CloudUser& account) {
  if (link.moveData.empty()) return;
  const auto removeCopy = [copy = link.moveData](const services::Json& node) -> std::optional<services::Json> {
    if (!HoldsCopy(node, copy)) return std::nullopt;
    return services::Json(nullptr);
  };
  Cloud().NodeOf(account).Transact(removeCopy, this, [](const DatabaseResult& result) {
    if (result.status != DatabaseStatus::Ok && result.status != DatabaseStatus::Aborted)
      LogWarning("An account that was not linked may still hold a copy of the guest's game");
  });
}

void SignInManager::EndLink() {
  if (std::exchange(isBusy, false)) online_screens::SetLoadingOverlay(false);
  DataManager::Ins()->isAccountLink = false;
}

void SignInManager::FailLink() {
  EndLink();
  online_screens::ShowMessage(Lang(texts::kLinkFailed));
}

void SignInManager::CompleteLinkedAccount() { online_screens::ShowMessage(Lang(texts::kAccountLinked)); }

void SignInManager::AlreadyLinkedAccount() { online_screens::ShowMessage(Lang(texts::kAccountAlreadyLinked)); }
