// The whole game, with a look at its cloud from the outside and provider logins that answer by themselves.
#pragma once

#include "data/save/data_manager.h"
#include "framework/title/loading_ui_component.h"
#include "online/cloud/firebase_manager.h"
#include "online/sign_in/apple_sign_in.h"
#include "online/sign_in/facebook_manager.h"
#include "online/sign_in/sign_in_manager.h"
#include "services/cloud/cloud_database.h"
#include "services/providers/local_sign_in_provider.h"
#include "tests/server/visitor.h"
#include "tests/support/game/game_test.h"

namespace test {

class OnlineGameTest : public GameTest {
 protected:
  using Json = nlohmann::json;

  static DataManager& Save() { return *DataManager::Ins(); }
  static FirebaseManager& Cloud() { return *FirebaseManager::Ins(); }
  static SignInManager& SignIns() { return *SignInManager::Ins(); }

  // A guest, at "tap to continue".
  void StartToTitle() {
    game.Start();
    BootToTitle();
  }

  // The same on a new data folder, signed in with a provider's account.
  void StartOnNewDevice(void (SignInManager::*signIn)(), const std::string& account) {
    StartToSignIn();
    ProvidersAnswer(account);
    (SignIns().*signIn)();
    WaitForTitle();
  }

  void StartToSignIn() {
    game.options.dataFolder = devices / std::to_string(++deviceCount);
    game.Start();
    BootToSignIn();
  }

  static void WaitForTitle() {
    WaitUntil("the title", [] { return qirn::ui::LoadingUIComponent::Ins()->IsInteractable(); });
  }

  // None cancels.
  static void ProvidersAnswer(std::optional<std::string> account) {
    struct Prompt : services::SignInPrompt {
      void AskAccountName(const std::string&, Answer answer) override { answer(account); }
      std::optional<std::string> account;
    };
    const auto prompt = std::make_shared<Prompt>();
    prompt->account = std::move(account);
    for (auto* provider :
         {&SignIns().google, &FacebookManager::Ins()->provider, &SignIns().appleSignIn->appleAuthManager})
      *provider = std::make_unique<services::LocalSignInProvider>("Test", prompt);
  }

  // Until nothing more is sent: a completion may start the next operation a frame later.
  static void Settle() {
    int idleFrames = 0;
    WaitUntil("the cloud", [&] { return (idleFrames = Cloud().Database().IsIdle() ? idleFrames + 1 : 0) > 5; });
  }

  Visitor Me() { return {game.Backend().Url(), Cloud().user->uid, Cloud().user->token}; }
  Json Stored(const std::string& path) {
    Settle();
    return Me().Read(Me().Node() + "/" + path);
  }
  void Store(const std::string& path, const Json& value) {
    Settle();
    ASSERT_EQ(Me().Write(Me().Node() + "/" + path, value), 200);
  }

 private:
  TempDir devices;
  int deviceCount = 0;
};

}  // namespace test
