/*
 * Runs the staff console and the game in turn against one backend and checks that what staff do
 * there reaches the player exactly once. The same game object plays both parts: a test quits it,
 * sets options.scene to the other kind and starts it again. Most tests note the player's balances
 * first, act in the console, then launch the game, claim what has arrived and compare the sums.
 * FaultProxy stands between console and backend where a write has to fail.
 */
#include "data/save/data_manager.h"
#include "data/tables/table.h"
#include "framework/game_ui_component.h"
#include "framework/hub_screens.h"
#include "screens/mail/mail_content.h"
#include "services/cloud/cloud_auth.h"
#include "services/cloud/cloud_database.h"
#include "tests/online/online_game_test.h"
#include "tests/support/game/console_driver.h"
#include "tests/support/game/fault_proxy.h"
#include "tests/support/game/text_seeds.h"

namespace {

using namespace test;

constexpr char kStaff[] = "a.lee@example.com";
constexpr char kPassword[] = "lantern tide";
constexpr int kStamps = 12;  // an item of which up to 99 are held

using ConsoleAndGame = OnlineGameTest;

// Sends one mail to the player, one to everybody and a direct change of balance, then lets another
// player try to write the same places.
TEST_F(ConsoleAndGame, MailsAndABalanceChangeReachThePlayerAndOnlyStaffCanSendThem) {
  game.Backend().AddStaff(kStaff, kPassword);
  game.Start();
  BootToLobby();
  // Gives the new player's record time to reach the backend, where the console will look for it.
  test::Wait(1);
  const std::string uid = Save().UID();
  const int tickets = Save().GetTicketAmount();
  const int gems = Save().GetGemAmount();
  game.Quit();

  game.options.scene = SceneKind::Console;
  game.Start();
  SignInToConsole(kStaff, kPassword);
  // Each send closes its confirmation window, so that the next taps reach the form again.
  const auto send = [](std::string_view kind, std::string_view count, std::string_view button) {
    Tap(kind);
    Fill("Count", count);
    Tap(button);
    WaitForText("Mail sent");
    Tap("Close");
  };
  Fill("UserId", uid);
  Fill("TicketChange", "100");
  Tap("Change");
  WaitForText("a new balance");
  Tap("Close");
  send("Gems", "7", "Send");
  send("Tickets", "5", "SendToAll");

  {
    // A second player who talks to the services directly, without a game, so that only the
    // server's own rules can stop the writes. The block ends this sign-in before the game starts
    // again.
    services::CloudAuth player;
    services::CloudDatabase database;
    player.SignIn(services::Credential::Anonymous(), player, [](const auto&) {});
    WaitUntil("another player's sign-in", [&] { return player.CurrentUser().has_value(); });
    // In order: the first player's mailbox and balance, the mailbox for everyone, its counter, and
    // the staff log.
    for (const std::string& path :
         {"Users/" + uid + "/mail/mailBox/forged", "Users/" + uid + "/userData/ticket", std::string("MailBox/mail1"),
          std::string("Version/MailID"), std::string("Log/forged")}) {
      std::optional<services::DatabaseStatus> status;
      database.Root(*player.CurrentUser()).Child(path).Set(9, database, [&](const services::DatabaseResult& result) {
        status = result.status;
      });
      // Waits for any answer at all; the check after it insists that the answer is a refusal and
      // not some other failure.
      WaitUntil("the refusal", [&] { return status.has_value(); });
      EXPECT_EQ(status, services::DatabaseStatus::Refused) << path;
    }
  }

  game.options.scene = SceneKind::Game;
  Launch();
  GoToLobby();
  // The direct change counts without being claimed. The two mails bring 5 tickets and 7 gems more,
  // hence 105 and 7 below.
  EXPECT_EQ(Save().GetTicketAmount(), tickets + 100);
  Tap("Mail");
  for (int mail = 0; mail < 2; ++mail) {
    Tap("Claim");
    AnswerPopup();
  }
  EXPECT_FALSE(FindVisible("Claim"));
  EXPECT_EQ(Save().GetTicketAmount(), tickets + 105);
  EXPECT_EQ(Save().GetGemAmount(), gems + 7);
}

// Staff type flags, families, keycaps, marks and noncharacters into a mail's title and words; the console lays them
// out as typed, and the player's mailbox shows them and claims each mail.
TEST_F(ConsoleAndGame, AMailOfAnyTextIsSentShownAndClaimed) {
  const auto seeds = TextLayoutSeeds();
  game.Backend().AddStaff(kStaff, kPassword);
  game.Start();
  BootToLobby();
  const std::string uid = Save().UID();
  const int tickets = Save().GetTicketAmount();
  game.Quit();

  game.options.scene = SceneKind::Console;
  game.Start();
  SignInToConsole(kStaff, kPassword);
  Fill("UserId", uid);
  for (const auto& [name, text] : seeds) {
    SCOPED_TRACE(name);
    Tap("Tickets");
    Fill("Count", "1");
    Fill("Title", text);
    Fill("Description", text);
    // The text must already be laid out correctly in the console's own fields, before it has been
    // sent.
    EXPECT_TRUE(ShowsText(text));
    Tap("Send");
    WaitForText("Mail sent");
    Tap("Close");
  }

  game.options.scene = SceneKind::Game;
  Launch();
  GoToLobby();
  Tap("Mail");
  test::Wait(1);
  // The list scrolls, so the rows are read rather than seen.
  std::vector<std::string> titles, words;
  // Reads the rows' text objects instead of the screen, so rows outside the visible part count
  // too.
  for (const Ref<MailContent>& row : qirn::ui::GameUIComponent::Ins()->mailUIComponent->mailContents) {
    titles.push_back(row->titleText->GetText());
    words.push_back(row->descText->GetText());
  }
  // The console puts the kind of reward in each, around what was typed.
  const auto holds = [](const std::string& text) { return testing::Contains(testing::HasSubstr(text)); };
  for (const auto& [name, text] : seeds) {
    EXPECT_THAT(titles, holds(text)) << name;
    EXPECT_THAT(words, holds(text)) << name;
  }
  Tap("ClaimAll");
  AnswerPopup();
  EXPECT_FALSE(FindVisible("Claim"));
  // Each mail carries one ticket, so the sum also shows that none was lost or claimed twice.
  EXPECT_EQ(Save().GetTicketAmount(), tickets + static_cast<int>(seeds.size()));
}

// The counter could not be raised, so the console took the mail back; sent again, it reaches the player once.
TEST_F(ConsoleAndGame, AMailToEveryoneThatFailedAndWasSentAgainArrivesOnce) {
  game.Backend().AddStaff(kStaff, kPassword);
  game.Start();
  BootToLobby();
  const int tickets = Save().GetTicketAmount();
  game.Quit();

  FaultProxy proxy(game.Backend().Url());
  // Refuses only the write that raises the counter. The mail itself gets into the mailbox, which
  // is the state that the console has to undo.
  proxy.SetPolicy([](const FaultProxy::Request& request) {
    const bool raisesCounter = request.IsDatabaseWrite() && request.target.starts_with("/db/Version/MailID");
    return raisesCounter ? FaultProxy::Fault::Refuse : FaultProxy::Fault::None;
  });
  game.options.scene = SceneKind::Console;
  game.options.serverUrl = proxy.Url();
  // The first round fails under the policy; the policy is cleared at its end, so the second round,
  // in a newly started console, goes through.
  for (const char* told : {"Sending failed", "Mail sent"}) {
    game.Start();
    SignInToConsole(kStaff, kPassword);
    Tap("Tickets");
    Fill("Count", "50");
    Tap("SendToAll");
    WaitForText(told);
    game.Quit();
    proxy.SetPolicy({});
  }

  game.options.scene = SceneKind::Game;
  // Back to the backend itself, without the proxy.
  game.options.serverUrl.clear();
  Launch();
  GoToLobby();
  Tap("Mail");
  Tap("ClaimAll");
  AnswerPopup();
  EXPECT_FALSE(FindVisible("Claim"));
  // 50 and not 100: the mail of the failed round must not arrive beside the second one.
  EXPECT_EQ(Save().GetTicketAmount(), tickets + 50);
}

// A payment that could not reach the cloud before the game quit is sent as a change at the next start, so it counts
// beside whatever the staff changed meanwhile, and so does a change of an item count.
TEST_F(ConsoleAndGame, AStaffChangeAndAChangeThatWasNotSentBothCount) {
  game.Backend().AddStaff(kStaff, kPassword);
  game.Start();
  BootToLobby();
  const std::string uid = Save().UID();
  // Both setters take a change, so the difference to the wanted value is passed: whatever the
  // player has, the result is 30 tickets and 5 of the item.
  Save().SetTicketAmount(30 - Save().GetTicketAmount());
  Save().SetItemCnt(Table::Item()[kStamps], 5 - Save().GetItemCnt(kStamps));
  EXPECT_EQ(Stored("userData/ticket"), 30);
  const Visitor account = Me();

  // The first round has a staff change beside the unsent one, the second has the unsent one alone.
  for (const int staffChange : {747, 0}) {
    SCOPED_TRACE(staffChange);
    const int tickets = Save().GetTicketAmount(), items = Save().GetItemCnt(kStamps);
    // With the backend down, the two changes of -1 cannot be sent and have to outlast the quit.
    game.Backend().Stop();
    Save().SetTicketAmount(-1);
    Save().SetItemCnt(Table::Item()[kStamps], -1);
    test::Wait(1);
    game.Quit();
    game.Backend().Start();

    if (staffChange != 0) {
      game.options.scene = SceneKind::Console;
      game.Start();
      SignInToConsole(kStaff, kPassword);
      Fill("UserId", uid);
      Fill("TicketChange", std::to_string(staffChange));
      Tap("Change");
      WaitForText("a new balance");
      game.Quit();
      // The stored balance shows the staff's change alone, as the player's -1 is not yet known to
      // the cloud.
      EXPECT_EQ(account.Read(account.Node() + "/command"), 1);
      EXPECT_EQ(account.Read(account.Node() + "/userData/ticket"), tickets + staffChange);
      // Stands in for a staff change of the item count, written straight into the record: the
      // stored count goes from 5 to 8.
      ASSERT_EQ(account.Write(account.Node() + "/userData/item/" + std::to_string(kStamps), items + 3), 200);
    }

    game.options.scene = SceneKind::Game;
    Launch();
    GoToLobby();
    // In the first round 5 - 1 + 3 = 7, in the second 7 - 1 = 6.
    const int expectedItems = items - 1 + (staffChange != 0 ? 3 : 0);
    EXPECT_EQ(Save().GetTicketAmount(), tickets - 1 + staffChange);
    EXPECT_EQ(Stored("userData/ticket"), tickets - 1 + staffChange);
    EXPECT_EQ(Save().GetItemCnt(kStamps), expectedItems);
    EXPECT_EQ(Stored("userData/item/" + std::to_string(kStamps)), expectedItems);
  }
  // The tickets over both rounds: 30 - 1 + 747 = 776, then 776 - 1 = 775.
  EXPECT_EQ(Save().GetTicketAmount(), 775);
}

}  // namespace
