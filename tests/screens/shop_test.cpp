/*
 * Buys products by tapping their tiles and compares balance, items and purchase counts with sums
 * worked out by hand. Open brings up a tab, Buy goes through the confirming dialog, and TapProduct
 * stops at the first tap, for products that are free, exchanged, paid by a video or refused. Shelf
 * reads back the order of the tiles. The offerwall tests steer the local service through its
 * fields, and the last tests check how the shop shares popups, story focus and sales with other
 * windows.
 */
#include "framework/popups/popup_message_utility.h"
#include "screens/lobby/store_button.h"
#include "screens/lobby/title_bar_ui.h"
#include "screens/shop/shop_text_ids.h"
#include "screens/shop/store_product_panel.h"
#include "services/ads/local_offerwall_sdk.h"
#include "tests/screens/economy_test.h"

namespace test {
namespace {

using qirn::ui::StoreUIComponent;
using qirn::UIExtension::PopupMessage;
using qirn::UIExtension::PopupMessageUtility;
using testing::ElementsAre;

class Shop : public EconomyTest {
 protected:
  static StoreUIComponent& Store() { return *Hub().storeUIComponent; }

  void SetUp() override { StartInLobby(); }

  // The lobby button is tapped only while the shop is closed, so a test can call this again to
  // change tabs.
  static void Open(const std::string& tab) {
    if (!Store().IsActive()) Tap("Shop");
    Tap(tab + "Tab");
  }

  static void TapProduct(int num) { Tap(fmt::format("Product{}/Buy", num)); }

  static void Buy(int num) {
    TapProduct(num);
    Tap("Confirm");
    DismissPopups();
  }

