// Sends and changes whose writes fail, are refused or lose their answers, also with the console closed in between:
// each ends done once or not at all, and the console says which.
#include "console/console_layout.h"
#include "console/management_scene_manager.h"
#include "tests/console/console_test.h"

namespace test {
namespace {

using Management::ManagementSceneManager;
using testing::SizeIs;

struct Case {
  const char* name;
  const char* write;  // part of the address of the write that meets the fault
  FaultProxy::Fault fault;
  bool thenUnreachable;  // from that write on, the server cannot be reached
  const char* told;
  const char* toldWhenReopened;  // none: staff tap again instead
  bool isDone;                   // what the console was told in the end is that it was done
  int times = 1;                 // how many such writes meet the fault; 0: all
};

std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.name; }

using Fault = FaultProxy::Fault;

// A console whose writes meet the case's fault.
class FaultCase : public ConsoleTest, public testing::WithParamInterface<Case> {
 protected:
  // Taps `button` with the fault on the writes, waits for what the console says and takes its picture; the fault ends
  // then.
  void TapUnderFault(std::string_view button, std::string_view what) {
    const Case& c = GetParam();
    FaultWrites(c.write, c.fault, c.thenUnreachable, c.times);
    Tap(button);
    WaitForText(c.told);
    Shoot(fmt::format("{} - {}", what, c.name));
    PassEverything();
  }

