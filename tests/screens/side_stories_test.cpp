/*
 * Takes side stories through their life: opened or given as the main story moves on, bought,
 * played to the end and filtered. The fixture starts in the lobby, and ReturnToLobbyIn moves the
 * main story to a chapter and comes back, which is how the tests get further stories opened or
 * given. Purchases are checked in the save or the cloud record as well as in the balance.
 */
#include "screens/side_stories/side_story_panel.h"
#include "tests/screens/economy_test.h"

namespace test {
namespace {

// Keys of the sample catalogue.
constexpr int kFree = 0, kForTickets = 1, kForGems = 3, kGivenInChapter3 = 4, kForABun = 8, kDated = 9;
// An item, not a story key: story 8 is paid for with it.
constexpr int kBun = 10;

class SideStories : public EconomyTest {
 protected:
  SideStories() { StartInLobby(); }

  static std::string Card(int key) { return fmt::format("SideStory{}", key); }
  // Uses the key as an index, so the panels have to stand in key order from 0.
  static SideStoryPanel& Panel(int key) { return *Hub().sideStoryUIComponent->sideStoryPanels.at(key); }

  static void Open() {
    Tap("SideStories");
    Wait(1.5f);
  }
  static void ReturnToLobbyIn(int chapter) {
    Save().SetId(chapter * Define::DIGIT_VAR() + Define::CHAPTER_FIRST_NUM);
    Hub().OnLobbyBtnClick();
    Wait(2.5f);
    GoToLobby();
  }
  static void Buy(int key) {
    Tap(Card(key));
    Wait(0.4f);
    Tap("Confirm");
    DismissPopups();
  }
  static std::vector<int> Listed() {
    std::vector<int> keys;
    for (const auto& card : Hub().sideStoryUIComponent->sideStoryPanels) {
      // Cards that a filter drops stay in the list and are only switched off.
      if (card->IsActive()) keys.push_back(card->story->num);
    }
    return keys;
  }
};

TEST_F(SideStories, OneIsBoughtOnceAndPlayedToItsEndWithoutMovingTheMainStory) {
  Open();
  Buy(kForTickets);
  ExpectBalance(kTickets - 2, kGems);
  EXPECT_EQ(Stored("userData/sideStoryBuy/1"), true);
  EXPECT_TRUE(FindVisible(Card(kForTickets) + "/Open/Tag/Owned"));

  Tap(Card(kForTickets));
  AnswerPopup(1);
  Wait(1.5f);
  EXPECT_EQ(CurrentScreen(), "lobby");

  Tap(Card(kForTickets));
  AnswerPopup(0);
  // Rows of side story n start at (n + 1) * 10,000,000: story 1 runs from 20,000,000, while the
  // main story's 200010 gives 0 and cannot be mistaken for one.
  WaitUntil("the side story", [] { return Save().Id() / 10'000'000 == kForTickets + 1; });
  PlayUntil("its end", [] { return Save().IsEndSideStory(kForTickets); });
  GoToLobby();
  EXPECT_EQ(Save().Id(), 200010);
  EXPECT_EQ(Stored("userData/sideStoryEnd/1"), true);
  ExpectBalance(kTickets - 2, kGems);
}

TEST_F(SideStories, AnItemPriceShowsTheItemAndIsPaidWithIt) {
  ReturnToLobbyIn(11);
  Open();
  Tap(Card(kForABun));
  EXPECT_TRUE(FindVisible(Card(kForABun) + "/Open/Tag/Price/Icon"));
  EXPECT_EQ(Panel(kForABun).priceImage->GetSprite().Name(), "item_bun");
  EXPECT_EQ(Panel(kForABun).priceText->GetText(), "x1");
  Dismiss(Lang(texts::kNotEnoughItems));

  Save().SetItemCnt(Table::Item()[kBun], 2);
  Buy(kForABun);
  EXPECT_TRUE(Save().IsBuySideStory(kForABun));
  ExpectHeld(kBun, 1);
  ExpectBalance(kTickets, kGems);
}

TEST_F(SideStories, NothingIsSoldWhileClosedUnaffordableOrOffline) {
  Open();
  Tap(Card(kForGems));
  Wait(0.4f);
  EXPECT_FALSE(FrontPopup() || Hub().itemInfoUIComponent->IsActive());

  SetBalance(1, kGems);
  Tap(Card(kForTickets));
  Dismiss(Lang(texts::kNotEnoughTickets));
  EXPECT_FALSE(Hub().itemInfoUIComponent->IsActive());

  // Just enough for the price, so that only the lost connection can stop the sale.
  SetBalance(2, kGems);
  SetOnline(false);
  Buy(kForTickets);
  SetOnline(true);
  // Checked after the connection is back, so a purchase sent late would show as well.
  EXPECT_FALSE(Save().IsBuySideStory(kForTickets));
  ExpectBalance(2, kGems);
}

TEST_F(SideStories, AStoryThatOpensIsGivenAndAnnouncedOnce) {
  EXPECT_TRUE(Save().IsBuySideStory(kFree));
  EXPECT_FALSE(Save().IsBuySideStory(kGivenInChapter3));
  EXPECT_EQ(Panel(kDated).GetLockDescStr(), "2025-01-01 00:00:00 is the day it opens.");
  Open();
  Back();
  // Looking at the window once clears the alert.
  EXPECT_FALSE(Save().GetAlert(AlertType::sideStory));

  ReturnToLobbyIn(3);
  EXPECT_EQ(Stored("userData/sideStoryBuy/4"), true);
  EXPECT_TRUE(FindVisible("SideStories/RedDot"));
  Open();
  Back();
  // Coming back in the same chapter must not announce the story again.
  ReturnToLobbyIn(3);
  EXPECT_FALSE(FindVisible("SideStories/RedDot"));
}

TEST_F(SideStories, TheFilterPicksByLeadAndByOwnership) {
  const auto filter = [](int option) {
    Tap("Filter");
    Tap(fmt::format("Option{}", option));
    return Listed();
  };
  Open();
  EXPECT_THAT(filter(2), testing::ElementsAre(1, 6, 11, 16));
  const size_t notOwned = filter(6).size();
  const std::vector<int> owned = filter(5);
  EXPECT_THAT(owned, testing::AllOf(testing::Contains(kFree), testing::Not(testing::Contains(kForTickets))));
  // Options 5 and 6 split the catalogue between them, so their counts add up to the whole table.
  EXPECT_EQ(owned.size() + notOwned, Table::SideSetting().Count());

  Back();
  Wait(0.4f);
  Save().SetBuySideStory(kForTickets, true);
  Open();
  // Option 5 was picked last and still applies after reopening, so exactly the newly bought story
  // is added.
  EXPECT_EQ(Listed().size(), owned.size() + 1);
  EXPECT_EQ(filter(0).size(), Table::SideSetting().Count());
}

}  // namespace
}  // namespace test
