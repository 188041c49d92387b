// The chat as the player meets it: messages and their timing, the controls, the list, and coming back to it.
#include "core/string_table.h"
#include "screens/lobby/title_bar_ui.h"
#include "story/vn/vn_ui_component.h"
#include "tests/support/driver.h"
#include "tests/support/game/script_test.h"

namespace test {
namespace {

using enum NodeType;
using testing::ElementsAre;
using testing::IsEmpty;

// Near the right edge, where a tap reaches the chat itself and not a control, so it hurries a
// message or resumes the story.
constexpr Vec2 kEmptySpot{1060, 900};

// The speaker number sets both name and portrait: speaker 1 gives name code 1001 and thumbnail
// 20101, speaker 2 gives 1002 and 30101.
ScriptRow Says(int num, std::string line, float delay = 0, int speaker = 1) {
  return {.num = num,
          .type = NormalDialog,
          .line = std::move(line),
          .delay = delay,
          .nameCode = 1000 + speaker,
          .thumbnail = (speaker + 1) * 10000 + 101,
          .position = 1};
}

// Rows 100 and up: more than a screen of messages, then `rest`.
std::vector<ScriptRow> LongChat(const std::vector<ScriptRow>& rest) {
  std::vector<ScriptRow> rows;
  // Speakers alternate after three messages: 0 to 2 are from speaker 1, 3 to 5 from speaker 2. The
  // rows end at 129, so `rest` has to use higher numbers.
  for (int i = 0; i < 30; ++i) rows.push_back(Says(100 + i, fmt::format("Message {}.", i), 0, 1 + i / 3 % 2));
  rows.insert(rows.end(), rest.begin(), rest.end());
  return rows;
}

class ChatPlayer : public ScriptTest {
 protected:
  // "20" for a row's entry, "name 20" for its speaker's.
  static std::vector<std::string> History() {
    std::vector<std::string> entries;
    // The remainder drops the chapter from the id: 100020 becomes "20".
    for (const SavedChatData& entry : Player().m_SaveChatDataList())
      entries.push_back(fmt::format("{}{}", entry.isName ? "name " : "", entry.id % 100000));
    return entries;
  }

  // Matches the whole text. A line that is not visible throws, so a test cannot go on to compare a
  // made-up position. Larger values are higher on the screen.
  static float ScreenY(std::string_view line) {
    for (const Ref<Text>& text : VisibleTextComponents()) {
      if (text->GetText() == line) return text->Object().ScreenPosition().y;
    }
    throw StepFailed(fmt::format("\"{}\" is not on the screen", line));
  }

  // Units between the scroll position and the end of the list.
  static float LeftToScroll() { return Player().scroller->ScrollSize() - Player().scroller->ScrollPosition(); }

