// The script language, run through the real player: branches, conditions, effects and the ways out of a chapter.
#include <random>
#include <set>

#include "core/string_table.h"
#include "core/text_ids.h"
#include "data/tables/table.h"
#include "engine/os/device.h"
#include "story/vn/end_ui_component.h"
#include "story/vn/vn_ui_component.h"
#include "tests/support/driver.h"
#include "tests/support/game/script_test.h"

namespace test {
namespace {

using C = Command;
using P = Parameter;
using testing::ElementsAre;

class ScriptCommands : public ScriptTest {
 protected:
  // Returns once the stop row is current, so the slots of row 20 have had their effect by then.
  void Run(const std::vector<CommandSlot>& slots, NodeType type = NodeType::Blank, float delay = 0) {
    Play({{.num = 20, .type = type, .slots = slots, .delay = delay}, kStop});
    WaitForRow(kStop.num);
  }

  // The first next id is taken when the conditions hold and the second when they do not. Both rows
  // lead nowhere, so the answer can be read without a race.
  bool Holds(const std::vector<CommandSlot>& slots) {
    Play({{.num = 20, .next = {30, 40}, .slots = slots}, {.num = 30, .next = {0}}, {.num = 40, .next = {0}}});
    WaitUntil("a branch", [] { return CurrentRow() != 20; });
    return CurrentRow() == 30;
  }

