// Skipping: where it stops, and that it leaves behind what playing would have.
#include <fmt/ranges.h>

#include "engine/audio/audio.h"
#include "online/connectivity/network_manager.h"
#include "tests/story/vn_test.h"

namespace test {
namespace {

using testing::ElementsAre;

class VnSkip : public VnTest {
 protected:
  void LaunchAfterAnEnding() {
    Launch();
    Save().SetEndData(0, true, false);
  }

  static void Skip() {
    Wait(0.2f);
    Tap("Skip");
    Wait(0.2f);
  }

  static std::string Progress() {
    return fmt::format("stats {} {} item {} events {} {} gallery {} {}", Save().GetStat(0), Save().GetStat(1),
                       Save().GetItemCnt(0), Save().GetEvent(1), Save().GetEvent(2), Save().GetGalleryState(3),
                       Save().GetGalleryState(4));
  }
};

TEST_F(VnSkip, IsOfferedOnlyAfterAnEndingAndOnlyOnline) {
  const std::vector script{Talk(20, "One"), Talk(30, "Two"), Choice(40), kVnStop};
  Play(script);
  WaitForText("One");
  EXPECT_FALSE(FindVisible("Skip"));

  Save().SetEndData(0, true, false);
  Play(script);
  WaitForText("One");
  Wait(0.2f);
  NetworkManager::Ins()->isConnect = false;
  Vn().OnVnSkipBtnClick();
  EXPECT_TRUE(FrontPopup());
  EXPECT_EQ(CurrentRow(), 20);
}

TEST_F(VnSkip, LeavesWhatPlayingTheSameBranchLeaves) {
  ScriptRow lastOfFirstBranch = Talk(110, "First branch", kIlan + 1, {{C::Unlock, P::Gallery, "3"}});
  lastOfFirstBranch.next = {300};
  ScriptRow choice = Choice(400);
  choice.slots = {{C::Add, P::Stat, "0,3"}};
  choice.thumbnail = 1;
  const std::vector script{
      Talk(20, "Start", 0, {{C::Add, P::Event, "1"}, {C::Play, P::BGM, "bgm_lobby"}}),
      Silent(30, {{C::Set, P::VnBackground, "harbor"}}),
      StageEvent(35, {C::Set, P::Vnillustration, "cg_arrival"}),
      StageEvent(36, {C::Clear, P::Vnillustration}),
      Figure(40, kNara, {C::In, P::Left}),
      Figure(50, kIlan, {C::In, P::Center}),
      Silent(60, {{C::Contains, P::Event, "1"}}, {100, 200}),
      Silent(100, {{C::Add, P::Stat, "0,5"}}),
      lastOfFirstBranch,
      Silent(200, {{C::Add, P::Stat, "1,5"}}),
      Talk(210, "Second branch", 0, {{C::Unlock, P::Gallery, "4"}}),
      Silent(220, {{C::Add, P::Event, "2"}}),
      Silent(300, {{C::Add, P::Item, "0"}}),
      Figure(310, kIlan + 2, {C::Move, P::Right}),
      Talk(315, "Joined", kNara + 3),
      Silent(320, {{C::Set, P::VnBackgroundEffect, "rain"}}),
      StageEvent(330, {C::Zoom, P::Character, "2,0.1"}),
      choice,
      kVnStop,
  };
  const auto outcome = [] {
    return std::tuple(CurrentRow(), Progress(), SavedStage(), ShownPortraits(), BacklogRows());
  };

  LaunchAfterAnEnding();
  Play(script);
  PlayTo(FullRowId(400));
  Wait(0.2f);
  const auto played = outcome();

  const TempDir otherPlayer;
  game.options.dataFolder = otherPlayer / "data";
  LaunchAfterAnEnding();
  Play(script);
  Skip();
  EXPECT_EQ(outcome(), played);
  EXPECT_EQ(Progress(), "stats 5 0 item 1 events true false gallery true false");
  EXPECT_EQ(Audio::CurrentMusic().AudioId(), "bgm_lobby");
  WaitForText("Stay", 1);
  Wait(1);
  TapText("Stay");
  WaitForRow(kVnStop.num);
  Wait(0.2f);
  EXPECT_EQ(Save().GetStat(0), 8) << "the option's own effect comes once, with the pick";
  game.Kill();
}

// A passed row counts with every slot and branches on all of its conditions, as it does when it is left: the end of a
// scene where a later line takes back what an earlier one gave.
TEST_F(VnSkip, EndsAsPlayingThroughDoesWhateverTheSlot) {
  const std::vector script{
      Talk(20, "Start", 0, {{C::Unlock, P::Character, "9"}, {C::Add, P::Event, "1"}, {C::Add, P::Event, "3"}}),
      Silent(30, {{}, {C::Add, P::Stat, "0,5"}, {}, {C::Unlock, P::Gallery, "3"}}),
      Silent(40, {{C::Set, P::VnBackground, "harbor"}, {C::Disable, P::Character, "9"}}),
      Silent(50, {{C::Add, P::Event, "2"}, {C::Contains, P::Event, "2"}}, {100, 200}),
      Silent(100, {{C::Add, P::Stat, "1,5"}}, {300}),
      Silent(200, {{C::Sub, P::Event, "1"}, {C::Sub, P::Stat, "0,2"}}),
      {.num = 210, .type = NodeType::SystemMessage, .line = "Back in the chat", .slots = {{C::Set, P::Event, "4"}}},
      Choice(300),
      kVnStop,
  };
  const auto outcome = [] {
    return fmt::format("row {} {} character {} events {} {}", CurrentRow(), Progress(), Save().GetCharacterState(9),
                       Save().GetEvent(3), Save().GetEvent(4));
  };

  LaunchAfterAnEnding();
  Play(script);
  PlayTo(FullRowId(300));
  Wait(0.2f);
  const std::string played = outcome();
  EXPECT_EQ(played, "row 300 stats 3 0 item 0 events false true gallery true false character false events true true");

  const TempDir otherPlayer;
  game.options.dataFolder = otherPlayer / "data";
  LaunchAfterAnEnding();
  Play(script);
  Skip();
  EXPECT_EQ(outcome(), played);
}

// The story's two scenes where a later row takes back what an earlier one gave: a lock in a second slot, and an event
// cleared on a chat row that the skip also passes.
TEST_F(VnSkip, EndsTheStorysChaptersAsPlayingThemDoes) {
  const auto flags = [](const std::vector<bool>& values) {
    std::string text;
    for (const bool value : values) text += value ? '1' : '0';
    return text;
  };
  for (const int from : {1400300, 1600300}) {
    std::string ends[2];
    for (const bool skips : {false, true}) {
      SCOPED_TRACE(fmt::format("row {}, {}", from, skips ? "skipped" : "played"));
      const TempDir player;
      game.options.dataFolder = player / "data";
      game.Start();
      BootToLobby(from);
      Save().SetEndData(0, true, false);
      Save().SetEvent(10, true, false);
      Save().SetCharacterState(9, true, false, false);
      if (skips) {
        PlayUntil("the skip",
                  [from] { return CurrentScreen() == "chat" && Save().Id() == from && FindVisible("Skip"); });
        Skip();
      }
      const int next = (from / 100000 + 1) * 100000 + 10;
      PlayUntil("the chapter's end", [next] { return Save().Id() == next && CurrentScreen() == "lobby"; });
      const UserData& record = Save().userData;
      ends[skips] = fmt::format("characters {} events {} album {} hints {} stats {}", flags(record.characterState),
                                flags(record.eventData), flags(record.gallery), flags(record.galleryHint),
                                fmt::join(record.stat, ","));
    }
    EXPECT_EQ(ends[1], ends[0]) << from;
  }
}

// Chapter 3's row 210, a line of the scene, adds 10 to stat 0 as it is left.
TEST_F(VnSkip, FromARowWhoseLeaveWasCutOffGivesItsEffectOnce) {
  game.Start();
  BootToLobby(300210);
  PlayUntil("the stat", [] { return Save().GetStat(0) == 10; });
  ASSERT_EQ(Save().Id(), 300210);
  game.Kill();

  LaunchAfterAnEnding();
  PlayUntil("the line again", [] { return Save().Id() == 300210 && FindVisible("Skip"); });
  Skip();
  EXPECT_GE(Save().Id(), 300390) << "the skip did not happen";
  EXPECT_EQ(Save().GetStat(0), 10);
}

TEST_F(VnSkip, StopsWhereItCannotGoOn) {
  const CommandSlot fails{C::Contains, P::Event, "7"}, holds{C::Less, P::Stat, "0,1"};
  const struct {
    const char* what;
    std::vector<ScriptRow> rows;
    int stop;
  } cases[] = {
      {"a branch onto a choice", {Silent(30, {fails}, {40, 50}), Choice(40), Choice(50)}, 50},
      {"no second id", {Silent(30, {fails}, {40}), Choice(40)}, 30},
      {"a loop", {Silent(30, {holds}, {40, 50}), Silent(40, {fails}, {50, 30}), Choice(50)}, 30},
      {"a jump back", {Silent(30, {}, {50}), Choice(40), Silent(50, {}, {40})}, 40},
      {"a circle", {Silent(30, {}, {40}), Silent(40, {}, {30})}, 20},
      {"the next chapter", {Silent(30, {}, {200010})}, 20},
  };
  LaunchAfterAnEnding();
  for (auto [what, rows, stop] : cases) {
    rows.insert(rows.begin(), Talk(20, "Start"));
    Play(rows);
    Wait(0.2f);
    Vn().OnVnSkipBtnClick();
    EXPECT_EQ(CurrentRow(), stop) << what;
  }
}

TEST_F(VnSkip, WithNowhereToStopItDoesNotStrandAutoAdvance) {
  LaunchAfterAnEnding();
  Save().SetIsVnAuto(true);
  ScriptRow circle = Talk(30, "Round again");
  circle.next = {20};
  Play({Talk(20, "A line that is long enough to be still typing"), circle});
  Skip();
  WaitForRow(30, 1);
}

TEST_F(VnSkip, TakesDownWhatTheSkippedRowsWouldHave) {
  LaunchAfterAnEnding();
  Play({StageEvent(20, {C::Set, P::Vnillustration, "cg_arrival"}),
        Figure(30, kNara, {C::In, P::Left, "Fade"}, 5, "Never typed"), StageEvent(40, {C::Clear, P::Vnillustration}),
        Figure(50, 0, {C::Out, P::All}), Choice(60), kVnStop});
  WaitForRow(30);
  Skip();
  Wait(6);
  EXPECT_EQ(CurrentRow(), 60);
  EXPECT_FALSE(Stage().illustrationObj->IsActive());
  EXPECT_THAT(ShownPortraits(), ElementsAre(0, 0, 0));
  EXPECT_FALSE(ShowsText("Never typed"));
}

}  // namespace
}  // namespace test
