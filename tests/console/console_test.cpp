/*
 * Signs in to the operator console, fills in its forms and reads the database directly to see what
 * was really written. The fixture starts a game on a backend of its own for each test, so mail
 * numbers begin at mail0 and the database holds only what the test stores. Requests pass through a
 * proxy, and a policy set there decides which of them fail or are refused; stopping the backend
 * fails them all. What the console reports is waited for before the database is read, since a send
 * finishes only some frames after its tap.
 */
#include "tests/console/console_test.h"

#include "console/console_layout.h"
#include "console/management_scene_manager.h"

namespace test {
namespace {

using Management::ManagementSceneManager;
using testing::SizeIs;

// The address survives a failed attempt, so only the password need be typed again. The password
// itself must show up neither on the screen nor in the log, and the missing Desk shows that nobody
// was signed in.
TEST_F(ConsoleTest, AWrongPasswordSaysSoAndKeepsTheForm) {
  StepFrames(2);
  Type(kStaff);
  PressKey(Key::Tab);
  Type("not this one");
  PressKey(Key::Enter);
  WaitForText("the address or the password is wrong");
  EXPECT_TRUE(ShowsText(kStaff));
  EXPECT_FALSE(ShowsText("not this one"));
  EXPECT_FALSE(log.Contains("not this one"));
  EXPECT_FALSE(FindVisible("Desk"));
}

// On a slow machine or a bad connection the tables come later: the console says so and tries again, and the form takes
// a sign-in once they are in.
TEST_F(ConsoleTest, TablesThatCouldNotBeFetchedAreFetchedAgainBeforeTheFormTakesASignIn) {
  // The flag lives in the lambda, which is mutable for that reason: the first request below
  // /content/ fails and sets it, and every later one passes, so the console's own retry succeeds.
  proxy.SetPolicy([failed = false](const FaultProxy::Request& request) mutable {
    if (failed || !request.target.starts_with("/content/")) return Fault::None;
    failed = true;
    return Fault::Fail;
  });
  WaitForText("The tables could not be fetched from the content server. Trying again…");
  EXPECT_FALSE(ManagementSceneManager::Ins()->loginBtn->IsInteractable());
  SignIn();
  EXPECT_TRUE(FindVisible("Desk"));
}

TEST_F(ConsoleTest, SendsPersonalMailsUnderKeysOfTheirOwnAndLogsThem) {
  // The value is there to make p1 exist: a mail to an id without a record is refused.
  Store("Users/p1/userData/ticket", 30);
  SignIn("cs1@example.com");
  EXPECT_FALSE(FindVisible("SendToAll"));
  Fill("UserId", "p1");
  // The same item goes out twice, so the second mail would replace the first if their keys were
  // not different.
  for (int i = 0; i < 2; ++i) {
    Tap("Items/List/Content/Row31");
    Tap("Send");
    WaitForText("Mail sent");
    Tap("Close");
  }
  const Json mails = Stored("Users/p1/mail/mailBox");
  ASSERT_THAT(mails, SizeIs(2));
  EXPECT_EQ(mails.front()["index"], 31);
  EXPECT_TRUE(mails.front()["title"].is_number());
  // The log entry has the same key as the mail, below the part of the staff address before the @.
  EXPECT_EQ(Stored("Log/cs1")[mails.begin().key()]["user"], "p1");
  EXPECT_THAT(TextFaults(), testing::IsEmpty());
}

// The steps build on each other: each one mends what the last refusal named, so that the next
// check is the one that stops the form. Changing their order would bring up other reasons.
TEST_F(ConsoleTest, AnIncompleteWrongOrUnsafeFormSendsNothing) {
  SignIn();
  const auto refuses = [](std::string_view button, std::string_view reason) {
    Tap(button);
    WaitForText(reason);
    Shoot(fmt::format("refused - {}", reason));
  };
  refuses("Send", "Choose what to send");
  Tap("Gems");
  refuses("Send", "whole number");
  for (const char* count : {"0", "-15"}) {
    Fill("Count", count);
    refuses("Send", "The count must be 1 or more");
    refuses("SendToAll", "The count must be 1 or more");
    // Fill types into what the field already holds, so the field is emptied before the next count.
    Scene::Root().Find("Count")->Get<InputField>()->SetText("");
  }
  Fill("Count", "5");
  refuses("Send", "Enter the player's user id");
  // Used in a path, this id would point below the player p1, not at a player.
  Fill("UserId", "p1/userData");
  refuses("Send", "not a user id");
  Scene::Root().Find("UserId")->Get<InputField>()->SetText("");
  Fill("UserId", "nosuchplayer");
  refuses("Send", "There is no player with the user id nosuchplayer");
  Tap("Item");
  refuses("SendToAll", "Choose an item");
  Tap("Items/List/Content/Row30");
  refuses("SendToAll", "one player only");
  EXPECT_TRUE(Stored("Users").is_null());
  EXPECT_TRUE(Stored("MailBox").is_null());
  // The counter must stay at 0 as well: a refused form uses up no mail number.
  EXPECT_EQ(Stored("Version/MailID"), 0);
}

// An empty field means no expiry; anything else must be a date and time to come.
TEST_F(ConsoleTest, AnExpiryIsADateAndTimeToCome) {
  SignIn();
  Tap("Tickets");
  Fill("Count", "5");
  // The first is no date, the second a day that February does not have, and the third a real date
  // that has gone by. All three bring up the expected pattern, but only the third is also told
  // that it has passed.
  for (const char* expiry : {"next week", "2027-02-30 10:00", "2000-01-01 00:00"}) {
    Scene::Root().Find("Expiry")->Get<InputField>()->SetText(expiry);
    Tap("SendToAll");
    WaitForText("YYYY-MM-DD HH:MM");
    // The string_view makes this compare the characters; two const char* would compare addresses.
    EXPECT_EQ(ShowsText("has passed"), expiry == std::string_view("2000-01-01 00:00")) << expiry;
    Shoot(fmt::format("expiry - {}", expiry));
  }
  EXPECT_TRUE(Stored("MailBox").is_null());

  for (const char* expiry : {"2099-01-02 03:04", ""}) {
    Tap("Tickets");
    Fill("Count", "5");
    Scene::Root().Find("Expiry")->Get<InputField>()->SetText(expiry);
    Tap("SendToAll");
    WaitForText("Mail sent");
    Tap("Close");
  }
  // The typed expiry is taken as local time. The empty one is stored as the smallest date, which
  // stands for no expiry.
  EXPECT_EQ(DateTime::Parse(Stored("MailBox/mail0/time").get<std::string>()), DateTime::FromLocal(2099, 1, 2, 3, 4));
  EXPECT_EQ(DateTime::Parse(Stored("MailBox/mail1/time").get<std::string>()), DateTime::Min());
}

TEST_F(ConsoleTest, AFailedSendKeepsTheFormAndCanBeRepeated) {
  SignIn();
  Tap("Tickets");
  Fill("Count", "5");
  game.Backend().Stop();
  Tap("SendToAll");
  WaitForText("Sending failed");
  EXPECT_TRUE(ShowsText("티켓 x5"));
  EXPECT_FALSE(FindVisible("Sent"));

  game.Backend().Start();
  Tap("SendToAll");
  WaitForText("Mail sent");
  EXPECT_FALSE(ShowsText("티켓 x5"));
  // It is still mail0, so the failed attempt took no number.
  EXPECT_EQ(Stored("MailBox/mail0/desc"), "티켓 x5");
  EXPECT_EQ(Stored("Log")[services::EscapeKey("a.lee")]["mail0"],
            (Json{{"user", "all"}, {"type", "ticket"}, {"count", 5}}));
  log.TakeErrors();
}

TEST_F(ConsoleTest, AMailThatCannotBeLoggedIsStillReportedSent) {
  SignIn();
  // Only writes below /db/Log/ are refused. The mail and its counter come through, and the console
  // has to report both that the mail went out and that its log entry is missing.
  proxy.SetPolicy([](const FaultProxy::Request& request) {
    return request.IsDatabaseWrite() && request.target.starts_with("/db/Log/") ? Fault::Refuse : Fault::None;
  });
  Tap("Gems");
  Fill("Count", "7");
  Tap("SendToAll");
  WaitForText("Mail sent");
  WaitForText("The mail mail0 was sent, but it could not be logged: the server refused it.");
  Shoot("mail sent but not logged");
  EXPECT_EQ(Stored("Version/MailID"), 1);
  EXPECT_TRUE(Stored("Log").is_null());
}

TEST_F(ConsoleTest, TwoConsolesSendingToAllAtOnceGiveTwoMails) {
  SignIn();
  // Fetched before the second console is built, while there is only one that it can be.
  const Ref<ManagementSceneManager> first = ManagementSceneManager::Ins();
  const Ref<ManagementSceneManager> second = Management::BuildConsole(Scene::Root());
  SignInToConsole(kStaff, kPassword);
  // Here, unlike on two desks, both load into the same tables.
  log.TakeErrors("is used twice");
  // Nothing is waited for between the two sends, so the second begins before the first is known to
  // be done and both compete for the next mail number. Two mails and a counter of 2 show that
  // neither overwrote the other.
  for (const auto& console : {first, second}) {
    console->OnChangeTypeBtnClick(1);
    console->countInputfield->SetText("7");
    console->OnAllSendBtnClick();
  }
  WaitUntil("both mails",
            [&] { return first->sendCompletePanel->IsActive() && second->sendCompletePanel->IsActive(); });
  EXPECT_THAT(Stored("MailBox"), SizeIs(2));
  EXPECT_EQ(Stored("Version/MailID"), 2);
}

TEST_F(ConsoleTest, ChangesOnlyTheValuesThatAPlayerHas) {
  Store("Users/p1/userData", {{"ticket", 10}, {"item", {4, 0}}});
  SignIn();
  Fill("UserId", "p1");
  Fill("TicketChange", "-20");
  Fill("GemChange", "5");
  Tap("Change");
  WaitForText("Changed, but not gems: the player has no such value.");
  Tap("Close");

  Tap("Inventory/List/Content/Item0");
  Fill("ItemChange", "3");
  Tap("ChangeItem");
  WaitForText("Changed");
  Tap("Close");
  Json player = Stored("Users/p1");
  // The write count need only be there; it is taken out so that the rest can be compared whole.
  // Tickets go from 10 to -10, below zero, the first item from 4 to 7, and no gem value is
  // created.
  ASSERT_TRUE(player["userData"].contains("countWrites"));
  player["userData"].erase("countWrites");
  EXPECT_EQ(player, (Json{{"command", 1}, {"userData", {{"ticket", -10}, {"item", {7, 0}}}}}));
}

// A field left empty is no change; one that holds anything but a whole number is refused, and says so; every dash
// before a number is a minus.
TEST_F(ConsoleTest, AChangeMustBeAWholeNumber) {
  Store("Users/p1/userData", {{"ticket", 10}, {"gem", 3}, {"item", {4, 0}}});
  SignIn();
  Fill("UserId", "p1");
  Tap("Change");
  WaitForText("Enter how many tickets or gems to add");
  for (const char* amount : {"abc", "1.5", "1,5", "1e3", "5\u2212", "\u2212\u22125", "99999999999", "-"}) {
    Refill("TicketChange", amount);
    Tap("Change");
    // The message quotes the amount, so the text left by the previous round cannot satisfy this
    // wait.
    WaitForText(fmt::format("\"{}\" is no whole number. Enter whole numbers of tickets and gems", amount));
    Shoot(fmt::format("change - {}", amount));
  }
  Refill("TicketChange", "");
  Tap("Inventory/List/Content/Item0");
  for (const char* amount : {"2.5", "-"}) {
    Refill("ItemChange", amount);
    Tap("ChangeItem");
    WaitForText(fmt::format("\"{}\" is no whole number. Enter a whole number as the change", amount));
  }
  Tap("Tickets");
  for (const char* count : {"1.5", "1e3"}) {
    Refill("Count", count);
    Tap("SendToAll");
    WaitForText("Enter a whole number as the count.");
  }
  // Comparing the whole record also shows that no command or write count was added by the refused
  // changes.
  EXPECT_EQ(Stored("Users/p1"), (Json{{"userData", {{"ticket", 10}, {"gem", 3}, {"item", {4, 0}}}}}));
  EXPECT_TRUE(Stored("MailBox").is_null());

  int tickets = 10;
  // Each sign is followed by 2, so eight changes take the tickets from 10 to -6. The second sign
  // is two code points, a dash and a variation selector, and both must be read as one minus.
  for (const char* minus : {"\u2796", "\u2796\uFE0F", "\u207B", "\u02D7", "\u2212", "\u2013", "\uFF0D", "-"}) {
    Refill("TicketChange", fmt::format("{}2", minus));
    Tap("Change");
    WaitForText("Changed");
    Tap("Changed/Panel/Close");
    tickets -= 2;
    EXPECT_EQ(Stored("Users/p1/userData/ticket"), tickets) << minus;
  }
}

}  // namespace
}  // namespace test
