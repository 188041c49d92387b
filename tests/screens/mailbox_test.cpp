#include "framework/popups/get_mail_reward_popup_message.h"
#include "screens/mail/mail_content.h"
#include "tests/screens/economy_test.h"

namespace test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Mailbox : public EconomyTest {
 protected:
  static MailUIComponent& Window() { return *Hub().mailUIComponent; }

  void SetUp() override { StartInLobby(); }

  static Json Mail(int type, int count, int index = 0) {
    return {{"title", "A present"}, {"desc", "For you"}, {"type", type}, {"count", count}, {"index", index}};
  }

  static void Open() {
    Tap("Mail");
    Settle();
    Wait(0.4f);
  }

  void OpenWith(const Json& mails) {
    Store("mail/mailBox", mails);
    Open();
  }

  static std::vector<std::string> Rows() {
    std::vector<std::string> ids;
    for (const auto& row : Window().mailParent->GetAllInChildren<MailContent>()) ids.push_back(row->data.id);
    return ids;
  }

  static void Claim(size_t row) { Tap(Window().mailContents.at(row)->rewradBtn->Object()); }

  static std::vector<std::string> RewardsShown() {
    std::vector<std::string> amounts;
    for (const auto& entry : FrontPopup()->Object().GetAllInChildren<MailRewardItem>())
      if (entry->IsActiveInScene()) amounts.push_back(entry->cntText->GetText());
    return amounts;
  }
};

TEST_F(Mailbox, ClaimsEachKindOfMail) {
  Json dated = Mail(MailData::kItem, 7, Define::STOREPRODUCT_AD);
  dated.update({{"title", texts::kRemoveAdsMailTitle}, {"time", "2999-01-02 03:04:05"}});
  OpenWith({{"a", dated},
            {"b", Mail(MailData::kTickets, 5)},
            {"c", Mail(MailData::kGems, 3)},
            {"d", Mail(MailData::kItem, 2, 31)},
            {"e", Mail(MailData::kPackage, 1, 9)}});
  EXPECT_EQ(Window().mailContents.at(0)->titleText->GetText(), "Remove Ads");
  EXPECT_EQ(Window().mailContents.at(0)->TimeText->GetText(), "2999-01-02 03:04:05까지");
  EXPECT_EQ(Window().mailContents.at(1)->TimeText->GetText(), "");

  for (const char* amount : {"x1", "x5", "x3", "x2", "x1"}) {
    EXPECT_TRUE(Hub().titleBarUI->mailAlertImage->IsActive());
    Claim(0);
    EXPECT_THAT(RewardsShown(), ElementsAre(amount));
    DismissPopups();
  }
  EXPECT_TRUE(ShowsText(Lang(texts::kMailEmpty)));
  EXPECT_FALSE(Hub().titleBarUI->mailAlertImage->IsActive());
  ExpectBalance(kTickets + 5, kGems + 303);
  ExpectHeld(31, 2);
  for (const auto& [product, count] : {std::pair{1, 1}, {4, 2}, {15, 2}, {9, 1}}) ExpectBought(product, count);
  EXPECT_EQ(Stored("userData/adState"), true);
  EXPECT_EQ(Stored("mail/mailBox"), nullptr);
  EXPECT_EQ(Stored("mail/getMail").size(), 5u);
}

TEST_F(Mailbox, OpenBagOnAGiftThatCameByMailBringsTheBagToTheFront) {
  constexpr int kLoupeProduct = 14, kLoupe = 30;
  for (const bool claimsAll : {false, true}) {
    SCOPED_TRACE(claimsAll ? "claim all" : "claim one");
    const std::string round = claimsAll ? "2" : "1";
    OpenWith({{"a" + round, Mail(MailData::kPackage, 1, kLoupeProduct)}, {"b" + round, Mail(MailData::kTickets, 5)}});
    if (claimsAll) {
      Tap("ClaimAll");
      // The list of what came lies over the gift's own popup.
      WaitForText(Lang(texts::kRewardsReceived));
      Back();
    } else {
      Claim(0);
    }
    TapText(Lang(texts::kOpenBag));
    Wait(0.4f);
    EXPECT_FALSE(Window().IsActive());
    EXPECT_FALSE(FrontPopup());
    Tap(fmt::format("Item{}", kLoupe));
    Wait(0.4f);
    EXPECT_TRUE(Hub().itemInfoUIComponent->IsActive());
    GoToLobby();
  }
}

