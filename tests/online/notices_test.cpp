/*
 * Checks the notices shown on entering the lobby: how the list is read, which entries are chosen,
 * and how their popups follow one another. Publish puts a list into a copy of the built content,
 * and the game started after it reads that list. NoticeManager::Select picks the entries by date,
 * type and weight, and leaves out kinds muted for the day. Heading then tells which popup is in
 * front, with an empty text for none.
 */
#include "core/string_table.h"
#include "data/tables/table.h"
#include "engine/os/device.h"
#include "engine/os/time.h"
#include "engine/storage/files.h"
#include "framework/popups/popup_message_utility.h"
#include "online/notices/notice_manager.h"
#include "tests/screens/lobby_game_test.h"
#include "tests/support/game/text_seeds.h"

namespace test {
namespace {

using Orvendel::RecommendationGamesLink::NoticeTableJsonFormat;
using testing::ElementsAre;

NoticeItemJsonFormat Notice(std::string id, std::string type, std::string weight) {
  return {.ID = id, .Type = type, .StartDate = "2020-01-01", .EndDate = "2090-01-01", .Weight = weight};
}

// Joins the ids in the order chosen, so one-letter ids make the whole choice readable as a word.
std::string Chosen(const std::vector<NoticeItemJsonFormat>& notices) {
  std::string ids;
  for (const NoticeItemJsonFormat& notice : NoticeManager::Select(notices)) ids += notice.ID;
  return ids;
}

class Notices : public LobbyGameTest {
 protected:
  static Json Entry(int type, int heading, const std::string& picture = "welcome.png") {
    return {{"ID", std::to_string(heading)},
            {"Type", std::to_string(type)},
            {"ImgUrl", picture},
            {"AOS_Url", type == 0 ? "https://quorinel.example/storm" : ""},
            {"Text1_ID", std::to_string(heading)},
            {"Text2_ID", "230001"},
            {"StartDate", "2020-01-01"},
            {"EndDate", "2090-01-01"},
            {"Weight", "1"}};
  }

