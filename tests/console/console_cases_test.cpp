// The console against two players of the real backend, through the fault stand-in: each case is what staff (and, in
// one, a player) do, what the console then says, and what each player's record holds in the end.
#include "console/console_journal.h"
#include "console/management_scene_manager.h"
#include "core/text_parsing.h"
#include "engine/scene/scene.h"
#include "engine/storage/files.h"
#include "engine/ui/input_field.h"
#include "tests/console/console_test.h"
#include "tests/support/temp_dir.h"

namespace test {
namespace {

// Declared ahead because Case takes the fixture in its act, while the fixture is itself a template
// over Case.
class ConsoleCases;

using Json = nlohmann::json;
using Fault = FaultProxy::Fault;

// One row of the table below. The test stores the starting records, signs in, runs act, waits for
// the texts in told and compares both players' records with a and b.
struct Case {
  const char* name;
  // Json and not a number, so that a case can start with text, a float, a value beyond the int
  // range, or null for no gems at all.
  Json gemsBefore;  // of player A; A starts with 35 tickets, B with 20 tickets and 50 gems
  std::function<void(ConsoleCases&)> act;
  std::vector<std::string> told;  // "{a}" and "{b}" stand for the players' user ids
  Json a, b;                      // tickets and gems in the end
};

// Lets GoogleTest print a failing case by its name instead of by its bytes.
std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.name; }

// The acts are lambdas outside the class and reach the fixture through a reference, so the using
// lines make the members that they need public.
class ConsoleCases : public ConsoleTest, public testing::WithParamInterface<Case> {
 public:
  using ConsoleTest::BlockJournal;
  using ConsoleTest::FaultWrites;
  using ConsoleTest::game;
  using ConsoleTest::JournalFile;
  using ConsoleTest::PassEverything;
  using ConsoleTest::proxy;
  using ConsoleTest::Refill;
  using ConsoleTest::Shoot;
  using ConsoleTest::staff;
  using ConsoleTest::Store;

  // Both players talk to the backend directly, past the proxy, so the faults of a case do not
  // touch their own requests. The call is qualified because ConsoleTest has a SignIn that would
  // hide the free function.
  Visitor a = test::SignIn(game.Backend().Url(), "anonymous");
  Visitor b = test::SignIn(game.Backend().Url(), "anonymous");

  // User ids are new in each run, so the expected texts carry placeholders that are filled in
  // here.
  std::string Names(std::string text) const {
    return ReplaceAll(ReplaceAll(std::move(text), "{a}", a.uid), "{b}", b.uid);
  }
  // Puts the player in the user id field and, unless told otherwise, looks them up.
  void Choose(const Visitor& player, bool looksUp = true) {
    Refill("UserId", player.uid);
    if (looksUp) Tap("Check");
  }
  // An empty string leaves that count out of the change.
  void ChangeBy(std::string_view tickets, std::string_view gems) {
    Refill("TicketChange", tickets);
    Refill("GemChange", gems);
    Tap("Change");
  }
  // A change of `tickets` for the player on screen whose answer is lost; the answers come again after it.
  void LoseTheAnswerOfAChange(std::string_view tickets) {
    // The write itself lands and only its answer is lost, so the console cannot tell whether the
    // change was made.
    FaultWrites("userData", Fault::LoseAnswer, true);
    ChangeBy(tickets, "");
    // The faults may end only after this text, or the console could still get its answer and the
    // case would test nothing.
    WaitForText("not known yet");
    PassEverything();
  }
  static std::string Held() { return Management::ManagementSceneManager::Ins()->haveItemBuffCntText->GetText(); }
  void CloseIfChanged() {
    if (FindVisible("Changed")) Tap("Changed/Panel/Close");
  }
  // Every database request is answered as by a server that no longer knows the console's sign-in.
  void SignedOut() {
    proxy.SetPolicy([](const FaultProxy::Request& request) {
      // Limited to database requests; all others pass, among them those for signing in again.
      return request.target.starts_with("/db/") ? Fault::SignedOut : Fault::None;
    });
  }
  // A refused sign-in has to bring the login form back and take the desk away.
  void ExpectToSignInAgain() {
    WaitForText("The server no longer knows this sign-in: sign in again.");
    EXPECT_TRUE(FindVisible("Login"));
    EXPECT_FALSE(FindVisible("Desk"));
    Shoot(fmt::format("sign in again - {}", GetParam().name));
  }
  static void SignInAsStaff() { ConsoleTest::SignIn(); }
  // The address stays in its field.
  static void SignInAgain() {
    Refill("Password", kPassword);
    Tap("SignIn");
    WaitUntil("the console's desk", [] { return FindVisible("Desk") != nullptr; });
  }

