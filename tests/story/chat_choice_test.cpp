// Choices in the chat: their prices, paying once, shortages, and the timed choice.
#include "core/string_table.h"
#include "core/text_ids.h"
#include "data/tables/table.h"
#include "engine/ui/text.h"
#include "framework/popups/popup_message.h"
#include "story/chat/select_cell.h"
#include "story/chat/time_select_popover_ui.h"
#include "tests/support/driver.h"
#include "tests/support/game/script_test.h"

namespace test {
namespace {

using C = Command;
using P = Parameter;
using testing::ElementsAre;

// Play passes the options in one line split at "/", while the rows they lead to and their price
// slots are matched by position: option 1 uses next[1] and slots[1].
class ChatChoice : public ScriptTest {
 protected:
  // Option k leads to row 30 + k, where the flow ends.
  void Offer(NodeType type, const std::vector<CommandSlot>& slots, float delay = 60,
             std::vector<int> next = {30, 31, 32}) {
    Play({{.num = row, .type = type, .line = "Run/Hide/Stay", .next = std::move(next), .slots = slots, .delay = delay},
          {.num = 30, .next = {0}},
          {.num = 31, .next = {0}},
          {.num = 32, .next = {0}}});
    // Gives the options time to appear before a test looks for them.
    Wait(0.2f);
  }

  static std::string BadgeOf(std::string_view option) {
    const Ref<TestSelectCellCost> cell = FindVisible(option)->Get<TestSelectCellCost>();
    // "none" means a hidden badge, which differs from a badge shown with empty text, as the item
    // prices expect.
    return cell->costCanvasGroup->IsActive() ? cell->m_costText->GetText() : "none";
  }