  // The products of the open tab, from the top.
  static std::vector<int> Shelf() {
    std::vector<int> shown;
    // Selling out or locking a product moves its tile among its siblings, so the order of the
    // children is the order on the shelf; inactive tiles are left out.
    for (const auto& tile : Store().storeProductParent.at(Store().storeTabID)->GetAllInChildren<StoreProductPanel>())
      if (tile->IsActive()) shown.push_back(tile->product->num);
    return shown;
  }
};

TEST_F(Shop, ListsWhatIsOnSaleBySortThenTheLockedThenTheSoldOut) {
  Open("Featured");
  EXPECT_THAT(Shelf(), ElementsAre(0, 2, 1));
  Open("Gems");
  EXPECT_THAT(Shelf(), ElementsAre(48, 7, 8, 9));

  TapProduct(48);
  Dismiss(Lang(texts::kFreeProductClaimed));
  // Locks product 7 by hand. The shelf is sorted when a tab opens, so the tab is opened again: 8
  // and 9 are on sale, 7 is locked and 48 is sold out.
  FindVisible("Product7")->Get<StoreProductPanel>()->openConditionObj->SetActive(true);
  Open("Gems");
  EXPECT_THAT(Shelf(), ElementsAre(8, 9, 7, 48));
  for (const int closed : {7, 48}) TapProduct(closed);
  EXPECT_FALSE(FrontPopup());
  ExpectBalance(kTickets, kGems + 15);

  // An ending opens its own gift and every chapter's products, from the next opening on.
  Back();
  Wait(0.4f);
  Save().SetEndData(0, true, true);
  Open("Featured");
  EXPECT_THAT(Shelf(), ElementsAre(0, 43, 44, 45, 39, 2, 3, 4, 5, 6, 1));
}

TEST_F(Shop, AFreeParcelIsGrantedOnceAndLeavesTheFeaturedTab) {
  Open("Featured");
  DoubleTap("Product0/Buy");
  DismissPopups();
  ExpectBalance(kTickets + 10, kGems + 20);
  ExpectHeld(14, 1);
  ExpectBought(0, 1);
  EXPECT_THAT(Shelf(), ElementsAre(2, 1));
}

TEST_F(Shop, EachPriceIsPaidInItsOwnCurrencyAndCountsOnePurchase) {
  SetBalance(4, 30);
  Open("Featured");
  TapProduct(2);
  DoubleTap("Confirm");
  DismissPopups();
  // Product 2 takes the 30 gems and adds 15 tickets to the 4; the second tap on Confirm must not
  // pay or grant again.
  ExpectBalance(19, 0);
  ExpectBought(2, 1);
  for (const int item : {10, 11, 12}) ExpectHeld(item, 2);

  Open("Gifts");
  Buy(22);
  // Product 22 costs two tickets, 19 - 2 = 17, and its bun is the third, two of which pay for the
  // next product.
  ExpectBalance(17, 0);
  ExpectHeld(10, 3);

  // Stamp's basket costs two buns.
  TapProduct(27);
  EXPECT_EQ(Hub().itemInfoUIComponent->priceTypeIcon->GetSprite().Name(), "item_bun");
  EXPECT_EQ(FindVisible("Product27")->Get<StoreProductPanel>()->priceTypeIcon->GetSprite().Name(), "item_bun");
  Tap("Confirm");
  DismissPopups();
  ExpectBalance(17, 0);
  ExpectHeld(10, 1);
  ExpectHeld(17, 1);
}

TEST_F(Shop, ALimitOrARivalProductSellsAProductOut) {
  SetBalance(0, 1000);
  Open("Gifts");
  for (int bought = 0; bought < 5; ++bought) Buy(18);
  Buy(14);
  for (const int soldOut : {14, 18}) {
    TapProduct(soldOut);
    EXPECT_FALSE(Hub().itemInfoUIComponent->IsActive()) << soldOut;
  }
  ExpectBalance(0, 900);
  ExpectHeld(34, 5);
  // Product 3 was never bought: buying its rival 14 uses it up as well.
  ExpectBought(3, 1);

  // A made-up product whose soldOut list starts with an entry that is no number. That entry must
  // not hide product 19 behind it, which is filled up to its limit of 5.
  Store().GetStoreProductReward({.num = 8, .item1ID = 5000, .item1Cnt = 1, .soldOut = "x,19,5000,22"});
  ExpectBought(19, 5);
  ExpectBought(22, 0);  // it has no limit
}

TEST_F(Shop, RemovingAdsEndsTheBannerAndPaysTheLobbyVideoAtOnce) {
  SetBalance(0, 150);
  EXPECT_TRUE(FindVisible("BannerAd"));
  Open("Featured");
  Buy(1);
  ExpectBalance(0, 0);
  ExpectBought(1, 1);
  EXPECT_EQ(Stored("userData/adState"), true);
  EXPECT_FALSE(FindVisible("BannerAd"));
  EXPECT_FALSE(FindVisible("Product1"));

  Back();
  Wait(0.4f);
  Tap("LobbyAd");
  EXPECT_FALSE(FindVisible("RewardedAd"));
  ExpectBalance(5, 0);
}

TEST_F(Shop, AShortagePaysNothingAndLeadsToTheTabThatHelps) {
  // One ticket short for product 22, and one gem short for the exchange of product 11.
  SetBalance(1, 9);
  for (const auto& [product, text, tab] : {std::tuple{22, texts::kNotEnoughTickets, StoreUIComponent::kTicketsTab},
                                           {18, texts::kNotEnoughGems, StoreUIComponent::kGemsTab}}) {
    Open("Gifts");
    TapProduct(product);
    WaitForText(Lang(text));
    AnswerPopup(0);
    EXPECT_EQ(Store().storeTabID, tab);
  }
  Open("Gifts");
  TapProduct(27);
  Dismiss(Lang(texts::kNotEnoughItems));

  Open("Tickets");
  TapProduct(11);
  AnswerPopup(0);
  Dismiss(Lang(texts::kNotEnoughGems));
  TapText(Lang(texts::kCashUnavailable));
  Dismiss("can't be bought here");
  ExpectBalance(1, 9);
  ExpectBought(49, 0);
}

TEST_F(Shop, ExchangesGemsForTicketsWithoutCountingAPurchase) {
  SetBalance(0, 10);
  Open("Tickets");
  TapProduct(11);
  AnswerPopup(0);
  Dismiss(Lang(texts::kExchangeCompleteText));
  ExpectBalance(5, 0);
  ExpectBought(11, 0);
}

// Staff add 100 tickets while the player is in the shop; the exchange's answer brings them, and both counters show what
// the game holds from then on, in the shop and in the lobby after it.
TEST_F(Shop, TheCountersShowTheBalanceThatTheExchangesAnswerBrings) {
  SetBalance(35, 10);
  Open("Tickets");
  // Lets the game's own writes finish first, so that none of them lands on top of the staff's 135.
  Settle();
  const Visitor staff = SignInAsNewStaff(game.Backend(), "staff@example.com");
  ASSERT_EQ(staff.Write(Me().Node() + "/userData/ticket", 135), 200);
  TapProduct(11);
  AnswerPopup(0);
  Dismiss(Lang(texts::kExchangeCompleteText));
  Settle();
  Wait(1);
  // 135 from the server plus the five exchanged for 10 gems. Adding to the game's own 35 would
  // give 40.
  ExpectBalance(140, 0);
  const auto shown = [](const auto& counter) { return counter->button->text->GetText(); };
  EXPECT_EQ(shown(Hub().titleBarUI->ticketButton), "140");
  EXPECT_EQ(shown(Hub().titleBarUI->gemButton), "0");
  Back();
  Wait(1);
  ASSERT_FALSE(Store().IsActive());
  EXPECT_EQ(shown(Hub().titleBarUI->ticketButton), "140");
  EXPECT_EQ(shown(Hub().titleBarUI->gemButton), "0");
}

TEST_F(Shop, OfflineNothingIsPaidOrGrantedAndTheDialogStaysUsable) {
  Open("Featured");
  SetOnline(false);
  TapProduct(0);
  DismissOfflinePopup();
  Open("Tickets");
  TapProduct(10);
  DismissOfflinePopup();
  TapProduct(11);
  AnswerPopup(0);
  DismissOfflinePopup();
  Open("Gifts");
  TapProduct(22);
  Tap("Confirm");
  DismissOfflinePopup();

  SetOnline(true);
  ExpectBalance(kTickets, kGems);
  ExpectBought(0, 0);
  // The dialog for product 22 is still open from the offline attempt, and its Confirm now works
  // for two tickets.
  Tap("Confirm");
  ExpectBalance(kTickets - 2, kGems);
}

TEST_F(Shop, TheVideoTilePaysForAWholeVideoThenCoolsDown) {
  Open("Tickets");
  TapProduct(10);
  Wait(1);
  Tap("Close");
  // Closed after a second, the video pays nothing and starts no cooldown, as the tile can be
  // tapped again right away.
  ExpectBalance(kTickets, kGems);

  Wait(1);
  TapProduct(10);
  WatchVideoToItsEnd();
  ExpectBalance(kTickets + 5, kGems);
  const auto tile = FindVisible("Product10")->Get<StoreAdPanel>();
  // A wait of five minutes has just begun, so the text reads between 04:50 and 04:59.
  EXPECT_THAT(tile->priceText->GetText(), testing::StartsWith("04:5"));
  EXPECT_FALSE(tile->btn->Interactable());

  // Without ads it pays at once.
  SetBalance(0, 150);
  Open("Featured");
  Buy(1);
  EXPECT_EQ(Stored("userData/adState"), true);
  // Puts the stored time 300 seconds back, the whole wait, so that the tile is open again.
  Save().userData.lobbyAdTime = TimeManager::Ins()->ServerTime().AddSeconds(-300).ToString();
  Open("Tickets");
  TapProduct(10);
  ExpectBalance(5, 0);
}

TEST_F(Shop, TheOfferwallCanBeOpenedAgainHoweverItEnded) {
  const auto service = PluginManager::Ins()->offerwallSdk.As<services::LocalOfferwallSdk>();
  Open("Gems");
  // Three endings in turn: no connection, a failed request, and an offer taken. The tile must
  // respond again after the first two.
  service->isConnected = false;
  TapProduct(7);
  Dismiss(Lang(texts::kAdLoadFailed));
  DismissPopups();

  service->failsRequests = true;
  TapProduct(7);
  WaitForText(Lang(texts::kAdLoadFailed));
  AnswerPopup(0);

  service->failsRequests = false;
  TapProduct(7);
  Tap("Offer");
  Tap("Close");
  Wait(1);
  ExpectBalance(kTickets, kGems + service->kOfferReward);
  EXPECT_FALSE(ShowsText(Lang(texts::kOfferwallLoading)));
  EXPECT_EQ(Store().uiState, StoreUIComponent::UIState::Enabled);
}

TEST_F(Shop, TheBackKeyCallsOffTheOfferwallItIsWaitingFor) {
  const auto service = PluginManager::Ins()->offerwallSdk.As<services::LocalOfferwallSdk>();
  service->requestSeconds = 3;
  Open("Gems");
  TapProduct(7);
  WaitForText(Lang(texts::kOfferwallLoading));
  const Ref<PopupMessage> wait = FrontPopup();
  Back();
  Wait(0.4f);
  EXPECT_EQ(Store().uiState, StoreUIComponent::UIState::Enabled);

  // Another window takes the same popup from the pool, and keeps it whatever the offerwall says next.
  const Ref<PopupMessage> other = PopupMessageUtility::Ins()->CreateMessage(PopupMessageUtility::MessageType::NoButton);
  // The rest proves something only if the pool has handed out the very same object.
  ASSERT_EQ(other.Get(), wait.Get());
  other->SetupElement("Another window's wait");
  Wait(service->requestSeconds);
  EXPECT_FALSE(FindVisible("Offer")) << "the page that was called off";
  // Even a dismissal that arrives late must leave the popup to its new holder.
  Store().OnTapjoyOfferwallDismiss();
  EXPECT_EQ(FrontPopup().Get(), other.Get());
  other->Dispose();
  Wait(0.4f);

  TapProduct(7);
  Wait(service->requestSeconds);
  Tap("Offer");
  Tap("Close");
  Wait(1);
  ExpectBalance(kTickets, kGems + service->kOfferReward);
}

TEST_F(Shop, HoldsTheStoryStillUntilItCloses) {
  PlayUntil("the story", [] { return CurrentScreen() == "chat" && Save().Id() > 200030; });
  Tap("Tickets");
  Tap("FeaturedTab");
  const int row = Save().Id();
  TapProduct(0);
  DismissPopups();
  Wait(5);
  EXPECT_FALSE(Hub().m_focused);
  EXPECT_EQ(Save().Id(), row);

  Tap("Close");
  Wait(0.4f);
  EXPECT_TRUE(Hub().m_focused);

  // A window that opens while the shop fades keeps the story waiting.
  Hub().storeUIComponent->OnComponentAppears();
  Wait(0.4f);
  Back();
  // Shown while the shop is still fading, so the end of that fade must not give the story its
  // focus back.
  Hub().settingUIComponent->Show();
  Wait(0.4f);
  EXPECT_FALSE(Hub().m_focused);
}

TEST_F(Shop, TheNoticeSellsAProductThatIsNotOpenYet) {
  StoreProductPopupNoticeUI& notice = *Hub().storeProductPopupNoticeUI;
  const auto offer = [&] {
    notice.OnComponentAppears();
    notice.SetData(3);
    Tap("Buy");
  };
  // One gem short of product 3, which costs 50.
  SetBalance(0, 49);
  offer();
  AnswerPopup(0);
  Tap("GiftsTab");  // the notice has made way for the shop

  SetBalance(0, 50);
  offer();
  Tap("Confirm");
  EXPECT_FALSE(notice.IsActive());
  ExpectBalance(15, 0);
  ExpectHeld(30, 1);
  // The sale of 3 also counts for its rival 14, the reverse of the case above.
  ExpectBought(14, 1);
}

}  // namespace
}  // namespace test
