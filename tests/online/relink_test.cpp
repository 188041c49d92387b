// A guest links to a provider's account while the answers to the game's writes are lost, and the game is killed at one
// step of the link or another. The next start finds the player linked, with the progress in the account and the game
// on it, or not linked, with the account empty and the game on the guest; and linking again goes to that account.
#include "framework/title/title_text_ids.h"
#include "online/online_text_ids.h"
#include "tests/screens/economy_test.h"
#include "tests/support/game/fault_proxy.h"

namespace test {
namespace {

using Fault = FaultProxy::Fault;

constexpr int kBun = 10;
constexpr char kAccount[] = "nara";

// When the game is killed, counted from the tap on Confirm in the provider's dialog.
enum class Moment {
  AtConfirm,
  ProviderSignInSent,  // no copy sent yet
  ThreeSeconds,        // the copy has landed, and its answer is still awaited
  ToldLinked,
  ToldFailed,  // the account could not be read after the copy, nor the copy be taken out of it
};

struct Case {
  const char* name;
  Moment moment;
  bool hasCopyAtKill;                     // in the account, when the game is killed
  bool isLinked;                          // at the next start
  Fault changesMeet = Fault::LoseAnswer;  // the guest's changes before the link
  bool isAccountCutAtStart = false;       // the next start cannot read the account at first
};

class Relink : public EconomyTest, public testing::WithParamInterface<Case> {
 protected:
  Relink() { game.options.serverUrl = proxy.Url(); }

  // As a player does it: the settings, the link, the provider's dialog.
  static void TapLinkToGoogle() {
    Tap("Settings");
    Wait(0.4f);
    Tap("LinkAccount");
    Tap("LinkGoogle");
    Wait(0.3f);
    Type(kAccount);
    Tap("TestSignIn/Panel/Confirm");
  }

  bool IsAccount(const FaultProxy::Request& request) const {
    return request.target.starts_with("/db/Users/") && request.target.find(guest) == std::string::npos;
  }

  // Every database write lands with its answer lost; where `cutsAccountReads`, every read of an account other than
  // the guest's fails once the copy has been sent to it.
  void LoseAnswers(bool cutsAccountReads) {
    proxy.SetPolicy([this, cutsAccountReads, copied = false](const FaultProxy::Request& request) mutable {
      const bool isAccount = IsAccount(request);
      if (request.IsDatabaseWrite()) {
        copied = copied || (isAccount && request.method == "PATCH");
        return Fault::LoseAnswer;
      }
      return cutsAccountReads && copied && isAccount && request.method == "GET" ? Fault::Fail : Fault::None;
    });
  }

  void KillAt(Moment moment) {
    switch (moment) {
      case Moment::AtConfirm:
        break;
      case Moment::ProviderSignInSent:
        WaitUntil("the provider's sign-in", [this] {
          return std::ranges::any_of(proxy.Seen(),
                                     [](const auto& request) { return request.target == "/auth/provider"; });
        });
        break;
      case Moment::ThreeSeconds:
        Wait(3);
        break;
      case Moment::ToldLinked:
        WaitForText(Lang(texts::kAccountLinked), 60);
        break;
      case Moment::ToldFailed:
        WaitForText(Lang(texts::kLinkFailed), 60);
        break;
    }
    game.Kill();
    proxy.SetPolicy({});
  }

  Visitor Google() { return SignIn(game.Backend().Url(), "provider", {{"provider", "google"}, {"token", kAccount}}); }

  // On the device and in the record of the account that it plays on.
  void ExpectProgress(Caller caller = Caller::current()) {
    ExpectBalance(kTickets - 2, kGems + 15, caller);
    ExpectHeld(kBun, 3, caller);
  }

  FaultProxy proxy{game.Backend().Url()};
  std::string guest;
};

TEST_P(Relink, EndsLinkedOrNotAndLinkingAgainGoesToTheSameAccount) {
  const Case& test = GetParam();
  StartInLobby();
  guest = Cloud().userId;
  // Spent, gained and found while no answer comes back: each lands, and the game cannot know it. Or turned down, so
  // that none of them is in the copy.
  proxy.SetWriteFault(test.changesMeet);
  Save().SetTicketAmount(-2);
  Save().SetGemAmount(15);
  Save().SetItemCnt(Table::Item()[kBun], 3);
  Wait(2);
  LoseAnswers(test.moment == Moment::ToldFailed);

  TapLinkToGoogle();
  KillAt(test.moment);
  const Visitor google = Google();
  EXPECT_EQ(google.Read(google.Node() + "/userData").is_object(), test.hasCopyAtKill);
  if (test.hasCopyAtKill)
    EXPECT_EQ(google.Read(google.Node() + "/userData/gem"), test.changesMeet == Fault::Refuse ? kGems : kGems + 15);

  game.Start();
  if (test.isAccountCutAtStart) {
    // The guest's node can be read, and the account cannot: the game goes on as neither until it can tell.
    proxy.SetPolicy(
        [this](const FaultProxy::Request& request) { return IsAccount(request) ? Fault::Fail : Fault::None; });
    WaitUntil(
        "the offer to try again",
        [] {
          const std::string text = BaseDBLang(base_texts::kProgressNotLoaded);
          return !text.empty() && ShowsText(text.substr(0, text.find('\n')));
        },
        60);
    proxy.SetPolicy({});
    AnswerPopup(0);
  }
  Boot();
  GoToLobby();
  EXPECT_EQ(Save().SignInType(), test.isLinked ? SignType::Google : SignType::Guest);
  EXPECT_EQ(Cloud().userId, test.isLinked ? google.uid : guest);
  Settle();
  if (!test.isLinked) EXPECT_EQ(google.Read(google.Node()), Json()) << "an account that was not linked holds nothing";
  ExpectProgress();

  if (test.isLinked) {
    Tap("Settings");
    Wait(0.4f);
    EXPECT_FALSE(Hub().settingUIComponent->accountLinkBtn->Interactable());
  } else {
    TapLinkToGoogle();
    Dismiss(Lang(texts::kAccountLinked));
    EXPECT_EQ(Save().SignInType(), SignType::Google);
    EXPECT_EQ(Cloud().userId, google.uid);
  }
  ExpectProgress();
  // What the player does from here on lands once, in the linked account.
  Save().SetGemAmount(1);
  ExpectBalance(kTickets - 2, kGems + 16);
  EXPECT_EQ(google.Read(google.Node() + "/userData/gem"), kGems + 16);
}

INSTANTIATE_TEST_SUITE_P(Link, Relink,
                         testing::Values(Case{"KilledAtConfirm", Moment::AtConfirm, false, false},
                                         Case{"KilledAsTheProviderSignsIn", Moment::ProviderSignInSent, false, false},
                                         Case{"KilledThreeSecondsAfterConfirm", Moment::ThreeSeconds, true, true},
                                         Case{"KilledThreeSecondsAfterConfirmWithChangesUnsent", Moment::ThreeSeconds,
                                              true, true, Fault::Refuse},
                                         Case{"KilledThreeSecondsAfterConfirmThenTheAccountOutOfReach",
                                              Moment::ThreeSeconds, true, true, Fault::LoseAnswer, true},
                                         Case{"KilledWhenToldLinked", Moment::ToldLinked, true, true},
                                         Case{"KilledWhenToldItFailed", Moment::ToldFailed, true, false}),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace test
