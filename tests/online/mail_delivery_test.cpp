/*
 * Checks how mails sent to everyone reach a player's own mailbox, and that claimed or expired ones
 * stay away. A delivery reads the player's counter, then the global one, then copies the mails
 * between them and moves the player's counter up. The tests prepare both sides in the cloud, run
 * that chain, and compare the game's mail list with the record under "mail".
 */
#include "core/string_table.h"
#include "core/text_ids.h"
#include "engine/os/main_queue.h"
#include "framework/game_ui_component.h"
#include "online/online_text_ids.h"
#include "tests/online/online_game_test.h"

namespace test {
namespace {

using testing::ElementsAre;

class MailDelivery : public OnlineGameTest {
 protected:
  // The title is a number and the count a text, so that a listed mail shows both being converted:
  // 21 to "21" and "5" to 5.
  static Json Mail(const std::string& expiry = "") {
    return {{"title", 21}, {"desc", "For you"}, {"type", 1}, {"count", "5"}, {"index", 0}, {"time", expiry}};
  }

  static void StartDelivery() {
    Cloud().ReadMyMailId(
        [] { Cloud().ReadCommonMailId([](int counter) { Cloud().NewCopyCommonMailToMyMailBox(counter); }); });
  }

  // This is the game's own list, not a copy, so clearing it changes what the game holds.
  static std::vector<MailData>& Listed() { return qirn::ui::GameUIComponent::Ins()->mailDatas; }

  static std::vector<std::string> Deliver() {
    Listed().clear();
    StartDelivery();
    Settle();
    std::vector<std::string> ids;
    for (const MailData& mail : Listed()) ids.push_back(mail.id);
    return ids;
  }

  // The counter is one past the last mail to deliver: mails 0 and 1 go with 2.
  void SendToAll(const std::vector<int>& numbers, int counter) {
    const Visitor staff = SignInAsNewStaff(game.Backend(), "mina@example.com");
    for (int number : numbers) staff.Write("MailBox/mail" + std::to_string(number), Mail());
    staff.Write("Version/MailID", counter);
  }
};

TEST_F(MailDelivery, ListsTheGlobalMailsThatAreDueAndThePersonalOnesThatAreSound) {
  StartToTitle();
  SendToAll({2, 3, 5, 6}, 6);
  Store("mail",
        {{"mailId", 3},
         {"mailBox", {{"gift", Mail("2999-01-01")}, {"old", Mail("2001-01-01")}, {"half", {{"type", 1}}}, {"x", 1}}}});

  // With the player's counter at 3 and the global one at 6, numbers 3 to 5 are due: 2 is too old,
  // 4 does not exist and 6 is not yet released. Of the personal mails, "old" has expired, "half"
  // lacks fields and "x" is no object.
  EXPECT_THAT(Deliver(), ElementsAre("gift", "mail3", "mail5"));
  EXPECT_EQ(Listed().at(1), (MailData{"mail3", "21", "For you", 1, 5, 0}));
  EXPECT_EQ(Stored("mail/mailId"), "6");
  EXPECT_EQ(Stored("mail/getMail"), (Json{{"old", "false"}}));
  EXPECT_EQ(Stored("mail/mailBox/old"), nullptr);
}

TEST_F(MailDelivery, AClaimedMailNeverComesBack) {
  StartToTitle();
  SendToAll({0, 1}, 2);
  ASSERT_THAT(Deliver(), ElementsAre("mail0", "mail1"));

  const MailData claimed = Listed().front();
  Listed().clear();
  Cloud().ReadMailBox();  // answered before the claim arrives
  Cloud().RemoveMyMailBox(claimed, true);
  EXPECT_EQ(Stored("mail/getMail/mail0"),
            R"({"id":"mail0","title":"21","desc":"For you","type":1,"count":5,"index":0})");
  EXPECT_EQ(Listed().size(), 1u);

  // Setting the counter back makes both mails due again, so only the entry in getMail can keep
  // mail0 out.
  Store("mail/mailId", 0);
  StartToTitle();
  EXPECT_THAT(Deliver(), ElementsAre("mail1"));
  EXPECT_EQ(Stored("mail/mailBox/mail0"), nullptr);
}

TEST_F(MailDelivery, ACopyThatFailsLeavesTheCounterForTheNextTry) {
  StartToTitle();
  SendToAll({0}, 1);
  Settle();
  Cloud().NewCopyCommonMailToMyMailBox(1);
  // Stopping the backend only after some work has come back interrupts the copy while it is under
  // way.
  MainQueue::Current()->WaitForWork();
  game.Backend().Stop();
  Wait(15);
  game.Backend().Start();
  EXPECT_EQ(Stored("mail"), (Json{{"mailId", 0}}));
  EXPECT_THAT(Deliver(), ElementsAre("mail0"));
}

// A copy that fails leaves the device's counter too. A guest whose record had gone from the cloud then links, and the
// new account's first record starts the counter there, so the next lobby brings the mails.
TEST_F(MailDelivery, ACopyThatFailsLeavesTheCounterOfTheNextRecordToo) {
  StartToTitle();
  SendToAll({0, 1}, 2);
  Store("userData", nullptr);
  Cloud().NewCopyCommonMailToMyMailBox(2);
  MainQueue::Current()->WaitForWork();
  game.Backend().Stop();
  Wait(15);
  game.Backend().Start();
  ProvidersAnswer("ada");
  FacebookManager::Ins()->FacebookLink();
  WaitForText(Lang(texts::kAccountLinked));
  WaitUntil("the link to end", [] { return !Save().isAccountLink; });
  AnswerPopup();
  // The player is on the new account now, so this reads its record, where the counter must be 0
  // and not 2.
  EXPECT_EQ(Stored("mail/mailId"), 0);
  EXPECT_THAT(Deliver(), ElementsAre("mail0", "mail1"));
}

}  // namespace
}  // namespace test