  // The half second lets the list come to rest, so that positions read afterwards are steady.
  static void ScrollBack() {
    TurnWheel({540, 900}, 4);
    Wait(0.5f);
  }
};

TEST_F(ChatPlayer, EachNodeTypeLeavesItsEntriesAndGoesOn) {
  // Types with no entries still have to move on to the next row. A picture that does not exist
  // leaves the same entries as one that does.
  const struct {
    NodeType type;
    std::string line;
    std::vector<std::string> entries;
  } cases[] = {
      {Blank, "", {}},
      {Event, "", {}},
      {Blank_Playsound, "", {}},
      {Random, "", {}},
      {Monolog, "Hm.", {}},
      {NormalDialog, "Hello", {"name 20", "20"}},
      {NormalDialog_Focused, "Listen", {"name 20", "20"}},
      {SystemMessage, "Joined", {"20"}},
      {SystemMessage2, "Midnight", {"20"}},
      {NodeType::Image, "photo_cat", {"name 20", "20"}},
      {NodeType::Image, "no such picture", {"name 20", "20"}},
      {Image_ForcePopup, "photo_cat", {"name 20", "20"}},
      {Artifact, "keep_key", {"name 20", "20"}},
      {AchievementImg, "badge_0", {"20"}},
      {NodeType::Stat, "", {"name 20", "20"}},
      {Space, "", {"20"}},
      {Animation, "bell", {"20"}},
  };
  for (const auto& [type, line, entries] : cases) {
    SCOPED_TRACE(int(type));
    // Says gives a speaker to rows of all these types, so a lone "20" shows that the type leaves
    // no name entry even when it has one.
    ScriptRow row = Says(20, line, 0.1f);
    row.type = type;
    Play({row, kStop});
    WaitForRow(kStop.num);
    StepFrames(2);
    EXPECT_EQ(History(), entries);
    // The list has to show one cell for each saved entry.
    EXPECT_EQ(Player().scroller->Count(), std::ssize(entries));
    EXPECT_THAT(TextFaults(), IsEmpty());
  }
}

TEST_F(ChatPlayer, ASpeakerIsNamedOncePerRun) {
  // Row 60 is centred and gets no name, though its speaker is new. Row 80 is focused and gets one,
  // though row 70 has the same speaker. Among the plain messages, 30 follows its own speaker and
  // stays unnamed.
  ScriptRow centred = Says(60, "Five", 0, 3), focused = Says(80, "Seven");
  centred.position = 0;
  focused.type = NormalDialog_Focused;
  Play({Says(20, "One"), Says(30, "Two"), Says(40, "Three", 0, 2), centred, Says(70, "Six"), focused, kStop});
  WaitForRow(kStop.num);
  EXPECT_THAT(History(), ElementsAre("name 20", "20", "30", "name 40", "40", "60", "name 70", "70", "name 80", "80"));
}

TEST_F(ChatPlayer, AMessageWaitsItsDelayOverTheSpeedUnlessTapped) {
  Launch();
  // Speed 2 halves the delay of 2 seconds: nothing at 0.9, the message by about 1.1. The delays of
  // 60 would still take 30 seconds, so the later messages can come in time through taps alone.
  Save().SetChatAppearingSpeed(2);
  Play({Says(20, "First", 2), Says(30, "Second", 60), Says(40, "Third", 60), kStop});
  Wait(0.9f);
  EXPECT_FALSE(ShowsText("First"));
  WaitForText("First", 0.2f);

  Wait(0.2f);
  TapAt(kEmptySpot);
  WaitForText("Second", 0.1f);
  Wait(0.25f);
  // Falls at most about 0.35 seconds after the tap before it and is dropped. The next one comes
  // later and counts.
  TapAt(kEmptySpot);
  Wait(0.15f);
  EXPECT_FALSE(ShowsText("Third")) << "too soon after the last tap";
  Wait(0.2f);
  TapAt(kEmptySpot);
  WaitForText("Third", 0.1f);
}

TEST_F(ChatPlayer, APauseHoldsTheLeaveUntilPlayOrATap) {
  Play({Says(20, "First", 1), Says(30, "Second", 1), Says(40, "Third", 60), kStop});
  Wait(0.2f);
  Tap("Pause");
  // Longer than the delay of 1 second: the message still arrives, but the row is not left.
  Wait(3);
  EXPECT_TRUE(ShowsText("First"));
  EXPECT_EQ(CurrentRow(), 20);
  Tap("Play");
  // The delay ran out during the pause, so the held leave goes ahead at once instead of waiting
  // again.
  WaitForRow(30, 0.2f);

  Wait(0.2f);
  Tap("Pause");
  Wait(3);
  EXPECT_EQ(CurrentRow(), 30);
  // A tap resumes the story just as Play does. Row 40 then has a delay of 60, so the story is
  // still there three seconds later.
  TapAt(kEmptySpot);
  Wait(3);
  EXPECT_EQ(CurrentRow(), 40);
}

TEST_F(ChatPlayer, ARowIsLeftOnceHoweverManyAsk) {
  const ScriptRow talk{.num = 20, .type = VnTalkBox, .line = "One"};
  const ScriptRow next{.num = 30, .type = VnTalkBox, .line = "Two"};
  Play({talk, next, kVnStop});
  Wait(0.2f);
  // One request is held back by a pause, and two more go ahead.
  Player().OnComponentDisappears();
  Player().ContinueToNextIdProc();
  // Sets the flag directly, which leaves the held request waiting while the two new ones go
  // through.
  Player().m_isRunningOn = true;
  Player().ContinueToNextIdProc();
  Player().ContinueToNextIdProc();
  Wait(0.5f);
  // Resuming gives the held request its turn, when row 20 has already been left. Acting on it
  // would skip from 30 to the stop row.
  Player().SetOnRunning();
  Wait(0.5f);
  EXPECT_EQ(CurrentRow(), 30);

  // A tap leaves the picture while its own wait is still running.
  ScriptRow picture = Says(20, "photo_cat", 2);
  picture.type = Image_ForcePopup;
  Play({picture, Says(30, "After", 60), kStop});
  // The tap has to land on the opened picture, so the test waits for the popover first.
  WaitUntil("the picture", [] { return Player().m_popoverUI == ePopoverUI::imagePopoverUIComponent; });
  Wait(0.6f);
  TapAt({540, 960});
  // Outlasts the picture's own wait of 2 seconds. If that wait caused a second leave, row 30 would
  // be passed too; as it is, its message is still held by the delay of 60 and has no entry.
  Wait(5);
  EXPECT_EQ(CurrentRow(), 30);
  EXPECT_THAT(History(), ElementsAre("name 20", "20"));
}

TEST_F(ChatPlayer, ScrollingBackPausesAndTheNextMessageReturnsTheListToItsEnd) {
  Play(LongChat({Says(200, "Late", 3), Says(210, "Later", 60), Says(220, "Last", 60), kStop}));
  WaitForRow(200);
  Wait(0.6f);
  EXPECT_TRUE(ShowsText("Message 29."));
  ScrollBack();
  // About 1.1 of the 3 seconds have passed by now, and the next wait brings it to 2.1, so "Late"
  // cannot have moved the list yet.
  const float y = ScreenY("Message 20.");
  Wait(1);
  EXPECT_FALSE(Player().m_isRunningOn);
  EXPECT_EQ(ScreenY("Message 20."), y) << "the reader keeps their place while nothing comes";

  // The pause holds the leave, not the message.
  Wait(1.5f);
  EXPECT_TRUE(ShowsText("Late"));
  EXPECT_LT(LeftToScroll(), 1);
  EXPECT_EQ(CurrentRow(), 200);
  // The message is already out, so this tap releases the leave that scrolling back had paused.
  TapAt(kEmptySpot);
  WaitForRow(210, 0.5f);

  // A single tap while scrolled back hurries the message, and the list follows it; a double tap only returns.
  ScrollBack();
  // The delay of 60 leaves this tap as the one thing that can bring the message so soon. The row
  // stays at 210, since the story is still paused.
  TapAt(kEmptySpot);
  Wait(0.6f);
  EXPECT_TRUE(ShowsText("Later"));
  EXPECT_LT(LeftToScroll(), 1);
  EXPECT_EQ(CurrentRow(), 210);
  ScrollBack();
  TapAt(kEmptySpot);
  TapAt(kEmptySpot);
  Wait(0.6f);
  EXPECT_LT(LeftToScroll(), 1);
  EXPECT_EQ(CurrentRow(), 210) << "a double tap only returns to the end";
  // Back at the end of the list, a single tap moves the story on again.
  TapAt(kEmptySpot);
  WaitForRow(220, 0.5f);
}

TEST_F(ChatPlayer, TheListStaysStillWhenAChoiceGivesWayToItsAnswer) {
  Play(LongChat(
      {{.num = 200, .type = Select, .line = "Yes/No/Maybe", .next = {210, 210, 210}}, Says(210, "Good"), kStop}));
  WaitForRow(200);
  Wait(1);
  const float y = ScreenY("Message 29.");
  Tap("Option1");
  // Checked frame by frame, because a jump that is put right a moment later would not show in a
  // check at the end.
  for (int frame = 0; frame < 40; ++frame, StepFrames()) ASSERT_NEAR(ScreenY("Message 29."), y, 1) << frame;
  EXPECT_TRUE(ShowsText("Good"));
}

TEST_F(ChatPlayer, SnapToTopClearsTheViewAndNewMessagesFillItFromTheTop) {
  Play(LongChat({{.num = 200, .slots = {{Command::SnapToTop}}}, Says(210, "Fresh", 1), Says(220, "More", 1), kStop}));
  // Row 220 becomes current once "Fresh" is shown and its row left, while "More" is still waiting
  // out its delay.
  WaitForRow(220);
  Wait(0.5f);
  EXPECT_FALSE(ShowsText("Message 29."));
  const float y = ScreenY("Fresh");
  // Near the top of the screen, although a new message normally comes in at the bottom of a full
  // list.
  EXPECT_GT(y, 1400);
  WaitForRow(kStop.num);
  Wait(0.5f);
  // "More" has to go below "Fresh" without pushing it up.
  EXPECT_NEAR(ScreenY("Fresh"), y, 1);
}

TEST_F(ChatPlayer, HeightsSavedInAnotherLanguageAreMeasuredAgain) {
  Play(LongChat({kStop}));
  WaitForRow(kStop.num);
  // A copy, so the loop below, which changes the player's own entries, does not touch the expected
  // values.
  const ChatHistory measured = Player().m_SaveChatDataList();
  for (SavedChatData& entry : Player().m_SaveChatDataList()) entry.height = 40;
  Player().ResizeScrollRect(true);
  Wait(0.5f);
  EXPECT_TRUE(ShowsText("Message 29."));
  // Goes back through the whole chat to the first message, so that the whole history has been on
  // screen before it is compared.
  for (int turn = 0; turn < 12; ++turn) ScrollBack();
  EXPECT_EQ(Player().m_SaveChatDataList(), measured);
  // Both messages have the same speaker, so no name stands between them. With the stale height of
  // 40 they would be closer than 90.
  EXPECT_GT(ScreenY("Message 0.") - ScreenY("Message 1."), 90);
}

TEST_F(ChatPlayer, OnlyAPopoverThatCoversTheListLocksIt) {
  for (const auto& [type, scrolls] :
       {std::pair{Monolog, false}, {Image_ForcePopup, false}, {NormalDialog_Focused, true}}) {
    SCOPED_TRACE(int(type));
    ScriptRow popover = Says(20, "photo_cat", 1);
    popover.type = type;
    Play({popover, Says(30, "Later", 60)});
    // The monolog is checked within its delay of 1 second, the other two half a second after
    // theirs.
    Wait(type == Monolog ? 0.5f : 1.5f);
    EXPECT_EQ(Player().m_scrollRect->IsEnabled(), scrolls);
    WaitForRow(30);
    Wait(0.1f);
    // Once the story has moved on, the lock has to be gone, whichever popover came before.
    EXPECT_TRUE(Player().m_scrollRect->IsEnabled());
  }
}

TEST_F(ChatPlayer, ASmallThoughtStandsInTheGridCellThatItsRowNames) {
  const auto centerAt = [this](const char* value) {
    Play({{.num = 20, .type = VnMonologMini, .line = "Hm.", .slots = {{Command::Param, Parameter::None, value}}}});
    Wait(0.5f);
    const auto texts = VisibleTextComponents();
    const auto thought = std::ranges::find_if(texts, [](const auto& text) { return text->GetText() == "Hm."; });
    // If the text was not found, the index equals the size and at() throws, so no wrong rectangle
    // is measured.
    const Rect rect = texts.at(thought - texts.begin())->Object().ScreenRect();
    return (rect.min + rect.max) / 2;
  };
  // Positions are compared with the middle cell, which keeps the test free of absolute
  // coordinates. Cells are 200 apart across and 300 down: "3" is top right and "8,0" bottom
  // middle, while an empty value and one with three parts both give the top left.
  const Vec2 middle = centerAt("5");
  for (const auto& [value, offset] :
       {std::pair{"3", Vec2{200, 300}}, {"8,0", {0, -300}}, {"", {-200, 300}}, {"9,2,3", {-200, 300}}}) {
    const Vec2 error = centerAt(value) - middle - offset;
    EXPECT_LT(std::hypot(error.x, error.y), 5) << value;
  }
}

TEST_F(ChatPlayer, TheChatAfterASceneStartsEmptyWithTheInterfaceBack) {
  const auto hideTitleBar = [this] {
    Play({Says(20, "Before"), {.num = 30, .type = VnTalkBox, .line = "On stage"}, Says(40, "After"), kStop});
    WaitForRow(30);
    Wait(0.2f);
    // Hides the interface during the scene, so that a title bar seen later must have been brought
    // back by leaving it.
    Player().OnHideBtnClick2();
    Wait(0.6f);
    EXPECT_FALSE(IsVisible(Hub().titleBarUI->Object()));
  };
  const auto expectTitleBar = [] {
    EXPECT_TRUE(IsVisible(Hub().titleBarUI->popupCanvasGroup->Object()));
    // Visible is not enough: the bar also has to have slid fully back into place.
    EXPECT_EQ(Hub().titleBarUI->popupCanvasGroup->Object().LocalPosition().y, 0);
  };

  hideTitleBar();
  Player().ContinueToNextIdProc();
  WaitForRow(kStop.num);
  Wait(0.6f);
  // "Before" is gone: the scene in between cleared the chat.
  EXPECT_THAT(History(), ElementsAre("name 40", "40"));
  expectTitleBar();

  // The other way out, straight from the scene to the lobby, must restore the bar as well.
  hideTitleBar();
  GoToLobby();
  expectTitleBar();
}

TEST_F(ChatPlayer, TheFirstChapterResumesAtItsRowAndAfterAQuitWithItsHistory) {
  const auto playToChatChoice = [](int after) {
    PlayUntil("a choice", [=] {
      // The row can be missing for a saved id, so it is tested before its number and type are
      // read.
      const RowRef<ChatData> row = GetChatData(Save().Id());
      return CurrentScreen() == "chat" && row && row->num > after && row->type == Select && FindVisible("Option0");
    });
    Wait(1);
    return Save().Id();
  };
  Launch();
  const int first = playToChatChoice(0);
  game.Kill();
  Launch();
  // A kill runs no quit callbacks, so this depends on what was saved while playing.
  EXPECT_EQ(playToChatChoice(0), first);

  const int second = playToChatChoice(first);
  const ChatHistory history = Player().m_SaveChatDataList();
  // The last line of the test reads the entry before the last, so at least two are needed.
  ASSERT_GT(history.size(), 1u);
  game.Quit();
  Launch();
  // Called with 0, this would accept the first choice as well, so getting the second proves that
  // the story did not go back.
  EXPECT_EQ(playToChatChoice(0), second);
  EXPECT_EQ(Player().m_SaveChatDataList(), history);
  EXPECT_TRUE(ShowsText(ChatLang(history[history.size() - 2].id)));
}

// A quit runs the quit callbacks and a kill none; either may come in the frames between a row's effect and the move to
// the next row, which the next start must not count again.
TEST_F(ChatPlayer, ARowThatTheGameEndsInMidLeaveGivesItsEffectOnce) {
  // Rows of the real story: 100090 is row 90 of chapter 1, 300110 is row 110 of chapter 3.
  const struct {
    const char* what;
    int row;
    int next;
    std::function<int()> count;
  } cases[] = {
      {"a message that adds to a stat", 100090, 100140, [] { return Save().GetStat(0); }},
      {"a scene's picture that gives an item", 300110, 300120, [] { return Save().GetItemCnt(10); }},
  };
  for (const auto& row : cases) {
    for (const bool quits : {true, false}) {
      SCOPED_TRACE(fmt::format("{}, {}", row.what, quits ? "a quit" : "a kill"));
      game.Start();
      BootToLobby(row.row);
      const int before = row.count();
      PlayUntil("the effect", [&] { return row.count() != before; });
      // Later counts are compared with this value and not with a fixed step, so the size of the
      // effect in the script does not matter.
      const int once = row.count();
      // Makes sure that the game stops after the effect and before the move. Otherwise the restart
      // would have nothing to get wrong.
      ASSERT_EQ(Save().Id(), row.row) << "the row has been left already";
      quits ? game.Quit() : game.Kill();

      Launch();
      PlayTo(row.next);
      // A higher count would mean that the effect ran again after the restart.
      EXPECT_EQ(row.count(), once);
    }
  }
}

// The row's own effect makes its condition hold, which it did not as the leave began.
TEST_F(ChatPlayer, ARowThatTheGameEndsInMidLeaveTakesTheBranchItBegan) {
  const std::vector<ScriptRow> script{
      {.num = 500,
       .next = {600, 700},
       .slots = {{Command::Add, Parameter::Event, "1"}, {Command::Contains, Parameter::Event, "1"}}},
      {.num = 600, .next = {0}},
      {.num = 700, .next = {0}},
  };
  Play(script);
  // The event is not set when the leave begins, so the second branch is taken, although the row's
  // first slot then sets it.
  WaitForRow(700);

  for (const bool quits : {true, false}) {
    SCOPED_TRACE(quits ? "a quit" : "a kill");
    // The play before has set the event, which would make the condition hold from the start.
    Save().SetEvent(1, false, false);
    StartScript(script);
    PlayUntil("the effect", [] { return Save().GetEvent(1); });
    ASSERT_EQ(CurrentRow(), 500) << "the row has been left already";
    quits ? game.Quit() : game.Kill();

    Launch();
    StartScript(script, std::nullopt);
    // Event 1 is in the save by now, so a fresh check would lead to 600. Reaching 700 shows that
    // the branch chosen before the end of the game is kept.
    WaitForRow(700);
  }
}

}  // namespace
}  // namespace test