TEST_F(Mailbox, ClaimAllSumsTheCurrenciesAndListsThemFirst) {
  OpenWith({{"a", Mail(MailData::kItem, 4, 34)},
            {"b", Mail(MailData::kGems, 3)},
            {"c", Mail(MailData::kTickets, 5)},
            {"d", Mail(MailData::kTickets, 10)}});
  DoubleTap("ClaimAll");
  EXPECT_THAT(RewardsShown(), ElementsAre("x15", "x3", "x4"));
  ExpectBalance(kTickets + 15, kGems + 3);
  ExpectHeld(34, 4);
  EXPECT_THAT(Rows(), IsEmpty());
  EXPECT_EQ(Stored("mail/mailBox"), nullptr);
}

TEST_F(Mailbox, AMailIsGrantedOnceHoweverFastTheTapsOrTheReopening) {
  OpenWith({{"a", Mail(MailData::kGems, 3)}});
  // Two reads are under way at once.
  Window().OnComponentAppears();
  Window().OnComponentAppears();
  Settle();
  ASSERT_THAT(Rows(), ElementsAre("a"));

  const Ref<MailContent> row = Window().mailContents.at(0);
  DoubleTap("Claim");
  row->GetRewardBtnClick();
  DismissPopups();
  // As if the claim had not reached the cloud yet.
  Store("mail", {{"mailBox", {{"a", Mail(MailData::kGems, 3)}}}});
  Tap("Close");
  Open();
  EXPECT_THAT(Rows(), IsEmpty());
  ExpectBalance(kTickets, kGems + 3);
}

TEST_F(Mailbox, AnUnknownRewardGrantsNothingAndStays) {
  OpenWith({{"item", Mail(MailData::kItem, 1, 500)},
            {"kind", Mail(8, 1)},
            {"product", Mail(MailData::kPackage, 1, -1)},
            {"tickets", Mail(MailData::kTickets, 1)}});
  for (const size_t row : {0, 2}) {
    Claim(row);
    Dismiss("can't be claimed");
  }
  Tap("ClaimAll");
  EXPECT_THAT(RewardsShown(), ElementsAre("x1"));
  DismissPopups();
  Tap("ClaimAll");
  Dismiss("can't be claimed");

  EXPECT_THAT(Rows(), ElementsAre("item", "kind", "product"));
  EXPECT_EQ(Stored("mail/mailBox").size(), 3u);
  ExpectBalance(kTickets + 1, kGems);
}

// Mails from before the console refused such counts: claiming all pays the others and leaves these for their buttons.
TEST_F(Mailbox, ClaimAllLeavesAMailThatGivesNothingOrTakesAway) {
  OpenWith({{"a", Mail(MailData::kTickets, 10)},
            {"b", Mail(MailData::kTickets, -15)},
            {"c", Mail(MailData::kGems, 0)},
            {"d", Mail(MailData::kGems, 2)}});
  Tap("ClaimAll");
  EXPECT_THAT(RewardsShown(), ElementsAre("x10", "x2"));
  DismissPopups();
  ExpectBalance(kTickets + 10, kGems + 2);
  EXPECT_THAT(Rows(), ElementsAre("b", "c"));
  EXPECT_EQ(Stored("mail/mailBox").size(), 2u);
  const Json taken = Stored("mail/getMail");
  EXPECT_EQ(taken.size(), 2u);
  EXPECT_TRUE(taken.contains("a") && taken.contains("d"));
}

TEST_F(Mailbox, OfflineNothingIsGrantedAndAFailedReadShowsAnEmptyBox) {
  OpenWith({{"a", Mail(MailData::kGems, 3)}});
  SetOnline(false);
  for (const char* button : {"Claim", "ClaimAll", "ClaimAll"}) {
    Tap(button);
    DismissOfflinePopup();
  }
  Tap("Close");
  Tap("Mail");
  WaitForText(Lang(texts::kMailEmpty));
  Tap("Close");

  SetOnline(true);
  ExpectBalance(kTickets, kGems);
  Open();
  EXPECT_THAT(Rows(), ElementsAre("a"));
}

}  // namespace
}  // namespace test
