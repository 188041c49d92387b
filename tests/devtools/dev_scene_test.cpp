/*
 * Drives the developer menu with taps and key presses in a running game and checks that its
 * entries work and lead back. DevScene starts the game with the developer scene and goes to the
 * lobby, where the menu's button can be tapped. The tests pick an entry with Choose, wait for the
 * screen to settle and often let Inspect look for broken texts and logged errors.
 */
#include <cstdlib>

#include "core/define.h"
#include "core/string_table.h"
#include "data/save/data_manager.h"
#include "data/tables/table_load.h"
#include "devtools/dev_entries.h"
#include "engine/os/time.h"
#include "engine/scene/scene.h"
#include "engine/storage/files.h"
#include "engine/ui/input_field.h"
#include "engine/video/video_player.h"
#include "framework/game_ui_component.h"
#include "framework/popups/popup_message.h"
#include "framework/popups/popup_message_utility.h"
#include "framework/title/title_text_ids.h"
#include "tests/support/game/game_test.h"

namespace {

using namespace test;
using testing::IsEmpty;

DataManager& Save() { return *DataManager::Ins(); }

class DevScene : public GameTest {
 protected:
  DevScene() {
    // Start builds the scene named in the options, so this has to come first.
    game.options.scene = SceneKind::Dev;
    game.Start();
    BootToLobby();
  }

  static void Choose(const std::string& title) {
    Tap("Dev");
    Tap("Group/" + title);
  }

  static void TypeRow(const std::string& text) {
    // Emptied first, so that nothing of an earlier entry mixes with the new text.
    Scene::Root().Find("RowId")->Get<InputField>()->SetText("");
    Tap("RowId");
    Type(text);
  }

  static void WaitForStoryAt(int rowId) {
    WaitUntil("the story's row", [rowId] { return CurrentScreen() == "chat" && Save().Id() == rowId; });
    // Reaching the row is not enough: this second wait proves that the story also plays on from
    // it.
    WaitUntil("the story to move on", [rowId] { return Save().Id() > rowId; });
    test::Wait(1.5f);
  }

  // With QUORINEL_SHOTS naming a folder, it also leaves a picture there.
  void Inspect(const std::string& name) {
    EXPECT_THAT(TextFaults(), IsEmpty()) << name;
    EXPECT_THAT(log.TakeErrors(), IsEmpty()) << name;
    if (const char* folder = std::getenv("QUORINEL_SHOTS")) Screenshot(std::filesystem::path(folder) / (name + ".png"));
  }