  // Opens the console again, when the case says so, and waits for what it then says of the earlier operation.
  bool ReopenIfAsked(std::string_view what) {
    const Case& c = GetParam();
    if (!c.toldWhenReopened) return false;
    Reopen();
    WaitForText(c.toldWhenReopened);
    Shoot(fmt::format("{} - {} - reopened", what, c.name));
    return true;
  }
};

class GlobalMailFaults : public FaultCase {};

const Case kGlobalMailCases[] = {
    {"ClaimFails", "MailBox/mail0", Fault::Fail, false, "Sending failed: the server did not answer. Nothing was sent.",
     nullptr, false},
    {"ClaimLosesItsAnswer", "MailBox/mail0", Fault::LoseAnswer, false,
     "Sending failed: the server did not answer. Nothing was sent.", nullptr, false},
    {"CounterRefused", "Version/MailID", Fault::Refuse, false,
     "Sending failed: the server refused it. Nothing was sent.", nullptr, false},
    {"CounterFails", "Version/MailID", Fault::Fail, false, "Nothing was sent.", nullptr, false},
    {"CounterLosesItsAnswer", "Version/MailID", Fault::LoseAnswer, false, "Mail sent", nullptr, true},
    {"ClaimLostThenTapAgain", "MailBox/mail0", Fault::LoseAnswer, true, "Whether the mail went out is not known yet",
     nullptr, false},
    {"CounterLostThenTapAgain", "Version/MailID", Fault::LoseAnswer, true, "Whether the mail went out is not known yet",
     nullptr, false},
    {"ClaimFailsThenClosed", "MailBox/mail0", Fault::Fail, true, "not known yet",
     "The mail to everyone that was left unconfirmed was not sent.", false},
    {"ClaimLostThenClosed", "MailBox/mail0", Fault::LoseAnswer, true, "not known yet",
     "The mail to everyone that was left unconfirmed has been taken back: nothing of it was sent.", false},
    {"CounterLostThenClosed", "Version/MailID", Fault::LoseAnswer, true, "not known yet",
     "The mail to everyone that was left unconfirmed did go out, as mail0.", true},
};

// Players copy the mails below the counter, so a mail that the console calls not sent must not be in the box, where
// the next mail to everyone would release it.
TEST_P(GlobalMailFaults, EndSentOnceOrNotAtAll) {
  const Case& c = GetParam();
  SignIn();
  Tap("Tickets");
  Fill("Count", "50");
  TapUnderFault("SendToAll", "to everyone");
  const bool isSent = std::string_view(c.told) == "Mail sent";
  if (!isSent && !c.thenUnreachable) {
    EXPECT_TRUE(Stored("MailBox").is_null());
    EXPECT_EQ(Stored("Version/MailID"), 0);
  }

  if (ReopenIfAsked("to everyone")) {
    EXPECT_EQ(Stored("MailBox").size(), c.isDone ? 1u : 0u);
    Tap("Tickets");
    Fill("Count", "50");
  }
  if (!c.isDone) {
    Tap("SendToAll");
    WaitForText("Mail sent");
  }
  EXPECT_THAT(Stored("MailBox"), SizeIs(1));
  EXPECT_EQ(Stored("MailBox/mail0/count"), 50);
  EXPECT_EQ(Stored("Version/MailID"), 1);
  EXPECT_EQ(Stored("Log")[services::EscapeKey("a.lee")],
            (Json{{"mail0", {{"user", "all"}, {"type", "ticket"}, {"count", 50}}}}));
  log.TakeErrors();
}

INSTANTIATE_TEST_SUITE_P(Console, GlobalMailFaults, testing::ValuesIn(kGlobalMailCases),
                         [](const auto& info) { return std::string(info.param.name); });

class PersonalMailFaults : public FaultCase {};

const Case kPersonalMailCases[] = {
    {"Fails", "mailBox", Fault::Fail, false, "Sending failed: the server did not answer. Nothing was sent.", nullptr,
     false, 0},
    {"LosesItsAnswer", "mailBox", Fault::LoseAnswer, false, "Mail sent", nullptr, true, 0},
    {"LostThenTapAgain", "mailBox", Fault::LoseAnswer, true, "Whether the mail arrived is not known yet", nullptr,
     false},
    {"LostThenClosed", "mailBox", Fault::LoseAnswer, true, "not known yet",
     "The mail to p1 that was left unconfirmed did arrive.", true},
};

TEST_P(PersonalMailFaults, ArriveOnceOrNotAtAll) {
  const Case& c = GetParam();
  Store("Users/p1/userData/ticket", 30);
  SignIn();
  Fill("UserId", "p1");
  Tap("Gems");
  Fill("Count", "20");
  TapUnderFault("Send", "to one player");
  ReopenIfAsked("to one player");
  if (!c.isDone) {
    Tap("Send");
    WaitForText("Mail sent");
  }
  const Json mails = Stored("Users/p1/mail/mailBox");
  ASSERT_THAT(mails, SizeIs(1));
  EXPECT_EQ(mails.front()["count"], 20);
  EXPECT_THAT(Stored("Log")[services::EscapeKey("a.lee")], SizeIs(1));
  log.TakeErrors();
}

INSTANTIATE_TEST_SUITE_P(Console, PersonalMailFaults, testing::ValuesIn(kPersonalMailCases),
                         [](const auto& info) { return std::string(info.param.name); });

class ChangeFaults : public FaultCase {};

const Case kChangeCases[] = {
    {"Fails", "Users/p1/userData", Fault::Fail, false,
     "The change was not made: the server did not answer. Tap Change to try again.", nullptr, false},
    {"LosesItsAnswer", "Users/p1/userData", Fault::LoseAnswer, false, "Changed", nullptr, true},
    {"LostThenTapAgain", "Users/p1/userData", Fault::LoseAnswer, true, "Whether the change was made is not known yet",
     nullptr, false},
    {"LostThenClosed", "Users/p1/userData", Fault::LoseAnswer, true, "not known yet",
     "The change of +100 tickets and +50 gems for p1 was made.", true},
};

// The change is tapped again until the console calls it made, and it counts once.
TEST_P(ChangeFaults, CountOnceOrNotAtAll) {
  const Case& c = GetParam();
  Store("Users/p1/userData", {{"ticket", 30}, {"gem", 100}});
  SignIn();
  Fill("UserId", "p1");
  Fill("TicketChange", "100");
  Fill("GemChange", "50");
  TapUnderFault("Change", "change");
  if (ReopenIfAsked("change")) Fill("UserId", "p1");
  if (!c.isDone) {
    Tap("Change");
    WaitForText("Changed");
    EXPECT_TRUE(ShowsText("130"));
    EXPECT_TRUE(ShowsText("150"));
  }
  if (FindVisible("Changed")) Tap("Close");
  Tap("Change");  // with the fields emptied by the change, or by staff who open the console again
  WaitForText("Enter how many tickets or gems to add");
  const Json record = Stored("Users/p1/userData");
  EXPECT_EQ(record["ticket"], 130);
  EXPECT_EQ(record["gem"], 150);
  EXPECT_EQ(Stored("Users/p1/command"), 1);
  log.TakeErrors();
}

INSTANTIATE_TEST_SUITE_P(Console, ChangeFaults, testing::ValuesIn(kChangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsoleTest, AnItemChangeWhoseAnswerIsLostCountsOnceWhenTappedAgain) {
  constexpr int kStamps = 12;
  Store("Users/p1/userData", {{"ticket", 30}, {"item", Json::array({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2})}});
  SignIn();
  Fill("UserId", "p1");
  Tap(fmt::format("Inventory/List/Content/Item{}", kStamps));
  Fill("ItemChange", "5");
  FaultWrites("Users/p1/userData", Fault::LoseAnswer, true);
  Tap("ChangeItem");
  WaitForText("Whether the change was made is not known yet");
  PassEverything();
  Tap("ChangeItem");
  WaitForText("Changed");
  EXPECT_EQ(Stored(fmt::format("Users/p1/userData/item/{}", kStamps)), 7);
  log.TakeErrors();
}

TEST_F(ConsoleTest, AConsoleOpenedAgainSettlesAllThatWasLeftUnconfirmed) {
  Store("Users/p1/userData", {{"ticket", 30}, {"gem", 100}});
  SignIn();
  Fill("UserId", "p1");
  for (const char* button : {"SendToAll", "Send"}) {
    Tap("Tickets");
    Fill("Count", "5");
    FaultWrites(button == std::string_view("Send") ? "mailBox" : "MailBox", Fault::LoseAnswer, true);
    Tap(button);
    WaitForText("not known yet");
    PassEverything();
  }
  Fill("TicketChange", "100");
  FaultWrites("userData", Fault::LoseAnswer, true);
  Tap("Change");
  WaitForText("not known yet");
  PassEverything();

  Reopen();
  for (const char* told :
       {"The mail to everyone that was left unconfirmed has been taken back",
        "The mail to p1 that was left unconfirmed did arrive.", "The change of +100 tickets for p1 was made."})
    WaitForText(told);
  Shoot("reopened with three left");
  EXPECT_THAT(TextFaults(), testing::IsEmpty());
  EXPECT_TRUE(Stored("MailBox").is_null());
  EXPECT_THAT(Stored("Users/p1/mail/mailBox"), SizeIs(1));
  EXPECT_EQ(Stored("Users/p1/userData/ticket"), 130);
  log.TakeErrors();
}

// Every console writes under a name of its own, new at each start, and keeps a journal of its own: two consoles on
// one data folder, and a folder restored from a backup (as a copied one), never mark two changes alike, so each change
// lands, and neither console's journal loses what the other's holds.
TEST_F(ConsoleTest, EachConsoleWritesAsItselfBesideAnotherAndAfterARestore) {
  Store("Users/p1/userData", {{"ticket", 30}, {"gem", 100}});
  SignIn();
  const auto change = [](const Ref<ManagementSceneManager>& console, const char* tickets) {
    console->uidInputfield->SetText("p1");
    console->changeTicketInputField->SetText(tickets);
    console->OnUserDataChangeBtnClick();
    WaitUntil("the change", [&] { return console->changeCompletePanel->IsActive(); });
    console->changeCompletePanel->SetActive(false);
  };
  const Ref<ManagementSceneManager> first = ManagementSceneManager::Ins();
  change(first, "20");
  const std::filesystem::path backup = game.DataFolder() / "backup";
  std::filesystem::create_directories(backup);
  std::filesystem::copy_file(JournalFile(), backup / "console_journal.json");

  const Ref<ManagementSceneManager> second = Management::BuildConsole(Scene::Root());
  SignInToConsole(kStaff, kPassword);
  log.TakeErrors("is used twice");  // here, unlike on two desks, both load into the same tables
  change(second, "7");
  // The first one's answer is lost; what the second one keeps meanwhile leaves that in the first one's journal.
  FaultWrites("userData", Fault::LoseAnswer, true);
  first->changeTicketInputField->SetText("1");
  first->OnUserDataChangeBtnClick();
  WaitForText("Whether the change was made is not known yet");
  PassEverything();
  change(second, "2");
  EXPECT_EQ(Stored("Users/p1/userData/ticket"), 60);

  game.Kill();
  game.Start();
  SignIn();
  WaitForText("The change of +1 tickets for p1 was made.");
  game.Quit();
  std::filesystem::copy_file(backup / "console_journal.json", JournalFile(),
                             std::filesystem::copy_options::overwrite_existing);
  game.Start();
  SignIn();
  change(ManagementSceneManager::Ins(), "5");
  EXPECT_EQ(Stored("Users/p1/userData/ticket"), 65);
  const Json marks = Stored("Users/p1/userData/countWrites");
  EXPECT_THAT(marks, SizeIs(3));
  for (const auto& [writer, number] : marks.items()) EXPECT_TRUE(writer.starts_with("console-")) << writer;
  // The journal of the console that was closed beside the first is taken over and goes.
  EXPECT_FALSE(std::filesystem::exists(game.DataFolder() / "console_journal-2.json"));
}

// While its journal cannot be read or written, the console says so and sends and changes nothing; once it can, it
// looks in the global mailbox before any mail to everyone, as what it could not keep may stand there unreleased.
TEST_F(ConsoleTest, AConsoleThatCannotKeepItsJournalMakesNothing) {
  Store("Users/p1/userData", {{"ticket", 30}, {"gem", 100}});
  SignIn();
  Fill("UserId", "p1");
  Tap("Tickets");
  Fill("Count", "9");
  FaultWrites("Version/MailID", Fault::Fail, true);
  Tap("SendToAll");
  WaitForText("not known yet");
  game.Kill();
  PassEverything();
  BlockJournal();

  game.Start();
  SignIn();
  WaitForText(
      "The console cannot keep its journal of unfinished sends and changes (console_journal.json cannot be read), and "
      "sends no mail and changes no count until it can");
  Shoot("journal cannot be kept");
  Fill("UserId", "p1");
  Fill("TicketChange", "5");
  Tap("Change");
  WaitForText("The change was not made: the console cannot keep its journal");
  Tap("Tickets");
  Fill("Count", "5");
  for (const char* button : {"SendToAll", "Send"}) {
    Tap(button);
    WaitForText("Nothing was sent: the console cannot keep its journal");
  }
  EXPECT_EQ(Stored("MailBox"), (Json{{"mail0", Stored("MailBox/mail0")}}));
  EXPECT_TRUE(Stored("Users/p1/mail").is_null());
  EXPECT_EQ(Stored("Users/p1/userData/ticket"), 30);

  BlockJournal(true);
  Tap("SendToAll");
  WaitForText("mail0 stands in the global mailbox, written but never released: 9 tickets");
  Tap("TakeItBack");
  WaitForText("has been taken back: nothing of it was sent.");
  Tap("SendToAll");
  WaitForText("Mail sent");
  Tap("Sent/Panel/Close");
  EXPECT_EQ(Stored("MailBox/mail0/count"), 5);
  EXPECT_EQ(Stored("Version/MailID"), 1);

  // A journal that cannot be written while the console is open stops it alike.
  BlockJournal();
  Tap("Change");
  WaitForText(
      "The change was not made: the console cannot keep its journal of unfinished sends and changes "
      "(console_journal.json cannot be written)");
  EXPECT_EQ(Stored("Users/p1/userData/ticket"), 30);
  BlockJournal(true);
  Tap("Change");
  WaitForText("Changed");
  EXPECT_EQ(Stored("Users/p1/userData/ticket"), 35);
  log.TakeErrors();
}

// A mail that went out is logged at the next start when the console was closed before its log record was written.
TEST_F(ConsoleTest, AMailLeftWithoutItsLogIsLoggedAtTheNextStart) {
  SignIn();
  Tap("Gems");
  Fill("Count", "6");
  FaultWrites("Log/", Fault::Fail, true);
  Tap("SendToAll");
  WaitForText("Mail sent");
  WaitForText("whether it was logged is not known");
  game.Kill();
  PassEverything();
  EXPECT_TRUE(staff.Read("Log").is_null());
  game.Start();
  SignIn();
  WaitForText("The mail mail0 had gone out without its log record: it is logged now.");
  EXPECT_EQ(Stored("Log")[services::EscapeKey("a.lee")],
            (Json{{"mail0", {{"user", "all"}, {"type", "gem"}, {"count", 6}}}}));
  EXPECT_EQ(Stored("Version/MailID"), 1);
  log.TakeErrors();
}

}  // namespace
}  // namespace test
