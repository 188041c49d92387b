/*
 * Drives the real sign-in and account-link screens through taps and typed names, then reads the
 * outcome from the save and the cloud user. One test goes through the local test dialog; the other
 * links a guest's progress and looks for it on a second device. The tests share helpers that start
 * the game up to the sign-in buttons and fill in the dialog.
 */
#include "core/string_table.h"
#include "core/text_ids.h"
#include "data/save/data_manager.h"
#include "framework/game_ui_component.h"
#include "framework/popups/popup_message.h"
#include "online/cloud/firebase_manager.h"
#include "online/online_text_ids.h"
#include "online/sign_in/account_link_popup.h"
#include "tests/support/game/game_test.h"

namespace test {
namespace {

DataManager& Save() { return *DataManager::Ins(); }

void SignInAs(std::string_view button, std::string_view account) {
  Tap(button);
  Wait(0.3f);
  Type(account);
  Tap("TestSignIn/Panel/Confirm");
}

class SignInViews : public GameTest {
 protected:
  void StartAtTheButtons() {
    game.Start();
    Tap("Agree");
    AnswerPopup(0);
    WaitUntil("the sign-in buttons", [] { return bool(FindVisible("SignInGuest")); });
  }

  TempDir scratch;
};

TEST_F(SignInViews, TheTestDialogTakesANameOrIsCancelled) {
  StartAtTheButtons();
  EXPECT_GT(FindVisible("SignInGoogle")->ScreenPosition().y, FindVisible("SignInFacebook")->ScreenPosition().y);
  EXPECT_FALSE(FindVisible("SignInApple"));

  // A name of blanks is refused: the dialog still shows after Confirm, so the next text goes into
  // it.
  SignInAs("SignInGoogle", "  ");
  EXPECT_TRUE(ShowsText("Local test sign-in"));
  Type("nara");
  Back();
  Tap("SignInFacebook");
  Tap("TestSignIn/Panel/Cancel");
  Wait(1);
  EXPECT_EQ(Save().SignInType(), SignType::FirstConnect);

  Tap("SignInGoogle");
  Wait(0.3f);
  // The name typed before Back must not reappear when the dialog opens again.
  EXPECT_FALSE(ShowsText("nara"));
  Type("nara");
  PressKey(Key::Enter);
  BootToTitle();
  EXPECT_EQ(Save().SignInType(), SignType::Google);
}

TEST_F(SignInViews, ALinkThatFailsSaysSoAndOneThatSucceedsCarriesTheProgressToAnotherDevice) {
  Launch();
  Save().SetTicketAmount(41);
  const int tickets = Save().GetTicketAmount();
  const std::string guest = FirebaseManager::Ins()->userId;
  const auto window = qirn::ui::GameUIComponent::Ins()->accountLinkUIComponent;
  window->OnComponentAppears();
  Wait(0.3f);
  EXPECT_FALSE(FindVisible("LinkApple"));

  // Also dismisses the failure popup, so the next tap can reach the window.
  const auto expectStillAGuest = [&] {
    WaitForText(Lang(texts::kLinkFailed).substr(0, 12));
    AnswerPopup(0);
    EXPECT_EQ(Save().SignInType(), SignType::Guest);
    EXPECT_EQ(FirebaseManager::Ins()->user.value().uid, guest);
    EXPECT_FALSE(Save().isAccountLink);
    EXPECT_TRUE(window->IsActive());
  };
  Tap("LinkFacebook");
  Back();
  expectStillAGuest();
  // The same name links below once the backend runs again, so this failed try must not use it up.
  game.Backend().Stop();
  SignInAs("LinkGoogle", "nara");
  expectStillAGuest();

  game.Backend().Start();
  SignInAs("LinkGoogle", "nara");
  WaitForText(Lang(texts::kAccountLinked).substr(0, 12));
  AnswerPopup(0);
  EXPECT_FALSE(window->IsActive());

  game.Quit();
  // With a fresh data folder the tickets can only come from the account.
  game.options.dataFolder = scratch / "other device";
  StartAtTheButtons();
  SignInAs("SignInGoogle", "nara");
  BootToTitle();
  EXPECT_EQ(Save().GetTicketAmount(), tickets);
}

}  // namespace
}  // namespace test