  // The built content, with another list.
  void Publish(const std::string& list) {
    // The copy keeps the built content unchanged for other tests, and skipping files already there
    // allows the folder to be filled before.
    std::filesystem::copy(EngineOptions::BuildFolder("content"), content.Path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
    WriteFileAtomically(content / "Notice/setting.json", list);
    game.options.contentFolder = content.Path();
  }

  void EnterLobby() {
    StartToTitle();
    Save().SetId(200010);
    Save().userData.tutorialId = Define::TUTORIAL_CNT;
    Tap("Title");
    WaitUntil("the lobby", [] { return CurrentScreen() == "lobby"; });
    Wait(1.5f);
  }

  static std::string Heading() {
    // Gives a closing popup time to go and the next one time to come.
    Wait(0.5f);
    return FrontPopup() ? FrontPopup()->mainText->GetText() : "";
  }

  TempDir content;
};

TEST(NoticeList, ReadsWhatItCanOfAnArrayAndNothingElse) {
  for (const char* body : {"", "{}", "[{", "<html>", "[], \"more\": 1"})
    EXPECT_FALSE(NoticeTableJsonFormat::Parse(body)) << body;
  // The 7 is no object and is skipped. In the other item the number 2 is taken as text, and the
  // array given as a weight becomes empty.
  const auto table = NoticeTableJsonFormat::Parse(R"([7, {"ID": "a", "Type": 2, "Weight": [1]}])");
  ASSERT_EQ(table->datas.size(), 1u);
  EXPECT_EQ(table->datas[0].Type, "2");
  EXPECT_EQ(table->datas[0].Weight, "");
}

TEST(NoticeList, TheDatesReachADayFurtherEitherWay) {
  NoticeItemJsonFormat notice{.StartDate = "2024-03-10", .EndDate = "2024-03-12"};
  // A notice from 10 to 12 March shows between midnight at the start of the 9th and midnight at
  // the start of the 13th, with both of those moments left out.
  const DateTime opens = DateTime::FromLocal(2024, 3, 9), closes = DateTime::FromLocal(2024, 3, 13);
  EXPECT_TRUE(notice.IsVisibleAt(opens.AddSeconds(1)) && notice.IsVisibleAt(closes.AddSeconds(-1)));
  EXPECT_FALSE(notice.IsVisibleAt(opens) || notice.IsVisibleAt(closes));
  // 11 March lies within the old dates, so it is the unreadable end date that hides the notice.
  notice.EndDate = "soon";
  EXPECT_FALSE(notice.IsVisibleAt(opens.AddDays(2)));
}

TEST_F(Notices, EveryEmergencyIsChosenAndThenOneOfEachKindByWeight) {
  StartToTitle();
  // Type 0 comes first with both its entries, e and f, whatever their weight. Types 1, 2 and 3
  // follow with one entry each, by type and not by place in the list: m, whose weight 0 goes ahead
  // of n's 3, then a, then p.
  EXPECT_EQ(Chosen({Notice("p", "3", "1"), Notice("e", "0", "1"), Notice("a", "2", "1"), Notice("f", "0", "0"),
                    Notice("n", "1", "3"), Notice("m", "1", "0")}),
            "efmap");
  // None qualifies: a type of 4, a type that is no number, a negative weight and an empty weight.
  EXPECT_EQ(Chosen({Notice("a", "4", "1"), Notice("b", "x", "1"), Notice("c", "1", "-1"), Notice("d", "2", "")}), "");

  int heavy = 0;
  for (int draw = 0; draw < 1000; ++draw) heavy += Chosen({Notice("a", "1", "3"), Notice("b", "1", "1")}) == "a";
  // Weights 3 and 1 give "a" three draws in four, or 750 of 1000. The standard deviation is about
  // 14, so a margin of 60 rarely fails by chance.
  EXPECT_NEAR(heavy, 750, 60);
}

TEST_F(Notices, TheyFollowOneAnotherAndAMutedKindStaysAwayForTheDay) {
  Publish(Json{Entry(2, 230004), Entry(0, 230000), Entry(3, 230002, "absent.png")}.dump());
  EnterLobby();
  EXPECT_EQ(Heading(), Lang(230000));
  EXPECT_TRUE(ShowsText(Lang(230001)));
  Tap("NoticePicture");
  Tap("NotToday");

  EXPECT_EQ(Heading(), Lang(230004));
  Tap("NoticePicture");  // it has no link
  Tap("SocialPage");
  EXPECT_THAT(Device::OpenedUrls(), ElementsAre("https://quorinel.example/storm", "https://quorinel.example/news"));
  Tap("NotToday");
  EXPECT_EQ(Heading(), "");  // the one without a picture has closed itself
  EXPECT_FALSE(NoticeManager::Ins()->CheckNextItem());

  game.Quit();
  EnterLobby();
  // The type 0 notice is back although "NotToday" was tapped on it, while the type 2 one stays
  // muted.
  EXPECT_EQ(Heading(), Lang(230000));
  AnswerPopup();
  EXPECT_EQ(Heading(), "");
  // "Hide for today" ends at midnight.
  Time::SetUnixNow(DateTime::Now().Date().AddDays(1).UnixSeconds() - 1);
  // One second before midnight the kind is still muted; the two seconds that follow carry the
  // clock into the next day.
  EXPECT_EQ(Chosen({Notice("a", "2", "1")}), "");
  Wait(2);
  EXPECT_EQ(Chosen({Notice("a", "2", "1")}), "a");
}

// Each heading is a text of the kinds that once stopped the game; every notice shows and goes on to the next.
TEST_F(Notices, ANoticeShowsAnyText) {
  constexpr int kFirstHeading = 990000;
  const auto seeds = TextLayoutSeeds();
  Json list = Json::array();
  // Type 0 for all, since any other type would let only one entry of the list through.
  for (size_t i = 0; i < seeds.size(); ++i) list.push_back(Entry(0, kFirstHeading + static_cast<int>(i)));
  Publish(list.dump());
  // EnterLobby is not used here, because the texts have to enter the language table after the
  // start and before the lobby shows them.
  StartToTitle();
  for (size_t i = 0; i < seeds.size(); ++i) {
    const std::string& text = seeds[i].second;
    ::Table::Language().Add({.num = kFirstHeading + static_cast<int>(i), .kor = text, .eng = text, .prt = text});
  }
  Save().SetId(200010);
  Save().userData.tutorialId = Define::TUTORIAL_CNT;
  Tap("Title");
  WaitUntil("the lobby", [] { return CurrentScreen() == "lobby"; });
  Wait(1.5f);
  for (const auto& [name, text] : seeds) {
    EXPECT_EQ(Heading(), text) << name;
    AnswerPopup();
  }
  EXPECT_EQ(Heading(), "");
}

TEST_F(Notices, ABrokenListShowsNothingAndTheWindowStillOpensEmpty) {
  Publish("[{\"ID\":");
  EnterLobby();
  EXPECT_EQ(Heading(), "");

  using qirn::UIExtension::PopupMessageUtility;
  // Opened by hand with no notice to show, the window must still offer its empty state and close
  // on "NotToday".
  const auto popup = PopupMessageUtility::Ins()->CreateMessage(PopupMessageUtility::MessageType::Notice);
  popup->SetupElement("Notice", "", popup->ThenClose());
  EXPECT_EQ(Heading(), "Notice");
  EXPECT_TRUE(FindVisible("NoNotice"));
  Tap("NotToday");
  EXPECT_EQ(Heading(), "");
}

}  // namespace
}  // namespace test
