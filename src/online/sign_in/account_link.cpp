// SignInManager's account link: the guest's node is copied into another account, which then becomes the player's.
#include "core/string_table.h"
#include "core/text_ids.h"
#include "data/save/data_manager.h"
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
  // While an earlier copy may still be in an account, that account would seem to have a game of its own.
  if (!Cloud().user || Cloud().HasMoveUnderWay()) return FailLink();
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
  const auto linked = [this] {
    EndLink();
    CompleteLinkedAccount();
    online_screens::ShowNewAccount();
  };
  MoveTo(link, account, link.provider, linked, [this] { FailLink(); });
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
    result.user ? MoveTo(link, *result.user, SignType::Guest, end, end) : end();
  });
}

// Each step is on disk before it is sent, so that a run that ends in the middle leaves the next start to finish the
// move whole, or to undo it.
void SignInManager::MoveTo(const Link& link, const CloudUser& account, SignType type, Action endCallback,
                           Action failCallback) {
  if (Cloud().user != link.guest || !Cloud().NoteMove(account, type, link.moveData)) return failCallback();
  const auto takeOver = [=] { Cloud().TakeOverAccount() ? endCallback() : failCallback(); };
  Cloud().NodeOf(account).Update(link.moveData, this, [=, this](const DatabaseResult& result) {
    if (result) return takeOver();
    if (result.status != DatabaseStatus::Unreachable) {
      Cloud().ForgetMove();
      return failCallback();
    }
    // The copy may have landed with only its answer lost: the account tells.
    Cloud().SettleMove(Tie(this, [=](std::optional<bool> isMoved) {
      if (!isMoved) Cloud().UndoMove();
      isMoved == true ? endCallback() : failCallback();
    }));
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
