/*
 * Plays the whole game from its start or from the lobby and checks what the lobby and the title
 * bar show, pay and open. Both suites are aliases of one fixture, so they share its helpers. A
 * typical test changes the save, calls RenewLobby so that a newly built lobby picks the change up,
 * and then compares the screen with the save and with the stored record. Pointers to lobby objects
 * should be fetched again after such a renewal.
 */
#include "core/string_table.h"
#include "core/text_ids.h"
#include "core/time_manager.h"
#include "data/tables/table.h"
#include "screens/album/gallery_list_ui_component.h"
#include "screens/characters/like_ui_component.h"
#include "screens/characters/my_info_ui_component.h"
#include "screens/lobby/recommend_package_panel.h"
#include "screens/lobby/title_bar_ui.h"
#include "screens/shop/store_product_popup_notice_ui.h"
#include "screens/shop/store_ui_component.h"
#include "screens/side_stories/side_story_ui_component.h"
#include "story/chat/chat_ui_component.h"
#include "tests/screens/lobby_game_test.h"

namespace test {
namespace {

using LobbyScreen = LobbyGameTest;
using TitleBar = LobbyGameTest;

// Chapters count from 1 and table rows from 0, so chapter 3 reads row 2.
std::string ChapterTitle(int chapter) { return Lang(Table::Prologue()[chapter - 1].subtitleCode); }

TEST_F(LobbyScreen, TheTutorialPointsAtEachButtonThenGivesWayToTheNotice) {
  StartToTitle();
  Save().SetId(200010);
  Boot();
  Wait(1.5f);
  if (FindVisible("Close")) Tap("Close");  // the day's attendance

  // Text id and the button it points at, in the order shown, which is not the order of the ids. An
  // empty name marks the step that highlights no button.
  const std::pair<int, std::string> steps[]{{159, "Start"},       {161, "Bag"}, {158, "Affection"}, {160, "Album"},
                                            {164, "SideStories"}, {162, ""},    {163, "Start"}};
  for (const auto& [text, button] : steps) {
    Wait(0.3f);
    EXPECT_TRUE(ShowsText(Lang(text))) << text;
    EXPECT_FALSE(FrontPopup());
    // The panel has to block the real buttons, or a player could leave the tutorial halfway.
    EXPECT_FALSE(CanTap(*FindVisible("Shop")) || CanTap(*FindVisible("Settings")));
    const Ref<SceneObject> copy = FindVisible("Focus");
    ASSERT_EQ(bool(copy), !button.empty()) << text;
    // The highlight is a copy of the button and must lie within one unit of the original.
    if (copy) EXPECT_LT((copy->ScreenPosition() - FindVisible(button)->ScreenPosition()).Length(), 1) << button;
    // The step without a copy is passed by a tap on a fixed spot.
    TapAt(copy ? copy->ScreenPosition() : Vec2{540, 1500});
  }
  Wait(0.3f);
  EXPECT_FALSE(FindVisible("TutorialNext"));
  EXPECT_TRUE(FindVisible("NoticePicture"));
  // Seven steps were passed. With 7 stored, the renewed lobby below shows neither the tutorial nor
  // the notice.
  EXPECT_EQ(Stored("userData/tutorialId"), 7);
  AnswerPopup();

  RenewLobby();
  EXPECT_FALSE(FindVisible("TutorialNext") || FrontPopup());
}

TEST_F(LobbyScreen, ATutorialThatLosesItsLobbyLeavesNoPanelBehind) {
  OpenLobby();
  // Starts the tutorial partway and replaces the lobby while its panel is up. With the id then at
  // 7 no new tutorial starts, so a panel still covering Start would be a leftover.
  Save().userData.tutorialId = 2;
  RenewLobby();
  EXPECT_TRUE(ShowsText(Lang(texts::kTutorialProfiles)));
  Save().userData.tutorialId = 7;
  RenewLobby();
  EXPECT_TRUE(CanTap(*FindVisible("Start")));
}

TEST_F(LobbyScreen, TheVideoPaysOnlyWhenWatchedToItsEndAndThenCoolsDown) {
  OpenLobby();
  const int before = Save().GetTicketAmount();
  Tap("LobbyAd");
  Wait(2);
  Tap("Close");
  // With the 2 s already watched this passes the 6 s that earn the reward below, so a payment that
  // came late in spite of the early close would show.
  Wait(5);
  EXPECT_EQ(Save().GetTicketAmount(), before);
  EXPECT_EQ(Caption("LobbyAd"), Lang(texts::kLobbyAdReady));

  Tap("LobbyAd");
  Wait(6);
  Tap("Close");
  EXPECT_EQ(Save().GetTicketAmount(), before + 5);
  EXPECT_EQ(Stored("userData/ticket"), before + 5);
  EXPECT_EQ(Stored("userData/lobbyAdTime"), Save().userData.lobbyAdTime);
  EXPECT_EQ(Caption("Tickets"), std::to_string(before + 5));
  // The cool-down is five minutes, so just after the reward the caption reads 05:00 or 04 and some
  // seconds.
  EXPECT_THAT(Caption("LobbyAd"), testing::MatchesRegex("0[45]:[0-9][0-9]"));
  // During the cool-down a tap must not open another video.
  TapAt(FindVisible("LobbyAd")->ScreenPosition());
  EXPECT_FALSE(FindVisible("RewardedAd"));
}

// A normal start does not read the cloud's copy of the time.
TEST_F(LobbyScreen, TheVideosCoolDownOutlastsAKill) {
  OpenLobby();
  Tap("LobbyAd");
  Wait(6);
  Tap("Close");
  // Stops here if no cool-down is running, since the restart would then have nothing to preserve.
  ASSERT_THAT(Caption("LobbyAd"), testing::MatchesRegex("0[45]:[0-9][0-9]"));
  game.Kill();

  game.Start();
  Boot();
  GoToLobby();
  EXPECT_THAT(Caption("LobbyAd"), testing::MatchesRegex("0[45]:[0-9][0-9]"));
}

TEST_F(LobbyScreen, TheCoolDownDropsFractionsAndNeverExceedsItsSetting) {
  OpenLobby();
  const DateTime lastAd = DateTime::FromLocal(2026, 5, 1, 12);
  Save().userData.lobbyAdTime = lastAd.ToString();
  // Seconds since the last video and the caption expected. Of 61.7 s, 61 count: 300 - 61 = 239,
  // shown as 03:59. At 299.9 s one second is left. At -9000 the last video lies 2.5 hours ahead of
  // the server's clock, and the caption stops at the full 05:00.
  const std::pair<double, std::string> cases[]{
      {61.7, "03:59"}, {0, "05:00"}, {-9000, "05:00"}, {299.9, "00:01"}, {300, Lang(texts::kLobbyAdReady)}};
  for (const auto& [elapsed, caption] : cases) {
    TimeManager::Ins()->SetServerTime(lastAd.AddSeconds(elapsed));
    TheLobby().UpdateAdUI();
    EXPECT_EQ(Caption("LobbyAd"), caption) << elapsed;
    // The alert lights at 300 s exactly, not at 299.9, when the caption already shows its last
    // second.
    EXPECT_EQ(TheLobby().lobbyAdAlert->IsActive(), elapsed >= 300) << elapsed;
  }
}

TEST_F(LobbyScreen, WithoutAdsTheButtonPaysAtOnceButNeverOffline) {
  OpenLobby();
  Save().SetAdState(true, true);
  const int before = Save().GetTicketAmount();
  GoOffline();
  Tap("LobbyAd");
  WaitForText(BaseDBLang(base_texts::kNoConnection));
  AnswerPopup();
  EXPECT_EQ(Save().GetTicketAmount(), before);

  game.Backend().Start();
  // Gives the game time to reconnect before the button is tried again.
  Wait(4);
  Tap("LobbyAd");
  EXPECT_FALSE(FindVisible("RewardedAd"));
  EXPECT_EQ(Save().GetTicketAmount(), before + 5);
}

TEST_F(LobbyScreen, EachMenuButtonOpensItsScreenAndClearsOnlyItsOwnDot) {
  OpenLobby();
  struct Entry {
    std::string button;
    AlertType alert;
    Ref<qirn::ui::TabUIComponent> screen;
  };
  const Entry entries[]{{"Bag", AlertType::loveletter, Hub().myinfoUIComponent},
                        {"Affection", AlertType::profile6, Hub().likeUIComponent},
                        {"Album", AlertType::gallery5, Hub().galleryListUIComponent},
                        {"SideStories", AlertType::sideStory, Hub().sideStoryUIComponent}};
  // All four dots are lit before the first screen opens. If a screen cleared a neighbour's dot
  // too, the check at the start of that neighbour's round would fail.
  for (const Entry& entry : entries) Save().SetAlert(entry.alert, true);
  for (const Entry& entry : entries) {
    const Ref<SceneObject> dot = TheLobby().Object().Find(entry.button)->Find("RedDot");
    EXPECT_TRUE(dot->IsActive()) << entry.button;
    Tap("Menu/Buttons/" + entry.button);
    Wait(0.6f);
    EXPECT_TRUE(entry.screen->IsActive()) << entry.button;
    EXPECT_FALSE(dot->IsActive()) << entry.button;
    Tap("Home");
    Wait(0.6f);
    EXPECT_FALSE(entry.screen->IsActive()) << entry.button;
  }
}

TEST_F(LobbyScreen, TheRoomShowsWhatIsOwnedAndTheUniformWinsOverTheDress) {
  OpenLobby();
  // In the cloud too: the lobby's place goes in the count update, which takes the record's counts.
  HoldCount("item/17", 1);
  // Items stay held from round to round, so in the last one both 29 and 42 are owned and
  // lobby_body_2 must win over lobby_body_1.
  for (const auto& [item, body] : {std::pair{16, "lobby_body_0"}, {29, "lobby_body_1"}, {42, "lobby_body_2"}}) {
    HoldCount(fmt::format("item/{}", item), 1);
    RenewLobby();
    EXPECT_THAT(TheLobby().lobbyCharacterImage->GetSprite().Name(), testing::EndsWith(body));
  }
  EXPECT_TRUE(FindVisible("deco_cat") && FindVisible("deco_geranium"));
  EXPECT_FALSE(FindVisible("deco_radio"));
}

TEST_F(LobbyScreen, AChapterEndBringsTheInterstitialAndThePackageOnlyWhenDue) {
  OpenLobby();
  struct Case {
    int played;
    bool isChapterEnd, interstitial, package;
  };
  Save().SetStoreProductBuyCnt(4, 1);  // the package of chapter 8
  // The last two are within the first interstitial's cool-down.
  for (const Case& due : {Case{2, true, false, true}, Case{3, true, false, false}, Case{5, false, false, false},
                          Case{4, true, true, false}, Case{5, true, false, true}, Case{8, true, false, false}}) {
    SCOPED_TRACE(due.played);
    // Places the save at the start of the next chapter: 2 played gives 300010.
    Save().SetId((due.played + 1) * 100000 + 10);
    Save().StoreProductPopupTimingChapter = due.played;
    Save().isChapterEndLobby = due.isChapterEnd;
    RenewLobby();
    EXPECT_EQ(bool(FindVisible("InterstitialAd")), due.interstitial);
    EXPECT_EQ(Hub().storeProductPopupNoticeUI->IsActive(), due.package);
    // The lobby uses the flag up, so the next return does not count as a chapter end again.
    EXPECT_FALSE(Save().isChapterEndLobby);
    EXPECT_EQ(TheLobby().episodeText->GetText(), ChapterTitle(due.played + 1));
    GoToLobby();
  }
}

TEST_F(LobbyScreen, ASideStoryLeavesTheMainStoryAndItsCaptionAlone) {
  OpenLobby(300010);
  TheLobby().OnSideStoryStartBtnClick(4);
  TheLobby().OnGameStartBtnClick();  // too late: the fade has begun
  WaitUntil("the side story", [] { return CurrentScreen() == "chat" && Hub().interactable; });
  // Side stories have ids from 50,000,000; a main story id such as 300010 would give 0 here.
  EXPECT_EQ(Save().Id() / 10'000'000, 5);
  GoToLobby();
  EXPECT_EQ(TheLobby().episodeText->GetText(), ChapterTitle(3));
  // The side story changed the id in the save, but the stored one must still point at the main
  // story.
  EXPECT_EQ(Stored("userData/id"), 300010);
  EXPECT_GE(FindVisible("Menu")->ScreenRect().min.y, FindVisible("BannerAd")->ScreenRect().max.y + 100);

  Tap("Start");
  WaitUntil("the story", [] { return CurrentScreen() == "chat" && Hub().interactable; });
  EXPECT_EQ(Save().Chapter(), 3);
  // The lobby is gone during a story, so TheLobby() must not be called there.
  EXPECT_FALSE(Hub().lobbyUIComponent);
}

TEST_F(LobbyScreen, TheRecommendButtonOffersTheFirstUnboughtPackageIfThatIsOpen) {
  OpenLobby();
  Tap("Recommend");
  WaitForText(Lang(Table::StoreProduct()[2].title));
  GoToLobby();

  Save().SetStoreProductBuyCnt(2, 1);
  RenewLobby();
  // Product 3 is next but not open at chapter 2, so the button disappears instead of offering a
  // later package. At chapter 5 it returns with product 3.
  EXPECT_FALSE(FindVisible("Recommend"));

  Save().SetId(500010);
  RenewLobby();
  ASSERT_TRUE(FindVisible("Recommend"));
  EXPECT_EQ(TheLobby().recommendPack->currentData->productNum, 3);
}

TEST_F(TitleBar, CountersReachTheBalanceAndLowTicketsBlink) {
  OpenLobby();
  const auto tickets = Hub().titleBarUI->ticketButton->button;
  Save().AdjustTicketAmount(2);
  Hub().UpdateTicketUI(false);
  Wait(1.5f);
  EXPECT_EQ(Caption("Tickets"), "2");
  EXPECT_NE(tickets->text->GetColor(), kWhite);

  // A plain refresh cuts the pop short.
  Save().AdjustTicketAmount(16'777'217);
  Hub().UpdateTicketUI(true);
  Wait(0.15f);
  EXPECT_GT(tickets->Object().Scale().x, 1.1f);
  Hub().UpdateTicketUI(false);
  Wait(2);
  EXPECT_EQ(Caption("Tickets"), "16777217");
  // Exactly 1: the interrupted pop must not leave the counter slightly enlarged.
  EXPECT_EQ(tickets->Object().Scale().x, 1);
  EXPECT_EQ(tickets->text->GetColor(), kWhite);
}

TEST_F(TitleBar, ABusyStoryRefusesItsButtons) {
  OpenLobby();
  EXPECT_TRUE(FindVisible("Bar/Mail") && !FindVisible("Bar/Profile"));
  Tap("Start");
  WaitUntil("the story", [] { return CurrentScreen() == "chat" && Hub().interactable; });
  EXPECT_TRUE(!FindVisible("Bar/Mail") && FindVisible("Bar/Profile"));

  const auto tap = [](std::string_view name) { TapAt(FindVisible(name)->ScreenPosition()); };
  tap("Gems");  // still fading in
  EXPECT_FALSE(Hub().storeUIComponent->IsActive());
  PlayUntil("a quiet row", [] { return Save().Id() > 200050 && !Hub().chatUIComponent->IsNotAllowOverUI(); });
  // The comma taps first and then gives the shop's state, so the tap is repeated until the story
  // lets the shop open.
  WaitUntil("the shop", [&] { return tap("Gems"), Hub().storeUIComponent->IsActive(); });
  EXPECT_EQ(Hub().storeUIComponent->storeTabID, 0);
}

TEST_F(LobbyScreen, EveryTextFitsInEveryLanguage) {
  for (const char* language : {"en", "ko", "pt", "id"}) {
    SCOPED_TRACE(language);
    game.options.language = language;
    StartToSignIn();
    BootToLobby();
    for (int chapter = 1; chapter <= Define::LAST_CHAPTER; ++chapter) {
      // Sets each title directly, which checks every chapter's caption without playing up to it.
      TheLobby().episodeText->SetText(ChapterTitle(chapter));
      EXPECT_THAT(TextFaults(), testing::IsEmpty());
    }
    // Back to the first step, so that the loop below walks through the whole tutorial in this
    // language.
    Save().userData.tutorialId = 0;
    RenewLobby();
    while (FindVisible("TutorialNext")) {
      EXPECT_THAT(TextFaults(), testing::IsEmpty());
      Tap("TutorialNext");
    }
    for (const char* button : {"LobbyAd", "Offerwall"}) {
      Tap(button);
      Wait(0.5f);
      EXPECT_THAT(TextFaults(), testing::IsEmpty());
      Tap("Close");
    }
  }
}

}  // namespace
}  // namespace test
