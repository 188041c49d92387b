#include "data/save/data_manager.h"
#include "services/cloud/cloud_auth.h"
#include "services/cloud/cloud_database.h"
#include "tests/support/game/console_driver.h"
#include "tests/support/game/game_test.h"

namespace {

using namespace test;

constexpr char kStaff[] = "a.lee@example.com";
constexpr char kPassword[] = "lantern tide";

DataManager& Save() { return *DataManager::Ins(); }

using ConsoleAndGame = GameTest;

TEST_F(ConsoleAndGame, MailsAndABalanceChangeReachThePlayerAndOnlyStaffCanSendThem) {
  game.Backend().AddStaff(kStaff, kPassword);
  game.Start();
  BootToLobby();
  test::Wait(1);
  const std::string uid = Save().UID();
  const int tickets = Save().GetTicketAmount();
  const int gems = Save().GetGemAmount();
  game.Quit();

  game.options.scene = SceneKind::Console;
  game.Start();
  SignInToConsole(kStaff, kPassword);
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
    services::CloudAuth player;
    services::CloudDatabase database;
    player.SignIn(services::Credential::Anonymous(), player, [](const auto&) {});
    WaitUntil("another player's sign-in", [&] { return player.CurrentUser().has_value(); });
    for (const std::string& path :
         {"Users/" + uid + "/mail/mailBox/forged", "Users/" + uid + "/userData/ticket", std::string("MailBox/mail1"),
          std::string("Version/MailID"), std::string("Log/forged")}) {
      std::optional<services::DatabaseStatus> status;
      database.Root(*player.CurrentUser()).Child(path).Set(9, database, [&](const services::DatabaseResult& result) {
        status = result.status;
      });
      WaitUntil("the refusal", [&] { return status.has_value(); });
      EXPECT_EQ(status, services::DatabaseStatus::Refused) << path;
    }
  }

  game.options.scene = SceneKind::Game;
  Launch();
  GoToLobby();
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

}  // namespace
