/*
 * Drives sign-in, sign-out and account linking through the running game against a local backend,
 * and checks both the save on the device and the record in the cloud. A test sets what the
 * provider will answer, calls the sign-in or link method, then waits for a popup or the title
 * before it looks at the result. A Visitor talks to the same backend beside the game, so it can
 * read a node that the game has already left. Lost connections come from stopping the backend or
 * from a FaultProxy, whose address must be in the options before the game starts.
 */
#include <atomic>

#include "core/string_table.h"
#include "core/text_ids.h"
#include "engine/os/main_queue.h"
#include "online/online_text_ids.h"
#include "tests/online/online_game_test.h"
#include "tests/support/game/fault_proxy.h"

namespace test {
namespace {

class SigningIn : public OnlineGameTest {
 protected:
  // Answers the popup only after isAccountLink has dropped, so that a caller goes on with no link
  // still under way.
  static void ExpectMessage(const std::string& text) {
    WaitForText(text);
    WaitUntil("the link to end", [] { return !Save().isAccountLink; });
    AnswerPopup();
  }
};

TEST_F(SigningIn, EachProviderStartsARecordAndItsSignOutWipesOnlyTheDevice) {
  // The bool tells whether the sign-in leaves a createAccountTime string in the record, which
  // Facebook's does not.
  const std::tuple<void (SignInManager::*)(), SignType, bool> providers[] = {
      {&SignInManager::SignInWithGoogle, SignType::Google, true},
      {&SignInManager::SignInWithFacebook, SignType::Facebook, false},
      {&SignInManager::SignInWithApple, SignType::Apple, true},
  };
  for (const auto& [signIn, type, notesCreation] : providers) {
    StartOnNewDevice(signIn, "ada");
    EXPECT_EQ(Save().SignInType(), type);
    EXPECT_EQ(Stored("createAccountTime").is_string(), notesCreation);

    // Taken while still signed in, because the node has to be read after the sign-out.
    const Visitor account = Me();
    const int startingGems = Save().GetGemAmount();
    // SetGemAmount adds its argument, so 1 and then 2 leave the account at startingGems + 3. The
    // device must fall back to startingGems, which tells a wiped save from a kept one.
    Save().SetGemAmount(1);
    Save().SetGemAmount(2);
    SignIns().OnSignOutBtnClick();
    Settle();
    EXPECT_EQ(Save().SignInType(), SignType::None);
    EXPECT_EQ(Save().GetGemAmount(), startingGems);
    EXPECT_EQ(account.Read(account.Node() + "/userData/gem"), startingGems + 3);
  }
}

TEST_F(SigningIn, AGuestsSignOutRemovesTheNodeOrElseChangesNothing) {
  StartToTitle();
  const Visitor guest = Me();
  // A guest's sign-out has to delete the node on the server. With no server it must fail as a
  // whole, and the guest stays signed in.
  game.Backend().Stop();
  SignIns().OnSignOutBtnClick();
  ExpectMessage(BaseDBLang(base_texts::kNoConnection));
  EXPECT_EQ(Save().SignInType(), SignType::Guest);

  game.Backend().Start();
  SignIns().OnSignOutBtnClick();
  Settle();
  // A guest ends at FirstConnect, while the provider accounts in the test above end at None.
  EXPECT_EQ(Save().SignInType(), SignType::FirstConnect);
  EXPECT_EQ(guest.Read(guest.Node()), nullptr);
}

TEST_F(SigningIn, ASignInCutShortNeverOverwritesTheAccountsRecord) {
  const Visitor ada = SignIn(game.Backend().Url(), "provider", {{"provider", "google"}, {"token", "ada"}});
  // The record is written before the game first signs in, with values that a fresh record would
  // not have, so any overwrite shows in the last two checks.
  ada.Write(ada.Node() + "/userData", {{"gem", 900}, {"ticket", 9}, {"id", 200010}});
  StartToSignIn();
  ProvidersAnswer(std::nullopt);
  SignIns().SignInWithGoogle();
  // No message is awaited for a provider that gives no account, so the test lets some time pass
  // and then checks that no user came of it.
  Wait(1);
  EXPECT_FALSE(Cloud().user);

  ProvidersAnswer("ada");
  // Stops the server at the moment the user changes: the provider's sign-in has worked, but the
  // account's record is now out of reach. The game must not take that for a new account.
  Cloud().Auth().onUserChanged.Add(Owner::Engine(), [&] { game.Backend().Stop(); });
  SignIns().SignInWithGoogle();
  ExpectMessage(BaseDBLang(base_texts::kNoConnection));
  // Types below Guest stand for a sign-in that is not complete.
  EXPECT_LT(Save().SignInType(), SignType::Guest);

  // The listener goes first, or a further change of user would stop the server again during the
  // retry.
  Cloud().Auth().onUserChanged.Remove(Owner::Engine());
  game.Backend().Start();
  SignIns().SignInWithGoogle();
  WaitForTitle();
  EXPECT_EQ(Save().GetGemAmount(), 900);
  EXPECT_EQ(Save().Id(), 200010);
}

// The account exists from the provider's sign-in on, but its record only once the first upload has landed.
TEST_F(SigningIn, ANewAccountWhoseFirstUploadFailsIsToldSoAndMayTryAgain) {
  // Android offers no Apple button.
  for (const auto& [signIn, button] :
       {std::pair{&SignInManager::SignInWithGoogle, "SignInGoogle"}, {&SignInManager::SignInWithApple, ""}}) {
    SCOPED_TRACE(button);
    FaultProxy proxy(game.Backend().Url());
    game.options.serverUrl = proxy.Url();
    // Only one write of userData is refused, so the second attempt succeeds through the same
    // proxy.
    proxy.FaultNextWrites(FaultProxy::Fault::Refuse, 1, "/userData.json");
    StartToSignIn();
    ProvidersAnswer("ada");
    (SignIns().*signIn)();
    ExpectMessage(BaseDBLang(base_texts::kNoConnection));
    WaitUntil("the sign-in buttons", [] { return FindVisible("SignInButtons") != nullptr; });
    EXPECT_LT(Save().SignInType(), SignType::Guest);
    EXPECT_FALSE(qirn::ui::LoadingUIComponent::Ins()->IsInteractable());
    const Visitor ada = Me();
    EXPECT_EQ(ada.Read(ada.Node() + "/userData"), nullptr) << "nothing is mirrored into a record that was never made";

    // An empty name means that there is no button to tap, so the method is called directly.
    std::string_view(button).empty() ? (SignIns().*signIn)() : Tap(button);
    WaitForTitle();
    EXPECT_GE(Save().SignInType(), SignType::Guest);
    const Json record = Stored("userData");
    for (const char* key : {"attendanceCnt", "lobbyID", "agreeToTerms", "gem", "ticket", "id", "sideStoryBuy"})
      EXPECT_TRUE(record.contains(key)) << key;
    // The proxy lives only for this round, so the game that talks through it has to end before it
    // does.
    game.Kill();
  }
}

TEST_F(SigningIn, ALinkMovesTheProgressAndATakenAccountKeepsItsOwn) {
  StartToTitle();
  // A staff change of the guest's balance leaves the console's mark, which is staff's alone to write.
  const Visitor staff = SignInAsNewStaff(game.Backend(), "mina@example.com");
  ASSERT_EQ(staff.Write(Me().Node() + "/userData/countWrites/console-1", 3), 200);
  Save().SetGemAmount(11);
  // Read after the 11 is added: this is the balance that the linked account must hold, and must
  // still hold after the second guest's attempt.
  const int gems = Save().GetGemAmount();
  ProvidersAnswer("ada");
  FacebookManager::Ins()->FacebookLink();
  ExpectMessage(Lang(texts::kAccountLinked));
  EXPECT_EQ(Save().SignInType(), SignType::Facebook);
  const Visitor ada = SignIn(game.Backend().Url(), "provider", {{"provider", "facebook"}, {"token", "ada"}});
  EXPECT_EQ(Cloud().userId, ada.uid);
  EXPECT_EQ(Stored("userData/gem"), gems);
  EXPECT_FALSE(Stored("userData/countWrites").contains("console-1"));

  // From here another guest tries to link the same account, which is now taken.
  StartToSignIn();
  BootToTitle();
  // Moves this guest's balance away from the linked one, so that a write to the wrong record would
  // show.
  Save().SetGemAmount(-5);
  ProvidersAnswer("ada");
  FacebookManager::Ins()->FacebookLink();
  ExpectMessage(Lang(texts::kAccountAlreadyLinked));
  EXPECT_EQ(Save().SignInType(), SignType::Guest);
  EXPECT_EQ(Stored("userData/gem"), Save().GetGemAmount());
  EXPECT_EQ(ada.Read(ada.Node() + "/userData/gem"), gems);
}

// A guest whose record has gone from the cloud plays on and links. What met the missing record never keeps later
// changes from the linked account's record, which gets each of them in this run.
TEST_F(SigningIn, AGuestWithoutARecordLinksAndItsLaterChangesReachTheNewRecord) {
  StartToTitle();
  // Storing null removes the record from the cloud while the game plays on.
  Store("userData", nullptr);
  Save().SetGemAmount(11);
  // Lets the change meet the missing record before the link starts, which is the state under test.
  Settle();
  ProvidersAnswer("ada");
  FacebookManager::Ins()->FacebookLink();
  ExpectMessage(Lang(texts::kAccountLinked));
  EXPECT_EQ(Stored("userData/gem"), Save().GetGemAmount());
  Save().SetGemAmount(-5);
  Save().SetTicketAmount(3);
  EXPECT_EQ(Stored("userData/gem"), Save().GetGemAmount());
  EXPECT_EQ(Stored("userData/ticket"), Save().GetTicketAmount());
}

TEST_F(SigningIn, ALinkCancelledOrCutAtAnyStepLeavesTheGuestPlaying) {
  StartToTitle();
  const std::string guest = Cloud().userId;
  // The server is started again before the checks, since they read the cloud. The extra gem proves
  // that the guest's changes still reach its own record after the failed link.
  const auto expectStillGuest = [&] {
    ExpectMessage(Lang(texts::kLinkFailed));
    game.Backend().Start();
    EXPECT_EQ(Save().SignInType(), SignType::Guest);
    EXPECT_EQ(Cloud().user.value().uid, guest);
    Save().SetGemAmount(1);
    EXPECT_EQ(Stored("userData/gem"), Save().GetGemAmount());
  };
  ProvidersAnswer(std::nullopt);
  // The flag is raised by hand here, and ExpectMessage waits for it to fall, so the cancelled link
  // has to clear it.
  Save().isAccountLink = true;
  SignIns().AppleLink();
  expectStillGuest();

  // A link is four requests, and each frame sees one answered and the next sent; the server goes just before that.
  for (int answered = 0; answered < 4; ++answered) {
    SCOPED_TRACE(answered);
    // Each round uses an account of its own, so nothing left by an earlier round can decide the
    // outcome.
    ProvidersAnswer("ada" + std::to_string(answered));
    if (answered == 0) game.Backend().Stop();
    SignIns().GoogleLink();
    // For answered = 3, two frames take in two answers, then WaitForWork returns with the third
    // waiting in the queue and the server stops before the fourth request is sent. The max keeps
    // round 0 from asking for -1 frames.
    StepFrames(std::max(answered - 1, 0));
    MainQueue::Current()->WaitForWork();
    game.Backend().Stop();
    expectStillGuest();
  }
}

// Whatever meets the copy, the link ends done with the copy in the account, or not done with the account left empty,
// so that it can still be linked.
TEST_F(SigningIn, ALinkEndsWithTheCopyInTheAccountOrWithTheAccountEmpty) {
  using Fault = FaultProxy::Fault;
  FaultProxy proxy(game.Backend().Url());
  game.options.serverUrl = proxy.Url();
  StartToTitle();
  Save().SetGemAmount(11);
  Settle();
  const std::string guest = Cloud().userId;
  const int gems = Save().GetGemAmount();

  // Atomic because the proxy's policy, which may run on another thread, reads it while the test
  // changes it.
  std::atomic<bool> isCut = false;  // the reads of the account after the copy
  // Builds a policy that finds the copy by its shape: a PATCH under Users whose path lacks the
  // guest's id. The lambda remembers in copied that it has passed, and from then on reads of the
  // account fail while isCut holds. The fault is captured by value because the parameter is gone
  // once the policy is returned.
  const auto copyMeets = [&](Fault fault, bool cutsReads) -> FaultProxy::Policy {
    isCut = cutsReads;
    return [&, fault, copied = false](const FaultProxy::Request& request) mutable {
      const bool isAccount =
          request.target.starts_with("/db/Users/") && request.target.find(guest) == std::string::npos;
      if (isAccount && request.method == "PATCH") return copied = true, fault;
      return copied && isCut && isAccount && request.method == "GET" ? Fault::Fail : Fault::None;
    };
  };
  // Fields are the name, the fault, whether reads are cut and whether the link succeeds. With a
  // lost answer the copy may have landed, so the outcome hangs on whether the account can be read.
  // The successful case comes last, since the game is no longer a guest after it.
  const std::tuple<const char*, Fault, bool, bool> cases[] = {
      {"refused", Fault::Refuse, false, false},
      {"failed", Fault::Fail, false, false},
      {"answer lost, and the account cannot be read", Fault::LoseAnswer, true, false},
      {"answer lost", Fault::LoseAnswer, false, true},
  };
  for (int round = 0; const auto& [name, fault, cutsReads, links] : cases) {
    SCOPED_TRACE(name);
    const std::string account = "ada" + std::to_string(round++);
    proxy.SetPolicy(copyMeets(fault, cutsReads));
    ProvidersAnswer(account);
    SignIns().GoogleLink();
    WaitForText(Lang(links ? texts::kAccountLinked : texts::kLinkFailed));
    // Reads stay cut until the message shows and open before ExpectMessage waits for the link to
    // end. Opening them earlier would let the game find the copy and turn the third case into a
    // success.
    isCut = false;
    ExpectMessage(Lang(links ? texts::kAccountLinked : texts::kLinkFailed));
    proxy.SetPolicy({});
    Settle();

    const Visitor linked = SignIn(game.Backend().Url(), "provider", {{"provider", "google"}, {"token", account}});
    EXPECT_EQ(Save().SignInType(), links ? SignType::Google : SignType::Guest);
    EXPECT_EQ(Cloud().userId, links ? linked.uid : guest);
    // An empty Json is null, so a failed link must leave no balance in the account.
    EXPECT_EQ(linked.Read(linked.Node() + "/userData/gem"), links ? Json(gems) : Json());
  }
}

}  // namespace
}  // namespace test
