// The popovers and the cards: each shows its row, and each has its way out.
#include "core/string_table.h"
#include "data/tables/table.h"
#include "engine/os/time.h"
#include "story/vn/animation_popover_ui_component.h"
#include "story/vn/dream2_ui_component.h"
#include "story/vn/end_ui_component.h"
#include "story/vn/episode_title_ui_component.h"
#include "story/vn/tap_cards.h"
#include "story/vn/vn_layout.h"
#include "tests/story/vn_test.h"

namespace test {
namespace {

using StoryPopovers = VnTest;
using StoryCards = VnTest;

constexpr int kNoSuchRow = 987654;

TEST_F(StoryPopovers, RowsThatEndThemselvesTakeTheirTime) {
  const std::pair<ScriptRow, double> cases[] = {
      {{.num = 20, .type = NodeType::VnUpImage, .line = "keep_letters", .delay = 2}, 0.8 + 2 + 0.8},
      {{.num = 20, .type = NodeType::VnAnimation, .line = "bell"}, 3.6},
      {{.num = 20, .type = NodeType::VnAnimation, .line = "rain"}, 1.3},  // it loops
      {StageEvent(20, {Command::Set, Parameter::Vnillustration, "cg_arrival"}), 1},
  };
  for (const auto& [row, seconds] : cases) {
    Play({row, Talk(30, "After"), kVnStop});
    const double start = Time::Now();
    WaitForRow(30);
    EXPECT_NEAR(Time::Now() - start, seconds, 0.25) << row.line;
    Wait(4);
    EXPECT_EQ(CurrentRow(), 30) << row.line;
  }
}

TEST_F(StoryPopovers, PicturesIgnoreAnEarlyTap) {
  for (const NodeType type : {NodeType::VnImage, NodeType::VnUpImage}) {
    Play({{.num = 20, .type = type, .line = "photo_clock", .delay = 5}, Talk(30, "After"), kVnStop});
    TapStage();
    Wait(0.8f);
    EXPECT_EQ(CurrentRow(), 20);
    TapStage();
    WaitForRow(30, 0.3f);
    Wait(6);
    EXPECT_EQ(CurrentRow(), 30);
  }
}

TEST_F(StoryPopovers, ARowThatNothingWouldEndIsLoggedAndLeft) {
  for (const ScriptRow& row : {ScriptRow{.num = 20, .type = NodeType::VnImage, .line = "missing"},
                               ScriptRow{.num = 20, .type = NodeType::VnUpImage, .line = "missing"},
                               ScriptRow{.num = 20, .type = NodeType::VnAnimation, .line = "missing"},
                               StageEvent(20, {C::Show, P::Prologue, "999"}), StageEvent(20, {})}) {
    Play({row, kVnStop});
    WaitForRow(kVnStop.num, 1);
    ExpectError("row 100020");
  }
}

TEST_F(StoryPopovers, TheVideoPlaysAndThenLeavesTheRow) {
  Play({Talk(20, "Watch"), kVnStop});
  const auto video = BuildVideoPopover(Player().Object());
  video->Initialize(Player());
  video->Activate(Save().Id(), false);
  WaitUntil("a picture", [&] { return video->rawImage->IsActive() && video->rawImage->GetSprite(); });
  WaitForRow(kVnStop.num);
}

TEST_F(StoryCards, TheEpisodeTitleTypesHoldsAndFades) {
  Play({StageEvent(20, {C::Show, P::Prologue, "0"}, 5), Talk(30, "After"), kVnStop});
  WaitForText(Lang(Table::Prologue().At(0).subtitleCode));
  const double typedAt = Time::Now();
  TapStage();
  WaitForRow(30);
  EXPECT_NEAR(Time::Now() - typedAt, 4.5, 0.2);
  const EpisodeTitleUIComponent& card = *Hub().episodeTitleUIComponent;
  Wait(static_cast<float>(typedAt + 4.75 - Time::Now()));
  EXPECT_THAT(card.canvasGroup->Alpha(), testing::AllOf(testing::Gt(0.3f), testing::Lt(0.5f)));
  float lastAlpha = 0;
  while (card.IsActive() && Time::Now() - typedAt < 6) {
    lastAlpha = card.canvasGroup->Alpha();
    StepFrames();
  }
  EXPECT_NEAR(Time::Now() - typedAt, 5, 0.05);
  // The fade starts over every frame, so the card has not quite gone when it is hidden.
  EXPECT_GT(lastAlpha, 0.1f);
}

TEST_F(StoryCards, AnEndingShowsTheReachedEndingsAndLeadsToTheLobby) {
  Launch();
  Save().SetDidEndCreditDisplayed(true);
  Save().SetEndData(5, true, false);
  Play({Silent(20, {{C::Show, P::End, "1"}}, {0})});
  qirn::ui::EndUIComponent& card = *Hub().endUIComponent;
  WaitUntil("the card", [&] { return card.IsActive() && card.interactable; });
  for (const Ref<EndPanel>& panel : card.endPanels) {
    EXPECT_EQ(panel->lockObj->IsActive(), panel->endId != 1 && panel->endId != 5) << panel->endId;
    if (panel->isHappyEnd) EXPECT_EQ(bool(panel->endImage->GetSprite()), panel->endId == 1) << panel->endId;
  }
  EXPECT_THAT(TextFaults(), testing::IsEmpty());
  Tap("Continue");
  WaitUntil("the lobby", [&] { return CurrentScreen() == "lobby" && !card.IsActive(); });
}

TEST_F(StoryCards, TheDreamCardHoldsTheStoryAndCanEndAChapter) {
  Play({Silent(20, {{C::Show, P::Dream2, "1001"}}), Silent(30, {}), Talk(40, "Awake")});
  Wait(2);
  EXPECT_TRUE(Hub().dream2UIComponent->endImage->GetSprite());
  EXPECT_EQ(CurrentRow(), 30);
  Tap("Continue");
  WaitForText("Awake");

  std::vector<Parameter> calls;
  Hub().dream2UIComponent->Show(1001, P::Lobby, [&](Parameter type) { calls.push_back(type); });
  Tap("Continue");
  TapStage();
  WaitUntil("the lobby", [] { return CurrentScreen() == "lobby"; });
  EXPECT_EQ(Save().Id(), 200010);
  EXPECT_EQ(calls, std::vector{P::Lobby});
}

TEST_F(StoryCards, ACardWithoutARowShowsEmptyAndCanBeLeft) {
  Play({kVnStop});
  const std::pair<Ref<Component>, Action> cards[] = {
      {Hub().dream2UIComponent, [] { Hub().dream2UIComponent->Show(kNoSuchRow, P::Dream2); }},
      {Hub().endUIComponent, [] { Hub().endUIComponent->Show(kNoSuchRow, P::Dream2); }},
      {Hub().endUIComponent, [] { Hub().endUIComponent->Show(kNoSuchRow, P::Dream); }},
  };
  for (const auto& [card, show] : cards) {
    show();
    Wait(4.5f);
    ASSERT_TRUE(card->IsActive());
    Tap("Continue");
    Wait(1.5f);
    EXPECT_FALSE(card->IsActive()) << card->Object().Name();
  }
}

// A tap on one of these only takes the cue away and hands over to the opener, which alone closes the card.
TEST_F(StoryCards, ATapCardWaitsForWhoeverOpenedIt) {
  Play({kVnStop});
  const auto prologue = BuildPrologueCard(*Hub().coverParent);
  const auto death = BuildDeathCard(*Hub().coverParent);
  int handedOver = 0;
  const std::tuple<Ref<qirn::ui::TapCard>, Action, int> cards[] = {
      {prologue, [&] { prologue->Show(0, [&] { ++handedOver; }); }, 1},
      {prologue, [&] { prologue->Show(kNoSuchRow, {}); }, 0},
      {death,
       [&] {
         death->InitUI(kNoSuchRow);
         death->LazyInitUI();
       },
       0},
  };
  for (const auto& [card, show, expectedHandOvers] : cards) {
    const std::string name = card->Object().Name();
    handedOver = 0;
    show();
    Wait(4.5f);
    ASSERT_TRUE(card->interactable) << name;
    Tap("Continue");
    TapStage();
    Wait(1.5f);
    EXPECT_EQ(handedOver, expectedHandOvers) << name;
    EXPECT_TRUE(card->IsActive()) << name;
    EXPECT_FALSE(card->interactable || IsVisible(card->continueText->Object())) << name;
    card->Close();
  }
}

}  // namespace
}  // namespace test
