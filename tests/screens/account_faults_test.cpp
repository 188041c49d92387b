// The settings' account operations while every cloud write is refused, fails, or lands with its answer lost, with the
// game quit or killed straight after. Each ends in what the player was told, on the device and in the cloud alike.
#include "framework/transitions/transition_component.h"
#include "online/online_text_ids.h"
#include "tests/screens/economy_test.h"
#include "tests/support/game/fault_proxy.h"

namespace test {
namespace {

using Fault = FaultProxy::Fault;
using Ending = void (HeadlessGame::*)();

// Key of a row in the item table. Its count of 3 tells a kept account from a fresh one, which
// holds none.
constexpr int kBun = 10;

// NameOf uses these values as indexes into its list of names, so both must keep the same order.
enum class Operation { Reset, GuestSignOut, GoogleSignOut, Link };

class AccountUnderFaults : public EconomyTest,
                           public testing::WithParamInterface<std::tuple<Operation, Fault, Ending>> {
 protected:
  // The constructor's body runs once the members are built, so the proxy already has its address.
  // The game belongs to a base class and so exists before the proxy that asks it for the backend's
  // address.
  AccountUnderFaults() { game.options.serverUrl = proxy.Url(); }

  static void Open() {
    Tap("Settings");
    Wait(0.4f);
  }
  static void AwaitTitle() {
    WaitUntil("the title", [] { return CurrentScreen() == "title"; });
    WaitUntil("its fade", [] { return !qirn::util::TransitionComponent::Ins()->IsFadeRunning(); });
  }
  // The settings must be open. The provider's answer is prepared before the tap that asks for it,
  // and the test later signs in with the same token to reach the same account.
  static void LinkToGoogle() {
    ProvidersAnswer("nara");
    Tap("LinkAccount");
    Tap("LinkGoogle");
  }
  // True when the game said it was done.
  static bool Ask(Operation operation) {
    Open();
    if (operation == Operation::Link) {
      LinkToGoogle();
      WaitUntil("the answer",
                [] { return ShowsText(Lang(texts::kAccountLinked)) || ShowsText(Lang(texts::kLinkFailed)); });
      // The text is read before the back key closes what shows it.
      const bool isLinked = ShowsText(Lang(texts::kAccountLinked));
      Back();
      return isLinked;
    }
    // Signing out of Google goes ahead without a question, while the other two operations first
    // ask for confirmation in a popup.
    if (operation == Operation::GoogleSignOut) {
      Tap("SignOut");
    } else {
      Tap(operation == Operation::Reset ? "ResetAccount" : "SignOut");
      AnswerPopup(0);
    }
    // Either outcome ends the wait, so a refused operation returns false instead of running into
    // the time limit.
    WaitUntil("the answer",
              [] { return CurrentScreen() == "title" || ShowsText(BaseDBLang(base_texts::kNoConnection)); });
    return CurrentScreen() == "title";
  }

  FaultProxy proxy{game.Backend().Url()};
};

TEST_P(AccountUnderFaults, EndsAsThePlayerWasTold) {
  const auto [operation, fault, ending] = GetParam();
  StartInLobby();
  const Visitor guest = Me();
  if (operation == Operation::GoogleSignOut) {
    Open();
    LinkToGoogle();
    Dismiss(Lang(texts::kAccountLinked));
    Tap("Close");
    Wait(0.4f);
  }
  // Both amounts differ from a new player's 30 and 100, so the final balance shows whether the old
  // account or a new one was loaded.
  SetBalance(7, 55);
  Save().SetItemCnt(Table::Item()[kBun], 3);
  const Visitor player = Me();
  const Json node = Stored("");

  proxy.SetWriteFault(fault);
  const bool isDone = Ask(operation);
  // With LoseAnswer the write lands, so the game must still find out that it succeeded. Signing
  // out of Google is expected to succeed under each fault.
  EXPECT_EQ(isDone, operation == Operation::GoogleSignOut || fault == Fault::LoseAnswer);
  (game.*ending)();
  // Lifted only after the game has ended, so that whatever it writes while quitting meets the
  // fault too.
  proxy.SetWriteFault(Fault::None);

  // Goes straight to the backend, past the proxy and the game, to learn which account the
  // provider's token belongs to.
  const Visitor google = SignIn(game.Backend().Url(), "provider", {{"provider", "google"}, {"token", "nara"}});
  const bool isGone = isDone && operation != Operation::GoogleSignOut && operation != Operation::Link;
  // A guest's finished reset or sign-out must leave no record. In the other cases the record must
  // equal the copy taken before the fault was set.
  EXPECT_EQ(player.Read(player.Node()), isGone ? Json() : node);
  if (operation == Operation::Link) EXPECT_EQ(google.Read(google.Node() + "/userData").is_null(), !isDone);

  game.Start();
  // After this sign-out the game starts without an account, so the same Google account is signed
  // in again to see that its progress is still there.
  if (operation == Operation::GoogleSignOut) {
    BootToSignIn();
    ProvidersAnswer("nara");
    SignIns().SignInWithGoogle();
  }
  Boot();
  const bool isGoogle = operation == Operation::GoogleSignOut || (operation == Operation::Link && isDone);
  EXPECT_EQ(Save().SignInType(), isGoogle ? SignType::Google : SignType::Guest);
  if (isGoogle) {
    EXPECT_EQ(Cloud().userId, google.uid);
  } else if (isGone) {
    EXPECT_NE(Cloud().userId, guest.uid);
  } else {
    EXPECT_EQ(Cloud().userId, guest.uid);
  }
  ExpectBalance(isGone ? kTickets : 7, isGone ? kGems : 55);
  ExpectHeld(kBun, isGone ? 0 : 3);
}

// GoogleTest needs a distinct name for each case, so all three parameters go into it.
std::string NameOf(const testing::TestParamInfo<AccountUnderFaults::ParamType>& info) {
  const auto [operation, fault, ending] = info.param;
  constexpr const char* operations[] = {"Reset", "GuestSignOut", "GoogleSignOut", "Link"};
  constexpr const char* faults[] = {"", "Failed", "Refused", "AnswerLost"};
  return fmt::format("{}{}{}", operations[static_cast<int>(operation)], faults[static_cast<int>(fault)],
                     ending == &HeadlessGame::Quit ? "ThenQuit" : "ThenKill");
}

INSTANTIATE_TEST_SUITE_P(Settings, AccountUnderFaults,
                         testing::Combine(testing::Values(Operation::Reset, Operation::GuestSignOut,
                                                          Operation::GoogleSignOut, Operation::Link),
                                          testing::Values(Fault::Refuse, Fault::Fail, Fault::LoseAnswer),
                                          testing::Values(&HeadlessGame::Quit, &HeadlessGame::Kill)),
                         NameOf);

}  // namespace
}  // namespace test
