/*
 * Writes mails into the stored mailbox, opens the mail window and claims them one by one or all
 * together. Results are checked in the reward popup, in the balance, and in the two stored places:
 * a claimed mail leaves mail/mailBox and its id appears under mail/getMail, while a refused mail
 * stays. The JSON key of a mail is its id. A second, parameterized suite leaves rewards aside and
 * measures how the texts fit their cards in several languages and window sizes.
 */
#include "framework/popups/get_mail_reward_popup_message.h"
#include "screens/mail/mail_content.h"
#include "tests/screens/economy_test.h"
#include "tests/support/game/text_seeds.h"

namespace test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Mailbox : public EconomyTest {
 protected:
  static MailUIComponent& Window() { return *Hub().mailUIComponent; }

  void SetUp() override { StartInLobby(); }

  // For an item or a package, index names what is given; tickets and gems leave it at 0. There is
  // no time field, so the row shows no expiry until a test adds one.
  static Json Mail(int type, int count, int index = 0) {
    return {{"title", "A present"}, {"desc", "For you"}, {"type", type}, {"count", count}, {"index", index}};
  }

  static void Open() {
    Tap("Mail");
    // The rows come from a read of the stored mailbox, so that has to finish before they can be
    // counted or tapped.
    Settle();
    Wait(0.4f);
  }

  // Stores first and opens second, because the window reads the mailbox when it appears.
  void OpenWith(const Json& mails) {
    Store("mail/mailBox", mails);
    Open();
  }

  static std::vector<std::string> Rows() {
    std::vector<std::string> ids;
    // Collects rows from the scene and not from mailContents, so a row drawn twice or left behind
    // would be noticed.
    for (const auto& row : Window().mailParent->GetAllInChildren<MailContent>()) ids.push_back(row->data.id);
    return ids;
  }

  // Rows close up once a mail is claimed, so calling this repeatedly with 0 works through the box.
  // An index past the end throws.
  static void Claim(size_t row) { Tap(Window().mailContents.at(row)->rewradBtn->Object()); }

  static std::vector<std::string> RewardsShown() {
    std::vector<std::string> amounts;
    // Needs an open popup. Entries that are present but hidden are left out.
    for (const auto& entry : FrontPopup()->Object().GetAllInChildren<MailRewardItem>())
      if (entry->IsActiveInScene()) amounts.push_back(entry->cntText->GetText());
    return amounts;
  }
};

TEST_F(Mailbox, ClaimsEachKindOfMail) {
  // The count of 7 is deliberate: removing ads is granted once, shown as x1 and recorded as one
  // purchase. The title is a text id, which the row shows translated.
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
    // Checked before each claim, so the alert must last until the fifth and final mail is taken.
    EXPECT_TRUE(Hub().titleBarUI->mailAlertImage->IsActive());
    Claim(0);
    EXPECT_THAT(RewardsShown(), ElementsAre(amount));
    DismissPopups();
  }
  EXPECT_TRUE(ShowsText(Lang(texts::kMailEmpty)));
  EXPECT_FALSE(Hub().titleBarUI->mailAlertImage->IsActive());
  // Mail c gives 3 of the gems; the other 300 come with the rewards of other mails.
  ExpectBalance(kTickets + 5, kGems + 303);
  ExpectHeld(31, 2);
  for (const auto& [product, count] : {std::pair{1, 1}, {4, 2}, {15, 2}, {9, 1}}) ExpectBought(product, count);
  EXPECT_EQ(Stored("userData/adState"), true);
  // Removing the last mail removes the whole node, so the empty box reads as null.
  EXPECT_EQ(Stored("mail/mailBox"), nullptr);
  EXPECT_EQ(Stored("mail/getMail").size(), 5u);
}