  // Sends 9 tickets to everyone; the console is killed while the mail stands in the box, unreleased, and its journal
  // is then damaged.
  void LeaveAnUnreleasedMailAndADamagedJournal() {
    Tap("Tickets");
    Fill("Count", "9");
    // The mail is written first and the counter raised after it. Failing the counter leaves mail0
    // in the box with the counter at 0, so no player gets it yet.
    FaultWrites("Version/MailID", Fault::Fail, true);
    Tap("SendToAll");
    WaitForText("not known yet");
    // Kill instead of Quit, so the console has no chance to tidy up; the faults end only
    // afterwards.
    game.Kill();
    PassEverything();
    EXPECT_EQ(staff.Read("MailBox/mail0/count"), 9);
    EXPECT_EQ(staff.Read("Version/MailID"), 0);
    // Half of a JSON text cannot be parsed, so the console loses what it knew of the mail and has
    // to find it in the mailbox itself.
    const std::string whole = ReadFile(JournalFile()).value();
    ASSERT_TRUE(WriteFileAtomically(JournalFile(), whole.substr(0, whole.size() / 2)));
    game.Start();
    SignIn();
    WaitForText(
        "The console's journal of unfinished sends and changes was damaged, and is kept as "
        "console_journal.damaged-1.json: nothing of it could be read");
    WaitForText("mail0 stands in the global mailbox, written but never released: 9 tickets");
    Shoot("damaged journal - unreleased mail");
    // The damaged journal has to be set aside exactly as it was found.
    EXPECT_EQ(ReadFile(game.DataFolder() / "console_journal.damaged-1.json"), whole.substr(0, whole.size() / 2));
  }
  void SendToAll(std::string_view count) {
    Tap("Tickets");
    Fill("Count", count);
    Tap("SendToAll");
    WaitForText("Mail sent");
  }
};

const std::string kMinus = "\u2212";
const Json kAWith35And100{{"ticket", 35}, {"gem", 100}}, kBAsBefore{{"ticket", 20}, {"gem", 50}};

// Staff look A up and change A's tickets and gems by what they type.
std::function<void(ConsoleCases&)> ChangeOfA(std::string tickets, std::string gems) {
  // Captures copies, because the function runs long after the two parameters are gone.
  return [tickets, gems](ConsoleCases& t) {
    t.Choose(t.a);
    t.ChangeBy(tickets, gems);
  };
}

// Has to stay below the constants above: within one file such objects are built in order, and the
// rows copy from them. Player A starts with 35 tickets and the gems of the row, B with 20 and 50,
// so each result can be added up from there.
const Case kCases[] = {
    {"ChangeForANotMadeThenBLookedUpAndChanged",
     100,
     [](ConsoleCases& t) {
       t.Choose(t.a, false);
       // Here the write is not made at all, in contrast to a lost answer, so A must end with the
       // 35 tickets of the start.
       t.FaultWrites("userData", Fault::Fail, true);
       t.ChangeBy("100", "");
       WaitForText("not known yet");
       t.PassEverything();
       // Looking up B also settles the open change for A, and the text must name A although B is
       // on screen.
       t.Choose(t.b);
       WaitForText(t.Names("The change of +100 tickets for {a} was not made."));
       t.Shoot("cases - the earlier change for A told on looking up B");
       t.ChangeBy("100", "7");
       WaitForText("Changed");
     },
     {"Changed"},
     kAWith35And100,
     {{"ticket", 120}, {"gem", 57}}},
    {"ChangeForALandedThenBChangedWithoutALookUp",
     100,
     [](ConsoleCases& t) {
       t.Choose(t.a, false);
       t.LoseTheAnswerOfAChange("100");
       t.Choose(t.b, false);
       // The change for A is settled first and reported, then this one is made: A has 35 + 100 =
       // 135, B has 20 + 100 = 120 and 50 + 7 = 57.
       t.ChangeBy("100", "7");
       WaitForText("Changed");
     },
     {"The change of +100 tickets for {a} was made.", "Changed"},
     {{"ticket", 135}, {"gem", 100}},
     {{"ticket", 120}, {"gem", 57}}},
    {"ChangeForAStillUnknownKeepsBsChangeBack",
     100,
     [](ConsoleCases& t) {
       t.Choose(t.a, false);
       // The faults stay on to the end. The 100 tickets for A did land, but the console cannot
       // find that out, so it holds back the change for B and B keeps 20 and 50.
       t.FaultWrites("userData", Fault::LoseAnswer, true);
       t.ChangeBy("100", "");
       WaitForText("not known yet");
       t.Choose(t.b, false);
       t.ChangeBy("100", "7");
       WaitForText("This change was not made");
     },
     {"This change was not made: whether the change of +100 tickets for {a} was made is not known yet"},
     {{"ticket", 135}, {"gem", 100}},
     kBAsBefore},
    {"SameAmountsForBAfterALostChangeForA",
     100,
     [](ConsoleCases& t) {
       t.Choose(t.a, false);
       t.LoseTheAnswerOfAChange("100");
       t.Choose(t.b, false);
       // The same amounts as in the open change, but for another player. Taking this for a repeat
       // of it would leave B without the tickets.
       t.ChangeBy("100", "");
       WaitForText("Changed");
     },
     {"The change of +100 tickets for {a} was made.", "Changed"},
     {{"ticket", 135}, {"gem", 100}},
     {{"ticket", 120}, {"gem", 50}}},
    {"ALookUpThatFindsALostChangeMadeEmptiesItsField",
     100,
     [](ConsoleCases& t) {
       t.Choose(t.a, false);
       t.LoseTheAnswerOfAChange("10");
       // The look-up finds the change made and empties the field, so the next tap on Change has
       // nothing to send. With the field still filled, A would get 55 instead of 45.
       Tap("Check");
       WaitForText(t.Names("The change of +10 tickets for {a} was made."));
       EXPECT_FALSE(FindVisible("Changed"));
       Tap("Change");
     },
     {"Enter how many tickets or gems to add"},
     {{"ticket", 45}, {"gem", 100}},
     kBAsBefore},
    {"ACorrectionAfterALostChangeIsMadeOnlyWhenTappedAgain",
     100,
     [](ConsoleCases& t) {
       t.Choose(t.a, false);
       t.LoseTheAnswerOfAChange("10");
       // The new amount was typed while the first was still open. The console settles the first,
       // giving 45, and makes the new one only after a second tap: 45 + 105 = 150.
       t.ChangeBy("105", "");
       WaitForText("Tap Change again to make the new one.");
       EXPECT_TRUE(ShowsText(t.Names("The change of +10 tickets for {a} was made.")));
       EXPECT_FALSE(FindVisible("Changed"));
       EXPECT_EQ(t.staff.Read(t.a.Node() + "/userData/ticket"), 45);
       Tap("Change");
       WaitForText("Changed");
     },
     {"Changed"},
     {{"ticket", 150}, {"gem", 100}},
     kBAsBefore},
    {"EachCounterShowsItsOwnItem",
     100,
     [](ConsoleCases& t) {
       // Item 0 starts at 3 and item 1 at 20.
       t.Store(t.a.Node() + "/userData/item", Json::array({3, 20}));
       t.Choose(t.a, false);
       Tap("Inventory/List/Content/Item0");
       t.Refill("ItemChange", "5");
       t.FaultWrites("userData", Fault::LoseAnswer, true);
       Tap("ChangeItem");
       WaitForText("not known yet");
       t.PassEverything();
       // Moves on to another item while the change of item 0 is still open.
       Tap("Inventory/List/Content/Item1");
       WaitUntil("the chosen item's count", [] { return ConsoleCases::Held() == "20"; });
       Tap("Check");
       WaitForText(t.Names(" for {a} was made."));
       // Settling the change of item 0, from 3 to 8, must not put its count into the counter that
       // now shows item 1.
       EXPECT_EQ(ConsoleCases::Held(), "20");
       EXPECT_FALSE(FindVisible("Changed"));
     },
     {},
     {{"ticket", 35}, {"gem", 100}, {"item", {8, 20}}},
     kBAsBefore},
    {"SumsPastTheLimitsOfACount",
     100,
     [](ConsoleCases& t) {
       t.Choose(t.a, false);
       // Each entry gives the gems held, the amount typed and the end of the message. In the
       // third, 2147483637 + 50 is 40 past the largest int; the last goes below the smallest and
       // is typed with a Unicode minus, which the message shows as a plain hyphen.
       for (const auto& [held, amount, past] :
            {std::tuple{2147483647, "1", "+1 would take them past 2147483647"},
             {100, "2147483647", "+2147483647 would take them past 2147483647"},
             {2147483637, "50", "+50 would take them past 2147483647"},
             {-5, "\u22122147483648", "-2147483648 would take them past -2147483648"}}) {
         t.Store(t.a.Node() + "/userData/gem", held);
         // The 5 tickets would fit by themselves, but a change is made as a whole or not at all,
         // so they must stay at 35.
         t.ChangeBy("5", amount);
         WaitForText(fmt::format("The change was not made: the player's gems hold {}, and {}. Nothing was changed.",
                                 held, past));
         EXPECT_EQ(t.staff.Read(t.a.Node() + "/userData"), (Json{{"ticket", 35}, {"gem", held}})) << amount;
       }
     },
     {},
     {{"ticket", 35}, {"gem", -5}},
     kBAsBefore},
    {"APersonalMailThatThePlayerTookBeforeItWasSettled",
     100,
     [](ConsoleCases& t) {
       t.Choose(t.a, false);
       Tap("Gems");
       Fill("Count", "5");
       // The mail arrives, but the console does not learn of it.
       t.FaultWrites("mailBox", Fault::LoseAnswer, true);
       Tap("Send");
       WaitForText("not known yet");
       t.PassEverything();
       const std::string mails = t.a.Node() + "/mail/";
       const Json box = t.a.Read(mails + "mailBox");
       ASSERT_EQ(box.size(), 1u);
       // As the game takes it: out of the box, and among the taken ones.
       ASSERT_EQ(t.a.Write(t.a.Node() + "/mail", {{"getMail", {{box.begin().key(), box.front().dump()}}}}), 200);
       // A new session knows of the mail only from the journal. It must look among the taken mails
       // too, or it would think that nothing had arrived.
       t.game.Quit();
       t.game.Start();
       t.SignInAsStaff();
       WaitForText(t.Names("The mail to {a} that was left unconfirmed did arrive."));
       // The mail must not be put back into the box, where the player could claim it a second
       // time.
       EXPECT_TRUE(t.a.Read(mails + "mailBox").is_null());
       WaitUntil("the log record", [&] { return !t.staff.Read("Log").is_null(); });
       // The record that was still owed is written under the staff name, in its escaped form, and
       // the key of the mail.
       EXPECT_EQ(t.staff.Read("Log")[services::EscapeKey("a.lee")][box.begin().key()]["count"], 5);
     },
     {},
     kAWith35And100,
     kBAsBefore},
    {"MinusSign", 100, ChangeOfA("", kMinus + "30"), {"Changed"}, {{"ticket", 35}, {"gem", 70}}, kBAsBefore},
    {"EnDash", 100, ChangeOfA("\u201330", ""), {"Changed"}, {{"ticket", 5}, {"gem", 100}}, kBAsBefore},
    {"FullWidthHyphen", 100, ChangeOfA("", "\uFF0D30"), {"Changed"}, {{"ticket", 35}, {"gem", 70}}, kBAsBefore},
    {"APlayerRaisingTheConsolesMark",
     101,
     [](ConsoleCases& t) {
       t.Choose(t.a);
       t.ChangeBy("", "-30");
       WaitForText("Changed");
       t.CloseIfChanged();
       // After one change the record holds one mark of the console, which tells it later whether a
       // write of its own has landed.
       const Json marks = t.a.Read(t.a.Node() + "/userData/countWrites");
       ASSERT_EQ(marks.size(), 1u);
       // A player who could raise the mark would make later changes look as if they had been made
       // already. The server refuses both the single value and the whole node.
       EXPECT_EQ(t.a.Write(fmt::format("{}/userData/countWrites/{}", t.a.Node(), marks.begin().key()), 2147483647),
                 403);
       EXPECT_EQ(t.a.Write(t.a.Node() + "/userData/countWrites", {{marks.begin().key(), 2147483647}}), 403);
       // The player may still write the gems. From 101 the second change gives 71, which shows
       // that it was made although it equals the first.
       EXPECT_EQ(t.a.Write(t.a.Node() + "/userData/gem", 101), 200);
       t.ChangeBy("", "-30");
       WaitForText("Changed");
     },
     {"Changed"},
     {{"ticket", 35}, {"gem", 71}},
     kBAsBefore},
    {"GemsWrittenAsAWholeFloat", 100.0, ChangeOfA("", "-10"), {"Changed"}, {{"ticket", 35}, {"gem", 90}}, kBAsBefore},
    {"GemsThatAreNoCount",
     "lots",
     ChangeOfA("", "-10"),
     {"\"lots\"", "The change was not made: the player's gems hold \"lots\", which is no count. Nothing was changed."},
     {{"ticket", 35}, {"gem", "lots"}},
     kBAsBefore},
    {"GemsBeyondTheRange",
     3000000000,
     ChangeOfA("5", "-10"),
     {"The change was not made: the player's gems hold 3000000000, beyond what a count can be."},
     {{"ticket", 35}, {"gem", 3000000000}},
     kBAsBefore},
    {"NoGems",
     nullptr,
     [](ConsoleCases& t) {
       t.Choose(t.a, false);
       // With no gem value stored, the change must be refused rather than begin at 0, and the
       // record must not gain a gem field.
       t.ChangeBy("", "-10");
     },
     {"The change was not made: the player has no such value."},
     {{"ticket", 35}},
     kBAsBefore},
    {"EveryAnswerOfASendLost",
     100,
     [](ConsoleCases& t) {
       t.Choose(t.a, false);
       Tap("Tickets");
       Fill("Count", "6");
       // The answers to all writes are lost, those of the log included, and yet the mail and its
       // one log record must end up where they belong.
       t.FaultWrites("", Fault::LoseAnswer, false, 0);
       Tap("Send");
       WaitForText("Mail sent");
       // The record may arrive after the confirmation, so its presence is awaited and not assumed.
       WaitUntil("the log", [&] { return !t.staff.Read("Log").is_null(); });
       Wait(15);  // past the time in which the log's write is given up as unanswered
       EXPECT_FALSE(ShowsText("logged"));
       EXPECT_EQ(t.staff.Read("Log")[services::EscapeKey("a.lee")].front()["count"], 6);
     },
     {"Mail sent"},
     kAWith35And100,
     kBAsBefore},
    {"SignInRefusedOnLookUp",
     100,
     [](ConsoleCases& t) {
       // Set before the look-up, so the first read is already refused.
       t.SignedOut();
       t.Choose(t.a);
       t.ExpectToSignInAgain();
     },
     {"Reading failed: the server no longer knows this sign-in."},
     kAWith35And100,
     kBAsBefore},
    {"SignInRefusedOnChange",
     100,
     [](ConsoleCases& t) {
       t.Choose(t.a, false);
       // The id is only typed, not looked up, so the change itself is the request that meets the
       // refusal.
       t.SignedOut();
       t.ChangeBy("5", "");
       t.ExpectToSignInAgain();
       WaitForText("The change was not made: the server no longer knows this sign-in.");
       t.PassEverything();
       t.SignInAgain();
       // The id and the amount have outlived the new sign-in, so one tap repeats the change: 35 +
       // 5 = 40. A doubled change would give 45.
       Tap("Change");
       WaitForText("Changed");
     },
     {"Changed"},
     {{"ticket", 40}, {"gem", 100}},
     kBAsBefore},
    {"SignInRefusedOnSendToAPlayer",
     100,
     [](ConsoleCases& t) {
       t.Choose(t.a, false);
       Tap("Gems");
       Fill("Count", "5");
       t.SignedOut();
       Tap("Send");
       t.ExpectToSignInAgain();
     },
     {"Sending failed: the server no longer knows this sign-in. Nothing was sent."},
     kAWith35And100,
     kBAsBefore},
    {"SignInRefusedOnSendToAll",
     100,
     [](ConsoleCases& t) {
       Tap("Gems");
       Fill("Count", "5");
       t.SignedOut();
       Tap("SendToAll");
       t.ExpectToSignInAgain();
       // The refusal came before the mail was written, so nothing may stand in the box.
       EXPECT_TRUE(t.staff.Read("MailBox").is_null());
     },
     {"Sending failed: the server no longer knows this sign-in. Nothing was sent."},
     kAWith35And100,
     kBAsBefore},
    {"SignInRefusedAsAMailToAllIsReleased",
     100,
     [](ConsoleCases& t) {
       Tap("Gems");
       Fill("Count", "5");
       // Refuses only writes under Version, so the mail gets into the mailbox and the sign-in is
       // lost just as it is to be released.
       t.proxy.SetPolicy([](const FaultProxy::Request& request) {
         return request.target.starts_with("/db/Version") && request.IsWrite() ? Fault::SignedOut : Fault::None;
       });
       Tap("SendToAll");
       t.ExpectToSignInAgain();
       WaitForText("Nothing went out: sign in again, and the console takes the mail back out of the mailbox.");
       t.PassEverything();
       // The console could not take the mail back while signed out; it does so by itself after the
       // new sign-in.
       t.SignInAgain();
       WaitForText("has been taken back: nothing of it was sent.");
       EXPECT_TRUE(t.staff.Read("MailBox").is_null());
     },
     {"has been taken back: nothing of it was sent."},
     kAWith35And100,
     kBAsBefore},
    {"DamagedJournalAndTheMailTakenBack",
     100,
     [](ConsoleCases& t) {
       t.LeaveAnUnreleasedMailAndADamagedJournal();
       Tap("TakeItBack");
       WaitForText("has been taken back: nothing of it was sent.");
       t.SendToAll("5");
       // The number of the mail taken back is used again: the box holds a single mail, mail0 with
       // 5 tickets, and the counter stands at 1.
       EXPECT_EQ(t.staff.Read("MailBox"), (Json{{"mail0", t.staff.Read("MailBox/mail0")}}));
       EXPECT_EQ(t.staff.Read("MailBox/mail0/count"), 5);
       EXPECT_EQ(t.staff.Read("Version/MailID"), 1);
     },
     {"Mail sent"},
     kAWith35And100,
     kBAsBefore},
    {"DamagedJournalAndTheMailSentOut",
     100,
     [](ConsoleCases& t) {
       t.LeaveAnUnreleasedMailAndADamagedJournal();
       // Releasing the old mail raises the counter to 1, so the next one becomes mail1 and the
       // counter 2.
       Tap("SendItOut");
       WaitForText("did go out, as mail0.");
       t.SendToAll("5");
       EXPECT_EQ(t.staff.Read("MailBox/mail0/count"), 9);
       EXPECT_EQ(t.staff.Read("MailBox/mail1/count"), 5);
       EXPECT_EQ(t.staff.Read("Version/MailID"), 2);
     },
     {"Mail sent"},
     kAWith35And100,
     kBAsBefore},
    {"DamagedJournalAndTwoUnreleasedMails",
     100,
     [](ConsoleCases& t) {
       const Json mail{{"count", 9}, {"desc", "x"}, {"index", 0}, {"time", ""}, {"title", "x"}, {"type", 0}};
       // The console is stopped before the mails and the journal are written, so that it meets
       // them only at its next start.
       t.game.Kill();
       for (const char* key : {"MailBox/mail0", "MailBox/mail1"}) ASSERT_EQ(t.staff.Write(key, mail), 200);
       // Valid JSON whose user is a number, so the file parses but its change cannot be read.
       ASSERT_TRUE(WriteFileAtomically(t.JournalFile(), R"({"change": {"user": 5}})"));
       t.game.Start();
       t.SignInAsStaff();
       WaitForText("what it held of a change of counts could not be read");
       for (const char* key : {"mail0", "mail1"}) {
         WaitForText(fmt::format("{} stands in the global mailbox", key));
         Tap("TakeItBack");
         // One window opens per mail. Waiting for it to close keeps the next tap from landing in
         // the same window.
         WaitUntil("the window to close", [] { return !FindVisible("Unreleased"); });
       }
       t.SendToAll("5");
       // Both old mails are gone, so the new one gets the number 0 and is alone in the box.
       EXPECT_EQ(t.staff.Read("MailBox").size(), 1u);
       EXPECT_EQ(t.staff.Read("MailBox/mail0/count"), 5);
     },
     {"Mail sent"},
     kAWith35And100,
     kBAsBefore},
};

// The records are stored before the sign-in, and the final ones are compared as a whole, so a
// field that a case does not expect fails it as surely as a wrong number.
TEST_P(ConsoleCases, SayWhatHappenedToWhom) {
  const Case& c = GetParam();
  Json recordA{{"ticket", 35}};
  if (!c.gemsBefore.is_null()) recordA["gem"] = c.gemsBefore;
  Store(a.Node() + "/userData", recordA);
  Store(b.Node() + "/userData", {{"ticket", 20}, {"gem", 50}});
  SignIn();
  c.act(*this);
  // The texts are awaited one after another, so all of them have to be shown in the end, some in
  // windows that are still open.
  for (const std::string& told : c.told) WaitForText(Names(told));
  Shoot(fmt::format("cases - {}", c.name));
  EXPECT_THAT(TextFaults(), testing::IsEmpty());
  for (const auto& [player, expected] : {std::pair{&a, c.a}, {&b, c.b}}) {
    Json held = Stored(player->Node() + "/userData");
    // The console's marks vary from case to case and have a case of their own, so they are taken
    // out before the comparison.
    held.erase("countWrites");
    EXPECT_EQ(held, expected) << (player == &a ? "A" : "B");
  }
}

// Names the tests after their cases. GoogleTest takes only letters, digits and underscores there
// and wants each name once, which binds the names in the table.
INSTANTIATE_TEST_SUITE_P(Console, ConsoleCases, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Damage to one part of the journal loses that part alone; the whole of it is kept aside as it was. A change keeps the
// writer that it was made under, also from a journal that names one writer for all; the console itself writes under
// a new one.
TEST(ConsoleJournalDamage, KeepsWhatCanBeReadAndSetsTheRestAside) {
  const TempDir folder;
  const Json mail{{"count", 9}, {"type", 0}};
  const Json change{{"user", "p1"}, {"amounts", {{"ticket", 5}}}, {"number", 3}};
  // Each entry holds the stored journal, the parts to be reported as unreadable, and whether the
  // mail and the change survive. In the third, the change has no amounts and is lost while the
  // mail beside it stays. A change without a writer counts as unreadable unless the journal names
  // one.
  const std::tuple<Json, std::vector<std::string>, bool, bool> cases[] = {
      {{{"writer", "console-ab"}, {"lastChange", 4}, {"globalMail", {{"mail", mail}, {"number", 2}}}}, {}, true, false},
      {{{"globalMail", {{"mail", mail}, {"number", "two"}}}, {"unlogged", {{"mail1", {{"count", 9}}}}}},
       {"a mail to everyone"},
       false,
       false},
      {{{"globalMail", {{"mail", mail}, {"number", 2}}}, {"change", {{"user", "p1"}}}},
       {"a change of counts"},
       true,
       false},
      {{{"writer", "console-ab"}, {"change", change}}, {}, false, true},
      {{{"change", change}}, {"a change of counts"}, false, false},
      {{{"unlogged", {{"mail1", 9}}}}, {"a mail's log record"}, false, false},
      {"not an object", {"everything"}, false, false},
  };
  for (const auto& [stored, unreadable, keepsMail, keepsChange] : cases) {
    SCOPED_TRACE(stored.dump());
    const std::string text = stored.dump();
    ASSERT_TRUE(WriteFileAtomically(folder / "console_journal.json", text));
    const Management::ConsoleJournal journal(folder.Path());
    EXPECT_EQ(journal.Unreadable(), unreadable);
    EXPECT_EQ(journal.globalMail.has_value(), keepsMail);
    EXPECT_TRUE(journal.Writer().starts_with("console-"));
    // The stored writer belongs to a former session, so it stays with the old change and is not
    // taken on for new ones.
    EXPECT_NE(journal.Writer(), "console-ab");
    EXPECT_EQ(journal.change.has_value(), keepsChange);
    if (keepsChange) EXPECT_EQ(journal.change->writer, "console-ab");
    // Log records are expected to survive where the journal has some and they are not among the
    // unreadable parts.
    const bool keepsLog = stored.contains("unlogged") && std::ranges::count(unreadable, "a mail's log record") == 0;
    EXPECT_EQ(journal.unlogged.size(), keepsLog ? 1u : 0u);
    if (unreadable.empty()) {
      EXPECT_FALSE(journal.KeptAside());
      continue;
    }
    ASSERT_TRUE(journal.KeptAside());
    EXPECT_EQ(ReadFile(*journal.KeptAside()), text);
    // Clears the copy away, so the next entry starts in a folder without one.
    std::filesystem::remove(*journal.KeptAside());
  }
}

// Each open console holds a journal of its own; one opened later takes over what closed ones left, a journal whole or
// not at all, and one that it cannot take waits for a later start.
TEST(ConsoleJournals, EachOpenConsoleHoldsItsOwnAndTakesOverWhatClosedOnesLeft) {
  using Management::ConsoleJournal;
  const TempDir folder;
  std::string firstWriter;
  {
    // Both are open at once, so the second cannot have the first one's file and takes a numbered
    // one.
    ConsoleJournal one(folder.Path()), two(folder.Path());
    EXPECT_EQ(one.File().filename(), "console_journal.json");
    EXPECT_EQ(two.File().filename(), "console_journal-2.json");
    EXPECT_NE(one.Writer(), two.Writer());
    firstWriter = one.Writer();
    // NewChange puts the journal's own writer into the change, which is how it can still be told
    // apart once another console has taken it over.
    one.change = one.NewChange("p1", {{"ticket", 5}});
    two.change = two.NewChange("p2", {{"gem", 1}});
    two.unlogged["mail3"] = {{"count", 1}};
    ASSERT_TRUE(one.Save());
    // Both journals close with the end of the block and leave their files behind.
    ASSERT_TRUE(two.Save());
  }
  {
    // Takes over the first file with its change. The second holds a change as well, and there is
    // room for only one, so that file has to wait.
    ConsoleJournal next(folder.Path());
    ASSERT_TRUE(next.change);
    EXPECT_EQ(next.change->user, "p1");
    EXPECT_EQ(next.change->writer, firstWriter);
    EXPECT_EQ(next.LeftWaiting(), std::vector{folder / "console_journal-2.json"});
    // The log record in the waiting file could have been taken, but a journal is not split.
    EXPECT_TRUE(next.unlogged.empty());
    // With its own change settled and saved, this journal leaves room for the other one at the
    // next start.
    next.change.reset();
    ASSERT_TRUE(next.Save());
  }
  const ConsoleJournal after(folder.Path());
  ASSERT_TRUE(after.change);
  EXPECT_EQ(after.change->user, "p2");
  EXPECT_EQ(after.unlogged.size(), 1u);
  EXPECT_TRUE(after.LeftWaiting().empty());
  // Once its content has been taken over, the numbered file must go, or a later start would take
  // the same change again.
  EXPECT_FALSE(std::filesystem::exists(folder / "console_journal-2.json"));
}

}  // namespace
}  // namespace test
