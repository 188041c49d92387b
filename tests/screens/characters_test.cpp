/*
 * Checks the windows about the characters: affection and profiles with their rewarded facts, the
 * islanders, and the bag with its letters and marks. Tests write the state straight into the save
 * before opening the window that shows it, move about by tapping, and then read texts, red dots
 * and balances. Rewards are tried offline, then with a double tap, and compared on the device and
 * in the cloud. One test runs a story script behind these windows to see that it waits.
 */
#include "screens/characters/character_lists.h"
#include "screens/characters/characters_layout.h"
#include "screens/characters/profile_cells.h"
#include "tests/screens/economy_test.h"
#include "tests/support/game/script_test.h"

namespace test {
namespace {

// Keys of the sample tables.
constexpr int kTeosLetter = 1, kBun = 10;
// Both belong to the same lead, and only the first is ever unlocked on its own. The buttons carry
// these keys, as in Fact4/Reward.
constexpr int kIlansFirstFact = 4, kIlansSecondFact = 5;
constexpr int kMayor = 6;

class Characters : public EconomyTest {
 protected:
  Characters() { StartInLobby(); }

  // Taps the buttons in order, each wait letting a window settle before the next button is looked
  // for.
  static void Visit(std::initializer_list<std::string_view> buttons) {
    for (const std::string_view button : buttons) {
      Tap(button);
      Wait(0.4f);
    }
  }
  static void Leave() {
    Back();
    Wait(0.4f);
  }
  // The path must lead to a text that is on screen at that moment.
  static std::string TextAt(std::string_view path) { return FindVisible(path)->Get<Text>()->GetText(); }
  static bool ShowsFact(int key) { return ShowsText(Lang(Table::Information()[key].content)); }
};

TEST_F(Characters, AffectionIsRoundedDownAndStopsAtFull) {
  // With a maximum of 1000, a value of 499 is 49.9%: the label must round down to 49% while the
  // bar is filled to 0.499.
  Edit(Table::Stat(), 1, [](Stat& stat) { stat.maxValue = 1000; });
  Save().AdjustStat(0, 150);
  Save().AdjustStat(1, 499);
  // With a maximum of 100, 29 catches a percentage worked out through a fraction: in double
  // precision 0.29 times 100 falls just short of 29 and would be cut to 28.
  Save().AdjustStat(2, 29);
  Visit({"Affection"});
  for (auto [lead, percent] : {std::pair{"Ilan", "100%"}, {"Teo", "49%"}, {"Soren", "29%"}, {"Jun", "0%"}}) {
    EXPECT_EQ(TextAt(fmt::format("{}/Name", lead)), lead);
    EXPECT_EQ(TextAt(fmt::format("{}/Percent", lead)), percent);
  }
  const auto& lines = Hub().likeUIComponent->likeLines;
  EXPECT_EQ(lines[0]->heartImage->GetColor(), Hub().heartFullColor);
  EXPECT_EQ(lines[1]->heartImage->GetColor(), kWhite);
  EXPECT_FLOAT_EQ(lines[1]->progressImage->FillAmount(), 0.499f);

  Visit({"GiftShop"});
  EXPECT_TRUE(FindVisible("GiftsGoods"));
  Leave();
  Leave();
  Visit({"Bag", "GiftsTab"});
  EXPECT_EQ(TextAt("Teo/Percent"), "49%");
}

TEST_F(Characters, AnUnlockedFactPaysOnceAndOnlyOnline) {
  Save().SetCharacterInformation(kIlansFirstFact, true, true, true);
  Visit({"Affection"});
  EXPECT_TRUE(FindVisible("Ilan/RedDot"));
  Visit({"Ilan"});
  EXPECT_TRUE(ShowsFact(kIlansFirstFact));
  EXPECT_FALSE(ShowsFact(kIlansSecondFact));
  // This fact is still locked. The balance check below, made after the offline attempt, also
  // proves that this tap paid nothing.
  Tap("Fact5/Reward");

  SetOnline(false);
  Tap("Fact4/Reward");
  DismissOfflinePopup();
  SetOnline(true);
  ExpectBalance(kTickets, kGems);

  DoubleTap("Fact4/Reward");
  ExpectBalance(kTickets, kGems + 5);
  // The claim is stored under the fact's key, apart from whether the fact is unlocked.
  EXPECT_EQ(Stored("userData/informationReward/4"), true);

  // The rows are reused for the next character.
  Leave();
  EXPECT_FALSE(FindVisible("Ilan/RedDot"));
  Visit({"Teo"});
  EXPECT_FALSE(ShowsFact(kIlansFirstFact));
  EXPECT_TRUE(FindVisible("Fact8/Reward"));
  Leave();
  // Coming back from another lead, the fact must still be readable, but its reward must stay gone.
  Visit({"Ilan"});
  EXPECT_TRUE(ShowsFact(kIlansFirstFact));
  EXPECT_FALSE(FindVisible("Fact4/Reward"));
}

TEST_F(Characters, IslandersAreUnknownUntilMet) {
  const std::string about = Lang(Table::Character()[kMayor].infoTextID);
  Visit({"Affection", "Islanders"});
  EXPECT_TRUE(ShowsText("???"));
  EXPECT_FALSE(ShowsText(about));
  Leave();
  Save().SetCharacterState(kMayor, true, true, true);
  Visit({"Islanders"});
  EXPECT_TRUE(ShowsText(about));
}

TEST_F(Characters, AHeldLetterCanBeReadAndPaysOnce) {
  Save().SetItemCnt(Table::Item()[kTeosLetter], 1);
  // The reward is tapped before the letter has been opened, so it answers that it is locked.
  Visit({"Bag", "LettersTab", "Sheet/Reward"});
  EXPECT_TRUE(ShowsText(Lang(texts::kLetterLocked)));
  Visit({"Item1"});
  EXPECT_TRUE(ShowsText("Your seat's the dry one"));

  SetOnline(false);
  Tap("Sheet/Reward");
  DismissOfflinePopup();
  SetOnline(true);
  ExpectBalance(kTickets, kGems);

  // Both taps fall in one frame, so the second comes before any redraw; 30 gems may be added only
  // once.
  DoubleTap("Sheet/Reward");
  EXPECT_FALSE(FindVisible("Sheet/Reward"));
  ExpectBalance(kTickets, kGems + 30);
  EXPECT_EQ(Stored("userData/itemReward/1"), true);
}

TEST_F(Characters, TheBagMarksATabWithSomethingNewUntilItIsSeen) {
  Visit({"Bag", "ItemsTab"});
  EXPECT_TRUE(FindVisible("Items/Empty"));
  // Moves off the items before leaving, so that a bag which remembered its tab would not reopen on
  // them and count them as seen.
  Visit({"KeepsakesTab"});
  Leave();

  Save().SetItemCnt(Table::Item()[kBun], 3);
  Visit({"Bag"});
  // Opening the bag already clears the alert for the bag as a whole, while the tab keeps its own
  // mark until it is opened.
  EXPECT_FALSE(Save().GetAlert(AlertType::item));
  EXPECT_TRUE(FindVisible("ItemsTab/Ribbon/RedDot"));
  Visit({"ItemsTab"});
  EXPECT_FALSE(FindVisible("ItemsTab/Ribbon/RedDot"));
  EXPECT_FALSE(FindVisible("Items/Empty"));
  EXPECT_TRUE(FindVisible("Item10"));
}

TEST_F(Characters, TheStoryWaitsBehindTheAffectionWindowAndTheBag) {
  // Each row has a delay of 2, so the story would move on during the five-second wait below if a
  // window did not hold it.
  const auto say = [](int num) {
    return ScriptRow{.num = num, .type = NodeType::SystemMessage, .line = "Hm", .delay = 2};
  };
  // The first detour leaves a profile but stays in the affection window; the second goes from the
  // gift shop to the bag. One back key must then be enough to let the story run to its end.
  const Action detours[] = {
      [] {
        Visit({"Profile", "Jun"});
        Leave();
      },
      [] {
        Visit({"Profile", "GiftShop"});
        Hub().GoToBag(ItemType::Buff);
      },
  };
  for (const Action& detour : detours) {
    StartScript({say(20), say(30), say(40), kStop});
    Wait(1);
    detour();
    const int row = CurrentRow();
    Wait(5);
    EXPECT_EQ(CurrentRow(), row);
    Leave();
    WaitForRow(kStop.num);
  }
}

TEST_F(Characters, EveryTextFitsInEveryLanguage) {
  // Everything is handed out first, so that the real texts are measured and not the question marks
  // that stand for what is unknown.
  for (const Item& item : Table::Item()) Save().AdjustItemCnt(item.num, 1);
  for (const Information& fact : Table::Information()) Save().SetCharacterInformation(fact.num, true, false, false);
  for (const Character& met : Table::Character()) Save().SetCharacterState(met.num, true, false, false);
  for (const Languages language : {Languages::KOR, Languages::ENG, Languages::PRT, Languages::IDN}) {
    Save().SetLanguageSetting(language);
    // Each window opened here is closed again within the list, so it ends in the lobby, where the
    // next language starts over.
    for (const char* step : {"Bag",   "KeepsakesTab", "ItemsTab", "GiftsTab",  "LettersTab", "Close", "Affection",
                             "Nara",  "Close",        "Ilan",     "Close",     "Teo",        "Close", "Soren",
                             "Close", "Jun",          "Close",    "Islanders", "Close",      "Close", "SideStories",
                             "Close", "Settings",     "TermsTab", "Close"}) {
      Visit({step});
      EXPECT_THAT(TextFaults(), testing::IsEmpty()) << step;
    }
  }
}

TEST_F(Characters, ThePlainListLeadsToAProfileAndClearsItsRedDot) {
  Save().SetCharacterInformation(kIlansFirstFact, true, true, true);
  // The test builds this window itself, so it must also make the calls that set it up and show it,
  // in this order.
  const auto list = BuildCharacterListWindow(*Hub().cardParent);
  list->Initialize();
  list->OnComponentAppears();
  Wait(0.6f);
  EXPECT_TRUE(FindVisible("Ilan/RedDot"));
  Visit({"Ilan"});
  EXPECT_TRUE(ShowsFact(kIlansFirstFact));
  EXPECT_FALSE(Save().GetAlert(AlertType::profile2));
}

}  // namespace
}  // namespace test