// Flags, families, keycaps, marks, noncharacters: whatever staff typed shows as typed and the mail is claimed.
TEST_F(Mailbox, AMailShowsAnyTextAndIsClaimed) {
  const auto seeds = TextLayoutSeeds();
  Json mails = Json::object();
  for (const auto& [name, text] : seeds) {
    Json mail = Mail(MailData::kTickets, 1);
    mail.update({{"title", text}, {"desc", text}});
    mails[name] = mail;
  }
  OpenWith(mails);
  ASSERT_EQ(Window().mailContents.size(), seeds.size());
  for (const Ref<MailContent>& row : Window().mailContents) {
    // Looks the seed up by id, so the check does not depend on the order of the rows.
    const auto seed = std::ranges::find(seeds, row->data.id, &std::pair<std::string, std::string>::first);
    ASSERT_NE(seed, seeds.end()) << row->data.id;
    EXPECT_EQ(row->titleText->GetText(), seed->second) << seed->first;
    EXPECT_EQ(row->descText->GetText(), seed->second) << seed->first;
  }
  for (size_t claimed = 0; claimed < seeds.size(); ++claimed) {
    Claim(0);
    DismissPopups();
  }
  EXPECT_TRUE(ShowsText(Lang(texts::kMailEmpty)));
  // Each mail holds one ticket, so the total shows that none was skipped or paid twice.
  ExpectBalance(kTickets + static_cast<int>(seeds.size()), kGems);
  EXPECT_EQ(Stored("mail/mailBox"), nullptr);
}

TEST_F(Mailbox, OpenBagOnAGiftThatCameByMailBringsTheBagToTheFront) {
  constexpr int kLoupeProduct = 14, kLoupe = 30;
  for (const bool claimsAll : {false, true}) {
    SCOPED_TRACE(claimsAll ? "claim all" : "claim one");
    // Gives the second round new ids, since a mail whose id was already claimed is not granted
    // again.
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
    // Reaching the item shows that the bag really is in front, with neither the mail window nor a
    // popup over it.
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
  // Tickets 5 + 10 make x15, then come the gems and last the item, although the item's mail was
  // first in the box. The double tap must not double any of it.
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

  // Keeps hold of the row so that its handler can be called once more after the mail is claimed.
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
  // A refused mail stays in its place, so row 2 is still the product after row 0 was tried.
  for (const size_t row : {0, 2}) {
    Claim(row);
    Dismiss("can't be claimed");
  }
  Tap("ClaimAll");
  EXPECT_THAT(RewardsShown(), ElementsAre("x1"));
  DismissPopups();
  // The tickets are gone by now. With nothing left that can be paid, the button gives the refusal
  // instead of an empty list.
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
  // The -15 stays out of the sum: counted in, it would turn the 10 tickets into -5.
  EXPECT_THAT(RewardsShown(), ElementsAre("x10", "x2"));
  DismissPopups();
  ExpectBalance(kTickets + 10, kGems + 2);
  EXPECT_THAT(Rows(), ElementsAre("b", "c"));
  EXPECT_EQ(Stored("mail/mailBox").size(), 2u);
  const Json taken = Stored("mail/getMail");
  // Just the two paid mails are recorded as taken; b and c can still be claimed or refused by
  // their own buttons.
  EXPECT_EQ(taken.size(), 2u);
  EXPECT_TRUE(taken.contains("a") && taken.contains("d"));
}

TEST_F(Mailbox, OfflineNothingIsGrantedAndAFailedReadShowsAnEmptyBox) {
  OpenWith({{"a", Mail(MailData::kGems, 3)}});
  SetOnline(false);
  // The second ClaimAll shows that a refusal leaves the button working.
  for (const char* button : {"Claim", "ClaimAll", "ClaimAll"}) {
    Tap(button);
    DismissOfflinePopup();
  }
  Tap("Close");
  Tap("Mail");
  // The read fails while offline, so the test waits for the empty text and does not use Open.
  WaitForText(Lang(texts::kMailEmpty));
  Tap("Close");

  SetOnline(true);
  ExpectBalance(kTickets, kGems);
  Open();
  // The mail is back once a read succeeds: the empty box was a matter of display and nothing was
  // removed.
  EXPECT_THAT(Rows(), ElementsAre("a"));
}

// One combination of language, window size and sample sentence for the layout test.
struct MailLook {
  const char* language;
  Vec2 window;
  const char* sentence;  // about 43 characters
};

class MailCards : public EconomyTest, public testing::WithParamInterface<MailLook> {
 protected:
  // Repeats the sentence with spaces between: ten of about 43 characters make a body of roughly
  // 440.
  static std::string Words(int sentences) {
    std::string words = GetParam().sentence;
    for (int more = 1; more < sentences; ++more) words += std::string(" ") + GetParam().sentence;
    return words;
  }
  static bool Inside(const Rect& inner, const Rect& outer) {
    // Allows half a unit for rounding, so an edge that just touches the card's edge still counts
    // as inside.
    constexpr float kSlack = 0.5f;
    return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
           inner.max.x <= outer.max.x + kSlack && inner.max.y <= outer.max.y + kSlack;
  }
  static bool Apart(const Rect& one, const Rect& other) { return one.Intersect(other).IsEmpty(); }
};

TEST_P(MailCards, ShowWhatStaffTypedInsideTheirCards) {
  // Language and window size are options of the start, so they are set before StartInLobby and
  // this suite has no SetUp that starts the game.
  game.options.language = GetParam().language;
  game.options.windowSize = GetParam().window;
  StartInLobby();
  const auto mail = [](std::string title, std::string desc, bool expires) {
    Json mail{
        {"title", std::move(title)}, {"desc", std::move(desc)}, {"type", MailData::kGems}, {"count", 1}, {"index", 0}};
    if (expires) mail["time"] = "2999-01-02 03:04:05";
    return mail;
  };
  // Covers markup that must stay literal, long titles and bodies in different pairings, a mail
  // without expiry, and a title that is a text id written as digits.
  Store("mail/mailBox", {{"a", mail("<b>tags</b>", "<color=#ff0000>red</color> <i>& <size=90>", true)},
                         {"b", mail(Words(2), Words(5), true)},
                         {"c", mail("Short", Words(10), true)},
                         {"d", mail(Words(2), "Short", false)},
                         {"e", mail(std::to_string(texts::kRemoveAdsMailTitle), "Short", true)}});
  Tap("Mail");
  Settle();
  Wait(0.4f);
  StepFrames();

  const auto& rows = Hub().mailUIComponent->mailContents;
  ASSERT_EQ(rows.size(), 5u);
  // Compares the text as laid out. If the tags were taken as formatting they would be missing
  // here.
  EXPECT_EQ(rows[0]->titleText->Layout().PlainText(), "<b>tags</b>");
  EXPECT_EQ(rows[0]->descText->Layout().PlainText(), "<color=#ff0000>red</color> <i>& <size=90>");
  EXPECT_EQ(rows[4]->titleText->Layout().PlainText(), Lang(texts::kRemoveAdsMailTitle));
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i]->data.id);
    const Rect card = rows[i]->Object().ScreenRect();
    if (i > 0) EXPECT_TRUE(Apart(card, rows[i - 1]->Object().ScreenRect()));
    // Starts with the button and grows with each text, so every new box is compared with the
    // button and with the texts before it.
    std::vector<Rect> parts{rows[i]->rewradBtn->Object().ScreenRect()};
    for (const Ref<Text>& text : {rows[i]->titleText, rows[i]->descText, rows[i]->TimeText}) {
      EXPECT_FALSE(text->Overflows()) << text->GetText();
      // An empty text, such as the expiry of mail d, has no box worth comparing.
      if (text->GetText().empty()) continue;
      const Rect box = text->Object().ScreenRect();
      EXPECT_TRUE(Inside(box, card)) << text->Object().Name();
      for (const Rect& other : parts) EXPECT_TRUE(Apart(box, other)) << text->Object().Name();
      parts.push_back(box);
    }
  }
  // The whole of a long body is there to be read.
  EXPECT_EQ(rows[2]->descText->Layout().PlainText(), Words(10));
}