  int row = 100;
};

TEST_F(ChatChoice, EachKindOfPriceIsRefusedWhenShortAndPaidOnce) {
  Launch();
  // A stack limit of 5 or more leaves room for the three that the prices ask for.
  const Item item = *std::ranges::find_if(Table::Item(), [](const Item& it) { return it.maxItemCnt >= 5; });
  const std::string threeItems = fmt::format("{},3", item.num);
  const auto items = [&] { return Save().GetItemCnt(item.num); };
  const auto setItems = [&](int count) { HoldCount(fmt::format("item/{}", item.num), count); };
  const struct {
    CommandSlot slot;
    std::function<int()> held;
    std::function<void(int)> hold;
    int prompt;
    std::string badge;
    // What is left of three after the pick: 0 where the option takes its price, 3 where it just
    // checks for it.
    int leftOfThree;
    // Set for the stat, which is a threshold and not a purchase, so its badge is still there on
    // the second visit.
    bool staysPriced = false;
  } prices[] = {
      {{C::None, P::Goods1, "3"},
       [] { return Save().GetTicketAmount(); },
       [](int n) { HoldCount("ticket", n); },
       texts::kNotEnoughTickets,
       "-3",
       0},
      {{C::None, P::Goods2, "9,3"},
       [] { return Save().GetGemAmount(); },
       [](int n) { HoldCount("gem", n); },
       texts::kNotEnoughGems,
       "-3",
       0},
      {{C::Sub, P::Item, threeItems}, items, setItems, texts::kChoiceNeedsItem, "", 0},
      {{C::Contains, P::Item, threeItems}, items, setItems, texts::kChoiceNeedsItem, "", 3},
      {{C::None, P::Stat, "2,3"},
       [] { return Save().GetStatValue(2); },
       [](int n) { Save().SetStat(2, n - Save().GetStatValue(2), false); },
       texts::kNotEnoughAffection,
       "3 or more",
       3,
       true},
  };
  for (const NodeType host : {NodeType::Select, NodeType::TimeSelect}) {
    for (const auto& price : prices) {
      SCOPED_TRACE(fmt::format("node {}, parameter {}", int(host), int(price.slot.param)));
      // A payment is remembered by row id and option, so a new row is needed for an unpaid start.
      ++row;
      // One short of the price of 3, so the tap must raise the prompt, leave the row current and
      // take nothing.
      price.hold(2);
      Offer(host, {{}, price.slot});
      EXPECT_EQ(BadgeOf("Option0"), "none");
      EXPECT_EQ(BadgeOf("Option1"), price.badge);
      Tap("Option1");
      Wait(0.4f);
      ASSERT_TRUE(FrontPopup());
      EXPECT_EQ(FrontPopup()->mainText->GetText(), Lang(price.prompt));
      AnswerPopup(1);
      EXPECT_EQ(CurrentRow(), row);
      EXPECT_EQ(price.held(), 2);

      // Exactly enough: the option now leads to row 31.
      price.hold(3);
      Tap("Option1");
      WaitForRow(31, 1);
      EXPECT_EQ(price.held(), price.leftOfThree);

      // The same row again, with nothing left where the price was taken. The option must still
      // work and must not charge twice.
      Offer(host, {{}, price.slot});
      EXPECT_EQ(BadgeOf("Option1"), price.staysPriced ? price.badge : "none");
      Tap("Option1");
      WaitForRow(31, 1);
      EXPECT_EQ(price.held(), price.leftOfThree);
    }
  }
}

TEST_F(ChatChoice, OddValuesArePricedByTheirHost) {
  // The line has three labels, so the fourth slot makes no option. "3,5,7" is no price for Select,
  // while TimeSelect reads 3 from it; "letters" is a price for neither.
  const std::vector<CommandSlot> slots{
      {C::None, P::Goods2, "3,5,7"}, {C::None, P::Goods1, "letters"}, {}, {C::None, P::Goods1, "4"}};
  Offer(NodeType::Select, slots);
  EXPECT_EQ(BadgeOf("Option0"), "none");
  EXPECT_FALSE(FindVisible("Option3"));
  Offer(NodeType::TimeSelect, slots);
  EXPECT_EQ(BadgeOf("Option0"), "-3");
  EXPECT_EQ(BadgeOf("Option1"), "none");
}

TEST_F(ChatChoice, OnlyThePickedOptionsSlotRunsAndItsRowShowsAtOnce) {
  // Tags are dropped from the labels and ";" becomes a line break, so the second option reads
  // "Wait" above "here".
  Play({{.num = 20,
         .type = NodeType::Select,
         .line = "Go <i>now</i>/Wait;here",
         .next = {30, 40},
         .slots = {{C::Add, P::Event, "1"}, {C::Add, P::Event, "2"}}},
        {.num = 30},
        {.num = 40, .type = NodeType::NormalDialog, .line = "Waiting it is", .delay = 60}});
  Wait(0.5f);
  EXPECT_TRUE(ShowsText("Go now"));
  EXPECT_FALSE(Player().m_PauseBtn->Interactable());
  TapText("Wait\nhere");
  // Row 40 has a delay of 60, so seeing its text within half a second shows that the delay does
  // not hold back the answer to a choice.
  WaitForText("Waiting it is", 0.5f);
  EXPECT_FALSE(Save().GetEvent(1));
  EXPECT_TRUE(Save().GetEvent(2));
  EXPECT_FALSE(FindVisible("Option0"));
  EXPECT_TRUE(Player().m_PauseBtn->Interactable());
  EXPECT_EQ(Player().m_SaveChatDataList().size(), 1u);
}

TEST_F(ChatChoice, ATapThatTakesNothingCostsNothing) {
  Launch();
  HoldCount("ticket", 10);
  const CommandSlot ticket{C::None, P::Goods1, "1"};

  Offer(NodeType::Select, {ticket, ticket, ticket});
  const Ref<TestSelectCellCost> first = FindVisible("Option0")->Get<TestSelectCellCost>();
  const Ref<TestSelectCellCost> second = FindVisible("Option1")->Get<TestSelectCellCost>();
  // Starts a leave, so that the click below comes while the player is busy and must be ignored
  // without taking a ticket.
  Player().ContinueToNextIdProc();
  first->button->OnProcessOnClick();
  Wait(0.2f);
  EXPECT_EQ(CurrentRow(), row);
  EXPECT_EQ(Save().GetTicketAmount(), 10) << "the player was busy with the row";

  // Three clicks with no wait between them, on two cells. The first one counts: 10 tickets become
  // 9, and option 0 alone is marked as paid.
  first->button->OnProcessOnClick();
  first->button->OnProcessOnClick();
  second->button->OnProcessOnClick();
  WaitForRow(30, 1);
  EXPECT_EQ(Save().GetTicketAmount(), 9);
  EXPECT_TRUE(Save().GetUseItemData(FullRowId(row), 0));
  EXPECT_FALSE(Save().GetUseItemData(FullRowId(row), 1));

  // Two next ids for three options. The missing id must be noticed before the ticket is taken, so
  // the count stays at 9.
  Offer(NodeType::Select, {ticket, ticket, ticket}, 0, {30, 31});
  Tap("Option2");
  ExpectError("no next id for option 2");
  EXPECT_EQ(Save().GetTicketAmount(), 9);
  EXPECT_EQ(CurrentRow(), row);
}

TEST_F(ChatChoice, AnOptionThatLeavesTheChapterNeverSpoilsTheSavedRow) {
  // A next id of 0 leads nowhere, so the row stays current. 200010 is row 10 of chapter 2.
  Offer(NodeType::Select, {}, 0, {0, 200010});
  Tap("Option0");
  Wait(0.5f);
  EXPECT_EQ(CurrentRow(), row);

  Offer(NodeType::Select, {}, 0, {0, 200010});
  Tap("Option1");
  WaitUntil("chapter 2 to play", [] { return Save().Id() > 200010; });
}

TEST_F(ChatChoice, TimeRunningOutTakesTheHiddenOptionEvenBehindAPrompt) {
  // With a time limit the third label is not shown; its slot and its next row, 32, are what the
  // timeout takes. Option 0 costs more gems than are held, so tapping it puts a prompt over the
  // running timer.
  Offer(NodeType::TimeSelect, {{C::None, P::Goods2, "99999"}, {}, {C::Add, P::Event, "3"}}, 3);
  EXPECT_TRUE(ShowsText("Hide"));
  EXPECT_FALSE(ShowsText("Stay"));
  Tap("Option0");
  Wait(1.2f);
  // Offer has waited 0.2 seconds already, so about 1.4 of the 3 seconds are gone, close to half.
  EXPECT_NEAR(Player().timeSelectPopoverUIComponent->timeProgressImage->FillAmount(), 0.5f, 0.1f);
  // Showing the popover again must not restart the clock, which would put the bar back at its
  // start.
  Player().timeSelectPopoverUIComponent->Activate(FullRowId(row));
  StepFrames();
  EXPECT_NEAR(Player().timeSelectPopoverUIComponent->timeProgressImage->FillAmount(), 0.5f, 0.1f) << "shown again";
  WaitForRow(32, 2);
  EXPECT_TRUE(Save().GetEvent(3));
  EXPECT_FALSE(FindVisible("Option0"));
  Back();

  // With no time to choose, the timeout is taken within Offer's own wait.
  Offer(NodeType::TimeSelect, {}, 0);
  EXPECT_EQ(CurrentRow(), 32);
  EXPECT_FALSE(Player().timeSelectCor);
  EXPECT_FALSE(FindVisible("Option0"));

  Offer(NodeType::TimeSelect, {}, 3);
  Tap("Option0");
  // The pick must stop the timer, or it would later take the hidden option as well.
  EXPECT_FALSE(Player().timeSelectCor);
  EXPECT_EQ(CurrentRow(), 30);
}

TEST_F(ChatChoice, TheCellFormOfATimedChoiceCountsDownInWords) {
  Offer(NodeType::Select, {}, 2);
  const Ref<Text> timer = Player().Object().AddChild("Timer").Add<Text>();
  Player().StartTimerCor(*GetChatData(FullRowId(row)), *timer, 2.5f);
  std::vector<std::string> shown;
  // The text is read before each one-second wait, at 0, 1, 2 and 3 seconds. It falls by one a
  // second, so 2.5 ends at -0.5, and then the third option's row is taken.
  for (int second = 0; second < 4; ++second, Wait(1))
    shown.push_back(timer->GetText().substr(Lang(texts::kTimeLeft).size()));
  EXPECT_THAT(shown, ElementsAre(" : 2.5", " : 1.5", " : 0.5", " : -0.5"));
  EXPECT_EQ(CurrentRow(), 32);
}

}  // namespace
}  // namespace test