  // SetStat adds a difference, so the present value is subtracted: from 4 to a total of 10 it
  // passes 6.
  static void SetStatTotal(int stat, int total) { Save().SetStat(stat, total - Save().GetStatValue(stat), false); }
};

TEST_F(ScriptCommands, ConditionsPickTheBranch) {
  Launch();
  SetStatTotal(0, 10);
  SetStatTotal(1, 10);
  SetStatTotal(2, 25);
  Save().SetEvent(1, true, false);
  Save().SetGalleryState(12, true, false, false);
  Save().SetCharacterState(6, true, false, false);
  Save().SetEndSideStory(3, true, false);

  // A slot that is no condition, or has an unknown command, does not block the branch. A condition
  // that cannot be read does: "four", the unknown stat 999 and the trailing comma in "0,10," all
  // give false, even under Less. Spaces around a number are accepted. With event 1 set and event 2
  // not, Less holds for "1,2" but not for "1".
  const std::pair<CommandSlot, bool> cases[] = {
      {{}, true},
      {{C::Param, P::None, "1"}, true},
      {{static_cast<C>(99), P::Stat, "x"}, true},
      {{C::Contains, P::Event, "1"}, true},
      {{C::Contains, P::Event, "2"}, false},
      {{C::Contains, P::Gallery, " 12 "}, true},
      {{C::Contains, P::Gallery, "13"}, false},
      {{C::Contains, P::Gallery, "9999"}, false},
      {{C::Contains, P::Character, "6"}, true},
      {{C::Contains, P::SideStory, "3"}, true},
      {{C::Contains, P::SideStory, "4"}, false},
      {{C::Contains, P::Route, "4"}, true},
      {{C::Contains, P::Route, "four"}, false},
      {{C::Is, P::Stat, "0,10"}, true},
      {{C::Is, P::StatToStat, "0,1"}, true},
      {{C::Is, P::StatToStat, "0,2"}, false},
      {{C::Bigger, P::Stat, "0,10"}, false},
      {{C::Bigger, P::StatToStat, "2,0"}, true},
      {{C::BiggerOrEqual, P::Stat, "0,10"}, true},
      {{C::BiggerOrEqual, P::Stat, "0,11"}, false},
      {{C::Less, P::Stat, "0,10"}, false},
      {{C::Less, P::Stat, "0,11"}, true},
      {{C::LessOrEqual, P::Stat, "0,10"}, true},
      {{C::LessOrEqual, P::StatToStat, "2,0"}, false},
      {{C::Less, P::Stat, "999,5"}, false},
      {{C::Bigger, P::StatToStat, "2,999"}, false},
      {{C::Less, P::Event, "1,2"}, true},
      {{C::Less, P::Event, "1"}, false},
      {{C::Is, P::Stat, "0,10,"}, false},
  };
  for (const auto& [slot, holds] : cases) {
    EXPECT_EQ(Holds({slot}), holds) << int(slot.command) << " " << int(slot.param) << " " << slot.value;
  }
  // The branch is picked before any effect, and the effects run on either branch.
  EXPECT_FALSE(Holds({{C::Contains, P::Event, "1"}, {C::Add, P::Event, "2"}, {C::Contains, P::Event, "2"}}));
  // Event 1 holds, so it was the check for event 2 that failed, made before the middle slot set
  // it. The flag is set here even though the false branch was taken.
  EXPECT_TRUE(Save().GetEvent(2));
}

TEST_F(ScriptCommands, EffectsChangeTheSave) {
  Launch();
  const auto stat = [] { return Save().GetStat(2); };
  // Braces turn the bool into an int, so that the readers fit one signature.
  const auto event = [] { return int{Save().GetEvent(3)}; };
  const auto character = [] { return int{Save().GetCharacterState(7)}; };
  const int stackable = std::ranges::find_if(Table::Item(), [](const Item& item) { return item.maxItemCnt >= 5; })->num;
  const auto items = [=] { return Save().GetItemCnt(stackable); };
  const std::string item = std::to_string(stackable);
  const struct {
    CommandSlot slot;
    std::function<int()> read;
    // The steps share one save and build on each other, so their order matters. The stat goes 0 +
    // 5 = 5, then 5 - 2 = 3, and stays there when no amount is given. A lone item number adds one,
    // a count of 3 makes it 4, and the value with three parts brings it to 5, not 7. "x" as a
    // count and Sub outside a choice leave it at 5.
    int then;
  } steps[] = {
      {{C::Add, P::Stat, "2,5"}, stat, 5},
      {{C::Sub, P::Stat, "2,2"}, stat, 3},
      {{C::Add, P::Stat, "2"}, stat, 3},
      {{C::Add, P::Item, item}, items, 1},
      {{C::Add, P::Item, item + ",3"}, items, 4},
      {{C::Add, P::Item, item + ",3,9"}, items, 5},
      {{C::Add, P::Item, item + ",x"}, items, 5},
      {{C::Sub, P::Item, item + ",1"}, items, 5},
      {{C::Add, P::Event, "3"}, event, 1},
      {{C::Sub, P::Event, "3"}, event, 0},
      {{C::Set, P::Event, "3"}, event, 1},
      {{C::Unlock, P::Character, "7"}, character, 1},
      {{C::Disable, P::Character, "7"}, character, 0},
      {{C::Unlock, P::Gallery, "9"}, [] { return Save().GetGalleryState(9); }, 1},
      {{C::Unlock, P::Gallery, "none"}, [] { return Save().GetGalleryState(0); }, 1},
      {{C::Unlock, P::GalleryHint, "8"}, [] { return Save().GetGalleryHintState(8); }, 1},
      {{C::Unlock, P::CharacterInfo, "2"}, [] { return Save().GetCharacterInformation(2); }, 1},
      {{C::Set, P::Background, "attic"}, [] { return Save().BackGroundImg() == "attic"; }, 1},
      {{C::Set, P::VnBackground, "ferry"}, [] { return Save().SkipBackGroundStr() == "ferry"; }, 1},
      {{C::Play, P::BGM, "bgm_harbor"}, [] { return Save().SkipBgmStr() == "bgm_harbor"; }, 1},
      {{C::Stop, P::BGM, ""},
       [] { return Save().SkipBgmStr().empty() && Save().GetBackgroundMusicHistory().empty(); },
       1},
      {{C::Play, P::Vibrate, "0.3"}, Device::VibrationCount, 1},
      {{C::Play, P::Vibrate, "long"}, Device::VibrationCount, 1},
  };
  for (const auto& [slot, read, then] : steps) {
    Run({slot});
    EXPECT_EQ(read(), then) << int(slot.command) << " " << int(slot.param) << " " << slot.value;
  }

  Run({{C::Play, P::Vibrate, "0.3"}}, NodeType::VnBlank);
  EXPECT_EQ(Device::VibrationCount(), 2) << "a stage row plays its sounds once, as it appears";

  // The player stands on the stop row now and again after the next Run, so the saved position is
  // equal on both sides and a difference could come from the commands alone.
  const UserData before = Save().userData;
  Run({{C::Add, P::Stat, "999,1"}, {C::Add, P::Item, "999"}, {C::Unlock, P::Gallery, "-1"}});
  // One error for each of the three commands, so a bad one does not keep the next from being
  // tried.
  EXPECT_EQ(log.TakeErrors("does not exist").size(), 3u);
  EXPECT_EQ(Save().userData, before);
}

TEST_F(ScriptCommands, RandomRowsTakeEveryBranchButZero) {
  // The first row picks by its type and must pass over the 0. The second picks by its flag, and
  // its condition, which is false, must not tie it to 40.
  for (const ScriptRow& fork :
       {ScriptRow{.num = 20, .type = NodeType::Random, .next = {0, 30, 40}},
        ScriptRow{.num = 20, .next = {30, 40}, .slots = {{C::Contains, P::Event, "1"}}, .selectIndexRandom = true}}) {
    // Both branches lead back to row 20, which makes an endless loop to sample from.
    Play({fork, {.num = 30, .next = {20}}, {.num = 40, .next = {20}}});
    std::set<int> seen;
    // If both branches are equally likely, 20 passes miss one of them about once in 500,000 tries.
    // Taking the 0 would end the loop and let a wait run out.
    for (int pass = 0; pass < 20; ++pass) {
      WaitUntil("a branch", [] { return CurrentRow() != 20; });
      seen.insert(CurrentRow());
      WaitForRow(20);
    }
    EXPECT_THAT(seen, ElementsAre(30, 40));
  }
}

TEST_F(ScriptCommands, ARowWithNowhereToGoRunsItsCommandsAndStaysCurrent) {
  const CommandSlot count{C::Add, P::Stat, "0,1"};
  int runs = 0;
  // Three ways to have no next row: a 0, a failed condition without a second id, and a random pick
  // with nothing but 0 to choose from.
  for (const ScriptRow& row : {ScriptRow{.num = 20, .next = {0}, .slots = {count}},
                               ScriptRow{.num = 20, .slots = {{C::Contains, P::Event, "1"}, count}},
                               ScriptRow{.num = 20, .type = NodeType::Random, .next = {0}, .slots = {count}}}) {
    Play({row, kStop});
    // Long enough for a row that keeps running its commands to be caught by the exact count below.
    Wait(2);
    EXPECT_EQ(CurrentRow(), 20);
    // The stat carries over from one script to the next, so it has to read 1, 2 and 3.
    EXPECT_EQ(Save().GetStat(0), ++runs);
    EXPECT_FALSE(Player().IsLeaving());
  }
}

TEST_F(ScriptCommands, ACommandThatFailsDoesNotKeepTheNextLeaveFromStarting) {
  Play({{.num = 20, .slots = {{C::Set, P::VnBackground, "storm"}}}, kStop});
  // Takes away the stage that the background command needs, so that the command fails in the
  // middle of the leave.
  const auto stage = std::exchange(Player().vnUIComponent->vNImageUIComponent, nullptr);
  Wait(0.5f);
  EXPECT_FALSE(log.TakeErrors().empty());
  // A leave still marked as running would make the player refuse the request below.
  EXPECT_FALSE(Player().IsLeaving());

  // Has to come first, or the second leave would fail on the same command.
  Player().vnUIComponent->vNImageUIComponent = stage;
  Player().ContinueToNextIdProc();
  WaitForRow(kStop.num, 1);
}

TEST_F(ScriptCommands, TransitionsHoldTheStoryAndAlwaysGiveInputBack) {
  Play({{.num = 20, .slots = {{C::Transite, P::FadeOut, ""}}, .delay = 1}, kStop});
  // Still inside the fade of 1 second: input is off and the row has not been left.
  Wait(0.8f);
  EXPECT_FALSE(Hub().interactable);
  EXPECT_EQ(CurrentRow(), 20);
  WaitForRow(kStop.num, 1);
  EXPECT_TRUE(Hub().interactable);
  EXPECT_TRUE(Player().isFading) << "the screen stays covered";

  // With "0", FadeOut covers the screen and FadeIn clears it. With an overlay it is the other way
  // round: FadeIn brings the overlay and FadeOut takes it away. That is why the two pairs below
  // run in opposite orders, and both end with a clear screen.
  const CommandSlot out{C::Transite, P::FadeOut, "0"}, in{C::Transite, P::FadeIn, "0"};
  const CommandSlot overlayIn{C::Transite, P::FadeIn, "wave01"}, overlayOut{C::Transite, P::FadeOut, "wave01"};
  // The first has no overlay to take away, so nothing plays.
  for (const auto& slots : {std::vector{overlayOut}, {out, in}, {overlayIn, overlayOut}}) {
    Run(slots, NodeType::Blank, 0.2f);
    EXPECT_TRUE(Hub().interactable);
    EXPECT_FALSE(Player().isFading);
  }
}

TEST_F(ScriptCommands, TheStorysTransitionsDoNotGetInTheWayOfTheLobby) {
  const CommandSlot out{C::Transite, P::FadeOut, "0"}, in{C::Transite, P::FadeIn, "0"};
  // Endless short fades, and one that is still running when the chat closes.
  for (const float delay : {0.1f, 20.0f}) {
    // The row leads back to itself, so with a delay of 0.1 the fades follow one another without
    // end, while with 20 the first is still running when the chat is left.
    Play({{.num = 20, .next = {20}, .slots = {in, out, in}, .delay = delay}});
    Wait(0.1f);
    Back();
    AnswerPopup(0);
    // The limit of 2 seconds means that closing the chat cannot wait for the long fade to finish.
    WaitUntil("the lobby", [] { return CurrentScreen() == "lobby"; }, 2);
    GoToLobby();
    // A fade switches input off, so one cut short by leaving must still give it back.
    EXPECT_TRUE(Hub().interactable);
  }
}

TEST_F(ScriptCommands, ANextIdInAnotherChapterLoadsItWithAnEmptyChat) {
  Play({{.num = 20, .type = NodeType::NormalDialog, .line = "The end of the first day", .next = {200010}}});
  // Ids above 200010 mean that the new chapter has moved past its first row, not merely that the
  // id was set.
  WaitUntil("chapter 2 to play", [] { return Save().Id() > 200010; });
  EXPECT_EQ(Save().Chapter(), 2);
  // An entry from chapter 1 would have an id below 200000.
  for (const SavedChatData& entry : Player().m_SaveChatDataList()) EXPECT_GT(entry.id, 200000);
}

TEST_F(ScriptCommands, AnEndingIsRecordedAndResetsThePlaythroughButADreamOrDeathIsNot) {
  Launch();
  Save().SetDidEndCreditDisplayed(true);
  Save().SetEvent(1, true, false);
  // Dream must keep this 7 and End must clear it, so End has to come last.
  Save().SetStat(0, 7, false);
  const auto show = [this](Parameter kind, int id) {
    Play({{.num = 20, .slots = {{C::Show, kind, std::to_string(id)}}}});
    Wait(5);
  };
  const int restart = Table::End()[1].resetID;

  // A death returns to the restart row without the ending card and without a stop in the lobby.
  show(P::Death, 1);
  EXPECT_EQ(Save().Id(), restart);
  EXPECT_FALSE(Hub().endUIComponent->IsActive());
  EXPECT_FALSE(Save().isChapterEndLobby);

  // An ending that the table does not have is reported, and the story stays where it was.
  show(P::Death, 999);
  ExpectError("ending 999");
  EXPECT_EQ(CurrentRow(), 20);

  show(P::Dream, 1);
  EXPECT_EQ(Save().Id(), restart);
  // A dream shows the card like an ending does, but is not recorded as one and keeps the stats.
  EXPECT_TRUE(Hub().endUIComponent->IsActive());
  EXPECT_FALSE(Save().IsEnding());
  EXPECT_EQ(Save().GetStat(0), 7);

  show(P::End, 1);
  EXPECT_EQ(Save().Id(), restart);
  EXPECT_TRUE(Hub().endUIComponent->IsActive());
  EXPECT_TRUE(Save().GetEndData(1));
  EXPECT_EQ(Save().ClearCount(), 1);
  // Finishing the story starts a new playthrough: stats and events are cleared, while the record
  // of the ending stays.
  EXPECT_EQ(Save().GetStat(0), 0);
  EXPECT_FALSE(Save().GetEvent(1));
}

TEST_F(ScriptCommands, TheRowAtWhichADreamerWakesIsNotLeftBehindTheCard) {
  constexpr int kDream = 1101;
  Launch();
  const int waking = Table::End()[kDream].resetID;
  // Puts test rows at the place where the dreamer wakes, so that a move behind the card can be
  // seen: it would take the save from `waking` to ten further on.
  Play({{.num = 20, .type = NodeType::VnBlank, .next = {0}, .slots = {{C::Show, P::Dream, std::to_string(kDream)}}},
        {.num = waking, .type = NodeType::VnTalkBox, .line = "Awake", .next = {waking + 10}},
        {.num = waking + 10, .type = NodeType::VnTalkBox, .line = "Up"}});
  Wait(5);
  ASSERT_TRUE(Hub().endUIComponent->IsActive());
  Back();
  // Auto-advance is switched on while the card is up. If the story ran behind it, two seconds
  // would be enough to leave the waking row.
  Save().SetIsVnAuto(true);
  AnswerPopup(1);
  Wait(2);
  EXPECT_EQ(Save().Id(), waking);
}

TEST_F(ScriptCommands, AChapterEndsInTheLobbyAtTheNextChaptersFirstRow) {
  Play({{.num = 20, .slots = {{C::Show, P::Lobby, ""}}}});
  WaitUntil("the lobby", [] { return CurrentScreen() == "lobby"; });
  // The save already points to row 10 of chapter 2, though none of it has been played.
  EXPECT_EQ(Save().Id(), 200010);
}

TEST_F(ScriptCommands, TheBackKeyLeadsToTheLobbyFromAScriptOfRandomValues) {
  // A fixed seed repeats the same scripts from run to run, so that a failure can be reproduced.
  std::mt19937 random(7);
  // Both ends are included: between(1, 4) is 1 plus a remainder from 0 to 3.
  const auto between = [&](int low, int high) { return low + static_cast<int>(random() % (high - low + 1)); };
  // Mixes usable values with broken ones: lone separators, too many parts, text in place of
  // numbers, and the largest and smallest int.
  const std::vector<std::string> values{
      "",          "0",           "1",        "3",    "-1",  "2,5",        "1,2,3",
      "x",         ",",           "wave01",   "bell", "1e9", "2147483647", "0,-2147483648",
      "photo_cat", "a/b/c/d/e/f", "<i>;</b>/"};
  const auto anyValue = [&] { return values[between(0, static_cast<int>(values.size()) - 1)]; };
  // 0 is listed twice to be drawn more often, which keeps the rounds short. The negative, huge and
  // NaN delays must not hang the player.
  const float delays[] = {0, 0, 0.1f, 0.3f, -1, 1e30f, std::numeric_limits<float>::quiet_NaN()};
  constexpr int kRows = 60;

  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE(round);
    std::vector<ScriptRow> rows;
    for (int num = 1; num <= kRows; ++num) {
      ScriptRow& row = rows.emplace_back(ScriptRow{.num = num,
                                                   .type = static_cast<NodeType>(between(-1, 33)),
                                                   .line = anyValue(),
                                                   .delay = delays[between(0, 6)],
                                                   .nameCode = between(0, 1) * between(990, 1010),
                                                   .thumbnail = between(-1, 2) * 10101,
                                                   .position = between(-1, 4),
                                                   .selectIndexRandom = between(0, 5) == 0});
      // Targets run from 0 to 61 while the rows run from 1 to 60, so some lead nowhere and some to
      // a row that does not exist.
      for (int i = between(1, 4); i > 0; --i) row.next.push_back(between(0, kRows + 1));
      for (int i = 0; i < ChatData::kSlotCount; ++i)
        row.slots.push_back({static_cast<C>(between(-1, 27)), static_cast<P>(between(-1, 37)), anyValue()});
    }
    Play(rows);
    // Most such rows end the flow, so it is pushed on from one to the next.
    for (int num = 1; num <= kRows && Hub().chatUIComponent; ++num) {
      Save().SetId(FullRowId(num));
      Player().ProcessChatdataProc(false);
      StepFrames(3);
      TapAt({540, 900});
      // The tap or the row itself may have closed the chat, so this is checked again before the
      // player is used.
      if (Hub().chatUIComponent) Player().ContinueToNextIdProc();
      StepFrames(8);
    }
    // Earlier presses may close a prompt or stop auto-advance.
    for (int press = 0; press < 5 && CurrentScreen() == "chat"; ++press) {
      Back();
      Wait(0.5f);
      // A press that did something else, such as closing a popup, raises no such prompt, and
      // answering then would hit the wrong thing. Five presses are the limit.
      if (!ShowsText(Lang(texts::kReturnToLobbyPrompt))) continue;
      AnswerPopup(0);
      Wait(1.5f);
    }
    ASSERT_EQ(CurrentScreen(), "lobby");
    GoToLobby();
    EXPECT_TRUE(Hub().interactable);
    // Errors are expected from such values, so they are taken out unread before the next round.
    log.TakeErrors();
  }
}

}  // namespace
}  // namespace test