// Four languages, each in a small and a large window. The last argument names a case by language
// and width, for example en_540, which keeps the names unique.
INSTANTIATE_TEST_SUITE_P(
    EveryLanguage, MailCards,
    testing::Values(
        MailLook{"en", {540, 960}, "The lighthouse keeper left you a small gift."},
        MailLook{"en", {1080, 1920}, "The lighthouse keeper left you a small gift."},
        MailLook{"ko", {540, 960}, "등대지기가 작은 선물을 남겼습니다. 우체국에서 기다리고 있어요. 꼭 찾아가세요."},
        MailLook{"ko", {1080, 1920}, "등대지기가 작은 선물을 남겼습니다. 우체국에서 기다리고 있어요. 꼭 찾아가세요."},
        MailLook{"pt", {540, 960}, "O faroleiro deixou um pequeno presente, até já."},
        MailLook{"pt", {1080, 1920}, "O faroleiro deixou um pequeno presente, até já."},
        MailLook{"id", {540, 960}, "Penjaga mercusuar meninggalkan hadiah kecil."},
        MailLook{"id", {1080, 1920}, "Penjaga mercusuar meninggalkan hadiah kecil."}),
    [](const auto& info) { return fmt::format("{}_{}", info.param.language, static_cast<int>(info.param.window.x)); });

}  // namespace
}  // namespace test
