/*
 * Opens the item dialog from shop tiles, from bag cells and straight from table rows, then
 * confirms, cancels or uses what it offers and checks what was charged and granted. Tests start in
 * the lobby, set the balance or item counts they need, and read the outcome from the save, the
 * stored record and the screen. The 0.4 s waits let a dialog finish opening or closing before the
 * next step.
 */
#include "screens/shop/item_ui.h"
#include "screens/shop/shop_layout.h"
#include "tests/screens/economy_test.h"

namespace test {
namespace {

class ItemDialog : public EconomyTest {
 protected:
  static ItemInfoUIComponent& Dialog() { return *Hub().itemInfoUIComponent; }

  void SetUp() override { StartInLobby(); }

  // Puts a bag cell straight under the window parent, so a test can tap an item or read its cell
  // without opening the bag.
  static Ref<ItemUI> CellOf(int item) {
    const Ref<ItemUI> cell = BuildItemCell(*Hub().windowParent);
    cell->SetData(Table::Item()[item]);
    return cell;
  }
};

// Two taps 0.2 s apart at one spot: the first opens a dialog whose button lies where the second lands.
TEST_F(ItemDialog, ASecondTapOfADoubleTapFindsTheDialogOpenAndConfirmsNothing) {
  constexpr int kBlackTea = 34;
  SetBalance(kTickets, 500);
  Save().SetItemCnt(Table::Item()[kBlackTea], 3);
  struct Case {
    std::vector<std::string> way;
    std::string target, button;
  };
  for (const auto& [way, target, button] : {Case{{"Shop", "FeaturedTab"}, "Product1", "Confirm"},
                                            {{"Shop", "GiftsTab"}, "Product18", "Confirm"},
                                            {{"Shop", "TicketsTab"}, "Product13", "Confirm"},
                                            {{"Bag", "GiftsTab"}, fmt::format("Item{}", kBlackTea), "Use"}}) {
    SCOPED_TRACE(target);
    for (const std::string& step : way) Tap(step);
    Wait(0.4f);
    // Where the tile and the button that its dialog shows overlap.
    const Rect tile = FindVisible(target)->ScreenRect();
    Tap(target);
    Wait(0.4f);
    // The tile was measured before the dialog covered it. Without an overlap the second tap would
    // miss the button and the test would prove nothing, hence the assertion.
    const Rect spot = tile.Intersect(FindVisible(button)->ScreenRect());
    ASSERT_FALSE(spot.IsEmpty());
    Back();
    Wait(0.4f);

    TapAt(spot.Center());
    Wait(0.2f);
    TapAt(spot.Center());
    Wait(0.4f);
    // Still showing, so the second tap neither confirmed nor closed the dialog.
    EXPECT_TRUE(FindVisible(button));
    GoToLobby();
  }
  ExpectBalance(kTickets, 500);
  ExpectHeld(kBlackTea, 3);
  for (const int product : {1, 13, 18}) ExpectBought(product, 0);
  EXPECT_FALSE(Save().GetAdState());
}

// A person taps as soon as the dialog has grown in: Buy and Close land at 0.2, 0.25 and 0.3 s, away from the tile
// that opened it, and a quick second tap on Buy buys once.
TEST_F(ItemDialog, ATapSoonAfterTheDialogOpenedLandsAndADoubleTapBuysOnce) {
  SetBalance(500, 5000);
  Tap("Shop");
  Tap("GiftsTab");
  Wait(0.4f);
  // An ASSERT in here leaves the lambda alone; the test itself carries on with its next check.
  const auto openThenTap = [](const std::string& button, float seconds) {
    const Vec2 opener = FindVisible("Product22/Buy")->ScreenRect().Center();
    TapAt(opener);
    // The press lands on the frame `seconds` after the one that opened the dialog.
    Wait(seconds - Engine::kFrameSeconds);
    const Ref<SceneObject> target = FindVisible(button);
    ASSERT_TRUE(target);
    // Nearer than this, the press could count as the second of a double tap.
    ASSERT_GT((target->ScreenRect().Center() - opener).Length(), Input::kDoubleTapReach);
    TapAt(target->ScreenRect().Center());
    Wait(0.4f);
  };
  int bought = 0;
  for (const float seconds : {0.2f, 0.25f, 0.3f}) {
    SCOPED_TRACE(seconds);
    openThenTap("Confirm", seconds);
    // Purchases add up over the rounds: 1, 2, 3, and then 4 after the double tap below.
    ExpectBought(22, ++bought);
    DismissPopups();
    openThenTap("Close", seconds);
    EXPECT_FALSE(FindVisible("Confirm"));
  }

  TapAt(FindVisible("Product22/Buy")->ScreenRect().Center());
  Wait(0.4f);
  const Vec2 buy = FindVisible("Confirm")->ScreenRect().Center();
  TapAt(buy);
  Wait(0.1f);
  TapAt(buy);
  Wait(0.4f);
  ExpectBought(22, ++bought);
}

// Story 1 costs 2 tickets, story 3 costs 10 gems and story 8 costs one piece of item 10, so 3
// pieces become 2. Each is confirmed by a double tap, and a second charge would show in the
// totals.
TEST_F(ItemDialog, ASideStoryIsPaidInTicketsGemsOrItsItem) {
  Save().SetItemCnt(Table::Item()[10], 3);
  for (const int story : {1, 3, 8}) {
    Dialog().Show(Table::SideSetting()[story]);
    DoubleTap("Confirm");
    Dismiss(Lang(texts::kSideStoryPurchased));
    EXPECT_TRUE(Save().IsBuySideStory(story));
    EXPECT_EQ(Stored(fmt::format("userData/sideStoryBuy/{}", story)), true);
  }
  ExpectBalance(kTickets - 2, kGems - 10);
  ExpectHeld(10, 2);
}

TEST_F(ItemDialog, AfterAShortageItsButtonsWorkAgain) {
  // One ticket is short of the 2 that story 1 costs.
  SetBalance(1, 0);
  Dialog().Show(Table::SideSetting()[8]);
  Tap("Confirm");
  Dismiss(Lang(texts::kNotEnoughItems));
  Tap("Cancel");
  Wait(0.4f);
  EXPECT_FALSE(Dialog().IsActive());

  Dialog().Show(Table::SideSetting()[1]);
  Tap("Confirm");
  Dismiss(Lang(texts::kNotEnoughTickets));
  // Dismissing the message left the dialog open, so the same button raises it again; answer 0
  // leads to the shop's gifts tab.
  Tap("Confirm");
  AnswerPopup(0);
  EXPECT_EQ(Hub().storeUIComponent->storeTabID, qirn::ui::StoreUIComponent::kGiftsTab);
  Tap("Product50/Buy");  // the dialog has made way for the shop
  ExpectBalance(1, 0);
  EXPECT_FALSE(Save().IsBuySideStory(1) || Save().IsBuySideStory(8));
}

TEST_F(ItemDialog, DescribesAProductByItsLastItem) {
  for (const auto& [product, text] : {std::pair{2, Table::Item()[12].description},
                                      {8, Table::StoreProduct()[8].desc},
                                      {1, Table::StoreProduct()[1].desc}}) {
    Dialog().Show(Table::StoreProduct()[product]);
    EXPECT_EQ(Dialog().itemBuyDescText->GetText(), Lang(text)) << product;
  }
  // The last product's price does not stay behind.
  Dialog().Show(Table::Item()[10]);
  Wait(0.4f);
  EXPECT_FALSE(ShowsText("x150"));
}

TEST_F(ItemDialog, AGiftRaisesItsStatOncePerPieceAndOnlyOnline) {
  Save().SetItemCnt(Table::Item()[35], 1);
  Tap(CellOf(35)->Object().Name());
  SetOnline(false);
  Tap("Use");
  DismissOfflinePopup();
  SetOnline(true);
  ExpectHeld(35, 1);

  // One piece adds 3 to the stat, so a use counted twice would read 6.
  DoubleTap("Use");
  Wait(0.4f);
  EXPECT_FALSE(Dialog().IsActive());
  ExpectHeld(35, 0);
  EXPECT_EQ(Save().GetIncreaseStat(1), 3);
  EXPECT_EQ(Stored("userData/increaseStat/1"), 3);
}

TEST_F(ItemDialog, AKeepsakePaysItsGemsOnceItIsFound) {
  const Ref<ItemUI> cell = CellOf(4);
  EXPECT_TRUE(cell->memoryLockObj->IsActive());
  EXPECT_FALSE(cell->memoryRewardBtn->IsActive());

  Save().SetItemCnt(Table::Item()[4], 1);
  // The cell was filled while the item was not yet held, so it has to be refreshed before its
  // reward can be tapped.
  cell->UpdateUI();
  SetOnline(false);
  TapText("+10");
  DismissOfflinePopup();
  SetOnline(true);
  DoubleTap("Item4/Reward");
  ExpectBalance(kTickets, kGems + 10);
  EXPECT_EQ(Stored("userData/itemReward/4"), true);
  EXPECT_FALSE(cell->memoryRewardBtn->IsActive());
}

}  // namespace
}  // namespace test
