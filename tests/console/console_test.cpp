#include "console/console_layout.h"
#include "console/management_scene_manager.h"
#include "tests/support/game/console_driver.h"
#include "tests/support/game/game_test.h"

namespace {

using Management::ManagementSceneManager;
using services::Json;
using testing::SizeIs;

class ConsoleTest : public test::GameTest {
 protected:
  ConsoleTest() {
    game.options.scene = SceneKind::Console;
    for (const char* email : {kStaff, "cs1@example.com"}) game.Backend().AddStaff(email, kPassword);
    game.Start();
  }

  void SignIn(const std::string& email = kStaff) {
    test::SignInToConsole(email, kPassword);
    auth.emplace();
    database.emplace();
    auth->SignIn(services::Credential::Password(kStaff, kPassword), *auth, [](const auto&) {});
    test::WaitUntil("the test's own sign-in", [&] { return auth->CurrentUser().has_value(); });
  }

  services::DatabaseRef Node(std::string_view path) { return database->Root(*auth->CurrentUser()).Child(path); }

  Json Stored(std::string_view path) {
    test::Wait(0.2f);
    std::optional<Json> value;
    Node(path).Read(*database, [&](const services::DatabaseResult& result) { value = result.value; });
    test::WaitUntil("a read", [&] { return value.has_value(); });
    return *value;
  }

  static constexpr const char* kStaff = "a.lee@example.com";
  static constexpr const char* kPassword = "lantern tide";
  std::optional<services::CloudAuth> auth;
  std::optional<services::CloudDatabase> database;
};

TEST_F(ConsoleTest, AWrongPasswordSaysSoAndKeepsTheForm) {
  test::StepFrames(2);
  test::Type(kStaff);
  test::PressKey(Key::Tab);
  test::Type("not this one");
  test::PressKey(Key::Enter);
  test::WaitForText("the address or the password is wrong");
  EXPECT_TRUE(test::ShowsText(kStaff));
  EXPECT_FALSE(test::ShowsText("not this one"));
  EXPECT_FALSE(log.Contains("not this one"));
  EXPECT_FALSE(test::FindVisible("Desk"));
}

TEST_F(ConsoleTest, SendsPersonalMailsUnderKeysOfTheirOwnAndLogsThem) {
  SignIn("cs1@example.com");
  EXPECT_FALSE(test::FindVisible("SendToAll"));
  test::Fill("UserId", "p1");
  for (int i = 0; i < 2; ++i) {
    test::Tap("Items/List/Content/Row31");
    test::Tap("Send");
    test::Tap("Close");
  }
  const Json mails = Stored("Users/p1/mail/mailBox");
  ASSERT_THAT(mails, SizeIs(2));
  EXPECT_EQ(mails.front()["index"], 31);
  EXPECT_TRUE(mails.front()["title"].is_number());
  EXPECT_EQ(Stored("Log/cs1")[mails.begin().key()]["user"], "p1");
  EXPECT_THAT(test::TextFaults(), testing::IsEmpty());
}

TEST_F(ConsoleTest, AnIncompleteOrUnsafeFormSendsNothing) {
  SignIn();
  const auto refuses = [](std::string_view button, std::string_view reason) {
    test::Tap(button);
    EXPECT_TRUE(test::ShowsText(reason)) << reason;
  };
  refuses("Send", "Choose what to send");
  test::Tap("Gems");
  refuses("Send", "whole number");
  test::Fill("Count", "5");
  refuses("Send", "Enter the player's user id");
  test::Fill("UserId", "p1/userData");
  refuses("Send", "not a user id");
  test::Tap("Item");
  refuses("SendToAll", "Choose an item");
  test::Tap("Items/List/Content/Row30");
  refuses("SendToAll", "one player only");
  EXPECT_TRUE(Stored("Users").is_null());
  EXPECT_EQ(Stored("Version/MailID"), 0);
}

TEST_F(ConsoleTest, AFailedSendKeepsTheFormAndCanBeRepeated) {
  SignIn();
  test::Tap("Tickets");
  test::Fill("Count", "5");
  game.Backend().Stop();
  test::Tap("SendToAll");
  test::WaitForText("Sending failed");
  EXPECT_TRUE(test::ShowsText("티켓 x5"));
  EXPECT_FALSE(test::FindVisible("Sent"));

  game.Backend().Start();
  test::Tap("SendToAll");
  test::WaitForText("Mail sent");
  EXPECT_FALSE(test::ShowsText("티켓 x5"));
  EXPECT_EQ(Stored("MailBox/mail0/desc"), "티켓 x5");
  EXPECT_EQ(Stored("Log")[services::EscapeKey("a.lee")]["mail0"],
            (Json{{"user", "all"}, {"type", "ticket"}, {"count", 5}}));
  log.TakeErrors();
}

TEST_F(ConsoleTest, TwoConsolesSendingToAllAtOnceGiveTwoMails) {
  SignIn();
  const Ref<ManagementSceneManager> first = ManagementSceneManager::Ins();
  const Ref<ManagementSceneManager> second = Management::BuildConsole(Scene::Root());
  test::SignInToConsole(kStaff, kPassword);
  // Here, unlike on two desks, both load into the same tables.
  log.TakeErrors("is used twice");
  for (const auto& console : {first, second}) {
    console->OnChangeTypeBtnClick(1);
    console->countInputfield->SetText("7");
    console->OnAllSendBtnClick();
  }
  test::WaitUntil("both mails",
                  [&] { return first->sendCompletePanel->IsActive() && second->sendCompletePanel->IsActive(); });
  EXPECT_THAT(Stored("MailBox"), SizeIs(2));
  EXPECT_EQ(Stored("Version/MailID"), 2);
}

TEST_F(ConsoleTest, ChangesOnlyTheValuesThatAPlayerHas) {
  SignIn();
  Node("Users/p1/userData").Set({{"ticket", 10}, {"item", {4, 0}}}, *database, {});
  test::Fill("UserId", "p1");
  test::Fill("TicketChange", "-20");
  test::Fill("GemChange", "5");
  test::Tap("Change");
  test::WaitForText("the player has no such value");
  test::Tap("Close");

  test::Tap(*test::FindVisible("Inventory/List/Content")->Children().at(0));
  test::Fill("ItemChange", "3");
  test::Tap("ChangeItem");
  test::Tap("Close");
  EXPECT_EQ(Stored("Users/p1"), (Json{{"command", 1}, {"userData", {{"ticket", -10}, {"item", {7, 0}}}}}));
}

}  // namespace