  void TryEveryAction(const std::string& title) {
    for (const auto& button : Scene::FindActive<DevStage>()->actions->Children()) {
      if (!CanTap(*button)) continue;  // its window is open already
      Tap(*button);
      test::Wait(0.6f);
      Inspect(title + " - " + button->Name());
      // With no window open the back key would close the stage itself, so it is pressed only when
      // there is one.
      if (!FrontPopup()) continue;
      Back();
      test::Wait(0.4f);
    }
  }
};

// The parameter is a function and not a list, so the entries are made while the test runs and not
// when the tests are registered.
class DevSectionTest : public DevScene, public testing::WithParamInterface<DevSection (*)()> {};

TEST_P(DevSectionTest, EveryEntryOpensWorksAndLeadsBack) {
  for (const DevEntry& entry : GetParam()().entries) {
    SCOPED_TRACE(entry.title);
    Choose(entry.title);
    test::Wait(entry.title == "Synthetic script" ? 12 : 3.5f);
    Inspect(entry.title);
    // Entries with a stage get their buttons tried and need two steps back. The others are told
    // apart by where they lead: the title, a story or a window.
    if (entry.show) {
      TryEveryAction(entry.title);
      Tap("DevBack");
      Inspect("Menu");
      Tap("DevBack");
    } else if (CurrentScreen() == "title") {
      Tap("ConfirmLanguage");
      test::Wait(0.5f);
      EXPECT_FALSE(ShowsText("Agree to all")) << "the terms were agreed to before";
      Boot();
      GoToLobby();
    } else if (CurrentScreen() == "chat") {
      WaitUntil("the lobby", [] { return CurrentScreen() == "lobby"; }, 60);
      test::Wait(1.5f);
      GoToLobby();
    } else if (FindVisible("Close")) {
      Tap("Close");
    }
    test::Wait(0.5f);
    EXPECT_TRUE(CanTap(*Scene::Root().Find("Dev")));
    // userData.id is the main story's row. An entry has to leave it as it was, or the next one
    // would start from another place.
    EXPECT_EQ(Save().userData.id, 200010);
  }
}
INSTANTIATE_TEST_SUITE_P(Menu, DevSectionTest,
                         testing::Values(StoryEntries, TimelineEntries, WindowEntries, EffectEntries, TesterEntries),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(DevScene, TheJumpPanelStartsChaptersAndSideStoriesAlsoFromInsideAStory) {
  Choose("Jump panel");
  Tap("Chapter. 3");
  WaitForStoryAt(300010);
  Choose("Jump panel");
  // Chosen from inside a story, the panel first goes back to the lobby, and the tap has to wait
  // for that.
  WaitUntil("the lobby", [] { return CurrentScreen() == "lobby"; });
  Tap("SideStory. 20");
  WaitForStoryAt(200000010);
  // The side story is playing, but the main story still stands in chapter 3: 300010 / 100000 = 3.
  EXPECT_EQ(Save().userData.id / 100000, 3);
}

TEST_F(DevScene, TheOverlayActsOnlyOnAWholeNumber) {
  Choose("Debug overlay");
  TypeRow("abc");
  Tap("Reset");
  EXPECT_EQ(Save().Id(), 200010);
  // The 5 is accepted as a number and ends at row 100010, where abc changed nothing.
  TypeRow("5");
  Tap("Reset");
  EXPECT_EQ(Save().Id(), 100010);
  TypeRow("10000010");
  Tap("StartHere");
  WaitForStoryAt(10000010);
  EXPECT_TRUE(Save().isSideStory);

  Choose("Debug overlay");
  TypeRow("400010");
  Tap("StartHere");
  WaitForStoryAt(400010);
  EXPECT_FALSE(Save().isSideStory);
}

TEST_F(DevScene, ACheckpointAsksAndThenRestartsFromItsRow) {
  // Gives the restart something to undo: answer 1 leaves the event set, answer 0 clears it.
  Save().SetEvent(1, true, false);
  Choose("Route timeline");
  Tap("Checkpoint");
  AnswerPopup(1);
  EXPECT_TRUE(Save().GetEvent(1));
  Tap("Checkpoint");
  AnswerPopup(0);
  WaitUntil("the reload", [] { return qirn::ui::GameUIComponent::Ins()->interactable; });
  EXPECT_EQ(Save().userData.id, 300010);
  EXPECT_FALSE(Save().GetEvent(1));
}

TEST_F(DevScene, TheBackKeyClosesOneThingAtATimeAndFlipsTheSpeedStrip) {
  Choose("Route list");
  test::Wait(0.6f);
  Tap("Content/Route");
  test::Wait(0.6f);
  Inspect("Route description");
  // Listed from front to back. Each must still be visible before its own press, which shows that
  // the press before did not close it too.
  for (const char* front : {"RouteInfo", "RouteList", "Stages/Stage", "DevMenu/Entries"}) {
    ASSERT_TRUE(FindVisible(front)) << front;
    Back();
    test::Wait(0.6f);
    EXPECT_FALSE(FindVisible(front)) << front;
  }
  Tap("Dev");
  Back();
  Tap("×3");
  EXPECT_EQ(Time::Scale(), 3);
  Inspect("Speed strip");
}

TEST_F(DevScene, TheImmediateModeTestersTakeTaps) {
  // Immediate mode controls are no scene objects to be found by name, so they are tapped by
  // position. Heights count from the top here and from the bottom in TapAt.
  const auto tapGui = [](float x, float fromTop) {
    TapAt({x, Scene::Root().Size().y - fromTop});
    test::Wait(1);
  };
  Choose("Fade overlays");
  StepFrames(3);
  tapGui(300, 175);  // the drop-down
  Inspect("Fade overlays - list");
  tapGui(300, 285);  // WAVE
  tapGui(200, 375);  // FadeIN
  EXPECT_TRUE(FindVisible("StoryOverlays/wave"));
  tapGui(300, 525);  // json load
  Tap("DevBack");
  EXPECT_FALSE(FindVisible("StoryOverlays/wave"));

  // DevBack has led back to the open menu, so the entry is tapped without going through Dev.
  Tap("Group/Video");
  StepFrames(3);
  tapGui(400, 170);  // URL
  EXPECT_TRUE(Scene::FindActive<VideoPlayer>()->IsPlaying());
  Inspect("Video - playing");
}

TEST_F(DevScene, ThePlayHistoryClosesOnlyItsOwnLoadingPopup) {
  using qirn::UIExtension::PopupMessageUtility;
  Choose("Play history");
  WaitForText(Lang(Define::TXT_DATA_LODING));
  const Ref<qirn::UIExtension::PopupMessage> wait = FrontPopup();
  Back();
  test::Wait(0.4f);

  // Another window takes the same popup from the pool before the chapter has loaded.
  const auto other = PopupMessageUtility::Ins()->CreateMessage(PopupMessageUtility::MessageType::NoButton);
  // The case stands only if the pool hands out the same object. The history's popup now belongs to
  // another window, and the history must leave it open once it has loaded.
  ASSERT_EQ(other.Get(), wait.Get());
  other->SetupElement("Another window's wait");
  WaitUntil("the history", [] { return FindVisible("PlayHistory") != nullptr; });
  test::Wait(1);
  EXPECT_EQ(FrontPopup().Get(), other.Get());
  other->Dispose();
}

// The history reads its chapter by itself, and would show it empty.
TEST_F(DevScene, ThePlayHistoryOfAnEmptiedChapterDownloadsItAgain) {
  const std::string whole = ReadFile(TableLoad::PathOf("ChatData1")).value();
  WriteFileAtomically(TableLoad::PathOf("ChatData1"), "");
  Choose("Play history");
  const std::string prompt = BaseDBLang(base_texts::kStoryDataDamaged);
  // The prompt is a pattern, so only the part before its first placeholder or line break is looked
  // for.
  WaitUntil("the prompt", [&] { return ShowsText(prompt.substr(0, prompt.find_first_of("{\n"))); });
  log.TakeErrors("ChatData1");
  AnswerPopup(0);
  WaitUntil("the history", [] { return FindVisible("PlayHistory") != nullptr; });
  EXPECT_EQ(ReadFile(TableLoad::PathOf("ChatData1")), whole);
}

TEST_F(DevScene, TheGameSceneHoldsNoneOfIt) {
  // The constructor has already started the developer scene; this second start replaces it.
  game.options.scene = SceneKind::Game;
  game.Start();
  EXPECT_FALSE(Scene::Root().Find("DevLayer"));
}

}  // namespace
