// The hub in the running game: the back key, the paused story, the ticks and its services.
#include "core/setting.h"
#include "core/string_table.h"
#include "core/text_ids.h"
#include "core/time_manager.h"
#include "data/save/data_manager.h"
#include "data/tables/table.h"
#include "engine/os/device.h"
#include "framework/hub_screens.h"
#include "framework/popups/popup_message_utility.h"
#include "story/vn/vn_ui_component.h"
#include "tests/support/game/game_test.h"

namespace test {
namespace {

using qirn::ui::GameUIComponent;
using qirn::ui::TabUIComponent;
using qirn::ui::UIType;
using qirn::UIExtension::PopupMessageUtility;

class Hub : public GameTest {
 protected:
  static GameUIComponent& TheHub() { return *GameUIComponent::Ins(); }
  static DataManager& Save() { return *DataManager::Ins(); }
  static qirn::ui::ChatUIComponent& Chat() { return *TheHub().chatUIComponent; }
  // Without a popup this is an empty string, so a comparison fails with a readable message instead
  // of dereferencing null.
  static std::string PopupText() { return FrontPopup() ? FrontPopup()->mainText->GetText() : ""; }

  void LaunchIntoLobby() {
    Launch();
    GoToLobby();
  }
  void LaunchIntoChat() {
    Launch();
    // More than two entries must be in the history before the tests go on, because some of them
    // check that it is saved.
    PlayUntil("a running chat",
              [] { return Chat().chatType == ChatType::Chat && Chat().m_SaveChatDataList().size() > 2; });
  }
};

TEST_F(Hub, EachBackKeyClosesOneThingFromFrontToBack) {
  LaunchIntoLobby();
  GameUIComponent& hub = TheHub();
  // The test supplies its own jump panel, as the back key looks for it through this field.
  hub.lobbyUIComponent->testChapterPanel = hub.lobbyUIComponent->Object().AddChild("JumpPanel");
  // Keeps a missing window as null, so that the assertion below can name it.
  const auto objectOf = [](const Ref<Component>& window) {
    return window ? Ref<SceneObject>(window->Object()) : nullptr;
  };
  // The order is the rule under test: an entry's index is the number of presses that must come
  // before the one that closes it. A new window belongs at the place where the back key should
  // reach it.
  const std::vector<std::pair<const char*, Ref<SceneObject>>> chain{
      {"popup", objectOf(PopupMessageUtility::Ins()->CreateOneButtonPopup("In front"))},
      {"mailbox", objectOf(hub.mailUIComponent)},
      {"product notice", objectOf(hub.storeProductPopupNoticeUI)},
      {"account link", objectOf(hub.accountLinkUIComponent)},
      {"credits", objectOf(hub.creditUIComponent)},
      {"settings", objectOf(hub.settingUIComponent)},
      {"item dialog", objectOf(hub.itemInfoUIComponent)},
      {"shop", objectOf(hub.storeUIComponent)},
      {"jump panel", hub.lobbyUIComponent->testChapterPanel},
      {"bag", objectOf(hub.myinfoUIComponent)},
      {"side stories", objectOf(hub.sideStoryUIComponent)},
      {"profile", objectOf(hub.profileInfoUIComponent)},
      {"picture description", hub.galleryInfoUI->Object().Find("Overlay")},
      {"picture detail", objectOf(hub.galleryInfoUI)},
      {"affection", objectOf(hub.likeUIComponent)},
      {"album page", objectOf(hub.galleryUIComponent)},
      {"album list", objectOf(hub.galleryListUIComponent)},
  };
  for (const auto& [name, object] : chain) {
    ASSERT_TRUE(object) << "the hub has no " << name;
    object->SetActive(true);
  }

  // After press number n the first n entries are closed and all the others still open. After two
  // presses the popup and the mailbox are gone while the product notice stays, so a press that
  // closes two things, or the wrong one, fails at once.
  for (size_t closed = 1; closed <= chain.size(); ++closed) {
    Back();
    Wait(0.4f);
    for (size_t i = 0; i < chain.size(); ++i) {
      ASSERT_EQ(chain[i].second->IsActive(), i >= closed) << chain[i].first << " after " << closed << " presses";
    }
  }
  // With nothing left to close, the next press reaches the lobby itself.
  Back();
  EXPECT_EQ(PopupText(), BaseDBLang(base_texts::kQuitPrompt));
}

TEST_F(Hub, TheLobbyOffersToQuitOnlyAfterTheTutorial) {
  LaunchIntoLobby();
  // One step short of the finished tutorial, where the key must do nothing visible.
  Save().userData.tutorialId = Define::TUTORIAL_CNT - 1;
  Back();
  EXPECT_FALSE(FrontPopup());

  Save().userData.tutorialId = Define::TUTORIAL_CNT;
  Back();
  // Answer 1 is the refusal and leaves the game running; the second prompt is then confirmed and
  // ends it.
  AnswerPopup(1);
  EXPECT_TRUE(game.IsRunning());
  Back();
  Tap("Confirm");
  EXPECT_FALSE(game.IsRunning());
}

TEST_F(Hub, TheLobbyPromptPausesTheStoryAndYesSavesItsHistory) {
  LaunchIntoChat();
  Back();
  EXPECT_EQ(PopupText(), Lang(texts::kReturnToLobbyPrompt));
  EXPECT_FALSE(Chat().IsRunningOn());
  AnswerPopup(1);
  EXPECT_TRUE(Chat().IsRunningOn());

  Back();
  AnswerPopup(0);
  // Answer 0 has already started the way to the lobby, so this press falls into the transition and
  // must not open a second prompt.
  Back();
  EXPECT_FALSE(FrontPopup()) << "the way to the lobby is not asked for twice";
  WaitUntil("the lobby", [] { return CurrentScreen() == "lobby"; }, 3);
  Wait(1.5f);
  const ChatHistory history = Save().LoadChatData();
  EXPECT_FALSE(history.empty());

  // The lobby is already showing, so no chat is there to be saved. The stored history must survive
  // this call unchanged and not be replaced by an empty one.
  TheHub().OnLobbyBtnClick();
  Wait(2.5f);
  EXPECT_EQ(Save().LoadChatData(), history) << "a return without a chat screen keeps what was saved";
}

TEST_F(Hub, InASceneTheBackKeyFirstStopsAutoAdvance) {
  Launch();
  PlayUntil("a line of a scene", [] {
    return Chat().chatType == ChatType::VN && Chat().vnUIComponent->chatData &&
           Chat().vnUIComponent->chatData->type == NodeType::VnTalkBox;
  });
  Wait(0.3f);
  // Auto-advance is switched on directly, so the first press has something to stop. That press
  // only clears the flag; it takes the second one to bring up the prompt.
  Save().SetIsVnAuto(true);
  Back();
  EXPECT_FALSE(Save().IsVnAuto());
  EXPECT_FALSE(FrontPopup());

  // The row is noted before the prompt and compared two seconds after the refusal, long enough to
  // notice a story that moves on by itself.
  const int row = Save().Id();
  Back();
  AnswerPopup(1);
  Wait(2);
  EXPECT_EQ(Save().Id(), row) << "without auto-advance the scene waits for a tap";
}

TEST_F(Hub, TheStoryResumesOnlyWhenTheLastThingOverItHasClosed) {
  LaunchIntoChat();
  PopupMessageUtility& popups = *PopupMessageUtility::Ins();
  // The second popup is made inside the first one's handler, so the first closes while another is
  // already up. Its closing alone must not resume the story.
  popups.CreateOneButtonPopup("First", "", [&] { popups.CreateOneButtonPopup("Second"); });
  Tap("Confirm");
  Wait(0.5f);
  EXPECT_FALSE(Chat().IsRunningOn());
  AnswerPopup(0);
  EXPECT_TRUE(Chat().IsRunningOn());

  // Here a popup lies over a window. Closing the popup leaves the window open, so the story stays
  // paused until the back key has closed that too.
  for (const auto& window :
       qirn::ui::Screens{TheHub().storeUIComponent, TheHub().settingUIComponent, TheHub().likeUIComponent}) {
    window->SetActive(true);
    popups.CreateOneButtonPopup("Over a window");
    AnswerPopup(0);
    EXPECT_FALSE(Chat().IsRunningOn()) << window->Object().Name();
    Back();
    Wait(0.3f);
    EXPECT_TRUE(Chat().IsRunningOn()) << window->Object().Name();
  }
}

TEST_F(Hub, LostFocusSavesAndPausesAndAPopupWithoutAChatScreenDoesNoHarm) {
  LaunchIntoChat();
  Wait(0.2f);
  SetFocus(false);
  SetFocus(true);
  EXPECT_FALSE(Chat().IsRunningOn());
  EXPECT_FALSE(Save().LoadChatData().empty());

  // Removes the screens while the hub's current type remains Chat. The popup below then closes
  // with no chat screen there to resume.
  TheHub().DespawnAllUI();
  ASSERT_EQ(TheHub().CurrentUIType(), UIType::Chat);
  PopupMessageUtility::Ins()->CreateOneButtonPopup("Between screens");
  AnswerPopup(0);
  EXPECT_TRUE(TheHub().m_focused);
}

TEST_F(Hub, AttendanceIsDueOnAnotherDayButWaitsForTheLobby) {
  Launch();
  const DateTime now = TimeManager::Ins()->ServerTime();
  // Finds an earlier date with the same day number: 15 March leads to 15 February, and 31 March to
  // 31 January, since February has no such day. A check that compared only day numbers would take
  // it for today.
  DateTime sameDayOfAnEarlierMonth = now.AddDays(-1);
  while (sameDayOfAnEarlierMonth.Day() != now.Day()) sameDayOfAnEarlierMonth = sameDayOfAnEarlierMonth.AddDays(-1);
  // Midnight today counts as today, while one minute before it is already another day. The minimum
  // date comes first and is due as well.
  for (auto [last, isDue] : {std::pair{DateTime::Min(), true},
                             {now.Date(), false},
                             {now.Date().AddSeconds(-60), true},
                             {sameDayOfAnEarlierMonth, true}}) {
    Save().lastAttendanceTime = last;
    // Raising the event by hand runs the hub's tick at once, without waiting for the clock.
    TheHub().SecondEvent.Raise();
    EXPECT_EQ(Save().isCanAttendance, isDue) << last.ToString();
  }
  // The last case left attendance due, yet the window must stay closed outside the lobby.
  EXPECT_FALSE(TheHub().attendancePanel->IsActive());

  GoToLobby();
  Save().lastAttendanceTime = now.AddDays(-1);
  // The limit leaves room for one tick of a second and a little slack.
  WaitUntil("the attendance window", [] { return TheHub().attendancePanel->IsActive(); }, 1.1f);
}

TEST_F(Hub, AShortageLeadsToTheTabThatSellsWhatIsLacking) {
  LaunchIntoLobby();
  // Each currency has its own message and its own shop tab: gems lead to tab 1, tickets to tab 2.
  for (auto [currency, text, tab] :
       {std::tuple{PriceType::Gem, texts::kNotEnoughGems, 1}, {PriceType::Ticket, texts::kNotEnoughTickets, 2}}) {
    TheHub().NotEnoughMoney(currency);
    EXPECT_EQ(PopupText(), Lang(text));
    AnswerPopup(0);
    EXPECT_TRUE(TheHub().storeUIComponent->IsActive());
    EXPECT_EQ(TheHub().storeUIComponent->storeTabID, tab);
    Back();
    Wait(0.3f);
  }
  TheHub().NotEnoughMoney(PriceType::Cash);
  TheHub().NotEnoughMoney(PriceType::Item, 1, 9999);
  EXPECT_FALSE(FrontPopup());

  // Needs at least one item in the table that the store does not show. For such an item the popup
  // leads to the item dialog, not to the shop.
  const Item& unsold =
      *std::ranges::find_if(Table::Item(), [](const Item& item) { return item.showType != ShowType::Store; });
  TheHub().NotEnoughMoney(PriceType::Item, 3, unsold.num);
  EXPECT_THAT(PopupText(), testing::EndsWith("\n" + Lang(unsold.title) + " X3"));
  AnswerPopup(0);
  EXPECT_TRUE(TheHub().itemInfoUIComponent->IsActive());
}

TEST_F(Hub, AnExchangeIsPaidOnceAndOnlyWithEnoughGems) {
  LaunchIntoLobby();
  // With 15 gems and a price of 10, the first exchange leaves 5 gems and adds 50 tickets. The
  // second cannot be paid, so both rounds expect the same balances, and a second charge or payout
  // would show.
  HoldCount("gem", 15);
  const int tickets = Save().GetTicketAmount();
  for (const int answerText : {texts::kExchangeCompleteTitle, texts::kNotEnoughGems}) {
    PopupMessageUtility::Ins()->CreateChangeMoneyPopup({}, 10, 50);
    AnswerPopup(0);
    EXPECT_EQ(PopupText(), Lang(answerText));
    EXPECT_EQ(Save().GetGemAmount(), 5);
    EXPECT_EQ(Save().GetTicketAmount(), tickets + 50);
    AnswerPopup(1);
  }
}

TEST_F(Hub, ListsEachLivingMailOncePaysTheVideoAndOpensThePages) {
  Launch();
  const DateTime now = TimeManager::Ins()->ServerTime();
  // This mail has no time set and must be kept, so an unset time does not count as expired.
  const MailData lasting{.id = "lasting"};
  const MailData fresh{.id = "fresh", .time = now.AddDays(1)};
  TheHub().mailDatas.clear();
  // Four mails go in: the second "lasting" is a duplicate and "stale" ran out yesterday, which
  // leaves two in their order of arrival.
  for (const MailData& mail : {lasting, fresh, lasting, MailData{.id = "stale", .time = now.AddDays(-1)}})
    TheHub().AddMailData(mail);
  EXPECT_THAT(TheHub().mailDatas, testing::ElementsAre(lasting, fresh));

  const int tickets = Save().GetTicketAmount();
  TheHub().OnLobbyAdBtnClick();
  EXPECT_EQ(Save().GetTicketAmount() - tickets,
            Settings().ToInt(CoreSystem::Setting::REWARDED_AD_REWARD_TICKET_AMOUNT));
  EXPECT_EQ(Save().userData.lobbyAdTime, now.ToString());

  // The terms are opened before the language changes and the privacy page after it, hence one
  // English and one Korean address.
  TheHub().OpenServiceURL();
  Save().SetLanguageSetting(Languages::KOR);
  TheHub().OpenPrivacyURL();
  EXPECT_THAT(Device::OpenedUrls(), testing::ElementsAre(testing::EndsWith("/Notice/terms-en.html"),
                                                         testing::EndsWith("/Notice/privacy-ko.html")));
}

}  // namespace
}  // namespace test
