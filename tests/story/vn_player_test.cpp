// The visual-novel layer in play: taps, auto-advance, figures, the camera, the backlog and the saved stage.
#include "core/string_table.h"
#include "data/tables/table.h"
#include "engine/audio/audio.h"
#include "engine/os/time.h"
#include "story/vn/back_ground_effect_ui.h"
#include "story/vn/vn_log_ui_component.h"
#include "tests/story/vn_test.h"

namespace test {
namespace {

using testing::ElementsAre;
using VnPlayer = VnTest;

const std::string kLongLine = "The ferry was <i>late</i>, as it had been every evening that summer.";

TEST_F(VnPlayer, TheFirstTapFinishesTheLineAndTheSecondLeavesIt) {
  Play({Talk(20, kLongLine, kIlan),
        {.num = 30, .type = NodeType::VnSystemMessage, .line = "Dusk", .nameCode = 1001},
        kVnStop});
  Wait(0.3f);
  EXPECT_TRUE(Line().starts_with("The") && Line() != kLongLine) << Line();
  EXPECT_TRUE(ShowsText(Lang(1001)));
  EXPECT_FALSE(TalkBox().endImage->IsActive());

  TapStage();
  Wait(1);
  EXPECT_EQ(Line(), kLongLine);
  EXPECT_TRUE(TalkBox().endImage->IsActive());
  EXPECT_EQ(CurrentRow(), 20);

  TapStage();
  WaitForText("Dusk");
  EXPECT_FALSE(ShowsText(Lang(1001)));
}

TEST_F(VnPlayer, ATapOnEveryFrameStillShowsEveryRow) {
  std::vector<ScriptRow> rows;
  for (int i = 1; i <= 5; ++i) {
    rows.push_back(Talk(i * 100, "a"));
    rows.push_back(Figure(i * 100 + 1, kTeo, {C::In, P::Left, "Fade"}, 0.2f, "b"));
    rows.push_back({.num = i * 100 + 2, .type = NodeType::VnMonolog, .line = "c"});
  }
  rows.push_back(kVnStop);
  Play(rows);
  for (int frame = 0; frame < 2000 && CurrentRow() != kVnStop.num; ++frame) TapAt({8, 1000});
  EXPECT_EQ(BacklogRows().size(), rows.size() - 1);
}

TEST_F(VnPlayer, AutoAdvanceLeavesATypingLineShowsTheNextAndRestsOnIt) {
  ScriptRow second = Talk(30, "Next");
  second.delay = 1;
  Play({Talk(20, kLongLine), second, Choice(40), kVnStop});
  Save().SetChatAppearingSpeed(2);
  Wait(0.3f);
  Tap("Auto");
  WaitUntil("the second line", [] { return Line() == "Next"; }, 1);
  const double typedAt = Time::Now();
  TapStage();
  WaitForRow(40);
  EXPECT_NEAR(Time::Now() - typedAt, 0.5 + VNUIComponent::VN_AUTO_DELAY, 0.2);

  Wait(1);
  Tap("Auto");
  Wait(3);
  EXPECT_TRUE(Save().IsVnAuto());
  EXPECT_EQ(CurrentRow(), 40);
}

TEST_F(VnPlayer, ARowThatIsLeftEarlyDoesNotCutTheNextOneShort) {
  Play({StageEvent(20, {C::Set, P::Vnillustration, "cg_arrival"}), Figure(30, kNara, {C::In, P::Left, "Fade"}, 5),
        Figure(40, kIlan, {C::In, P::Right, "Fade"}, 5), kVnStop});
  Wait(0.3f);
  Vn().OnVnAutoBtnClick();
  Wait(2);
  EXPECT_EQ(CurrentRow(), 30);
  Player().OnPlayBtnClick();
  Wait(4);
  EXPECT_EQ(CurrentRow(), 40);
  EXPECT_THAT(ShownPortraits(), ElementsAre(kNara, kIlan, 0));
  EXPECT_EQ(FigureIn(0).canvasGroup->Alpha(), 1);
}

TEST_F(VnPlayer, FiguresEnterMoveAndLeaveAndTheSavedStageFollows) {
  const struct {
    int portrait;
    CommandSlot slot;
    std::array<int, 3> after;
  } steps[] = {
      {kNara, {C::In, P::Left, "Fade"}, {kNara, 0, 0}},
      {kIlan, {C::In, P::Right}, {kNara, kIlan, 0}},
      {kTeo, {C::In, P::Center, "Fade"}, {kNara, kIlan, kTeo}},
      {kSoren, {C::In, P::Right, "Fade"}, {kNara, kSoren, kTeo}},  // no figure is free
      {kTeo + 1, {C::Move, P::Left}, {kTeo + 1, kSoren, 0}},
      {kNara, {C::Move, P::Center}, {kTeo + 1, kSoren, 0}},  // she has left
      {kSoren, {C::In, P::Center}, {kTeo + 1, 0, kSoren}},
      {kIlan, {C::In, P::Left}, {kIlan, 0, kSoren}},
      {kSoren, {C::Out, P::Center, "Fade"}, {kIlan, 0, 0}},
      {0, {C::Out, P::All, "Fade"}, {0, 0, 0}},
  };
  std::vector<ScriptRow> rows;
  for (int num = 100; const auto& step : steps) {
    rows.push_back(Figure(num++, step.portrait, step.slot));
    rows.push_back(Talk(num++, ".", 1));
  }
  Play(rows);
  for (int num = 101; const auto& step : steps) {
    WaitForRow(num);
    SCOPED_TRACE(num);
    EXPECT_EQ(ShownPortraits(), step.after);
    for (int slot = 0; slot < 3; ++slot) {
      EXPECT_EQ(Save().GetSkipCharacterThumbnail(slot), step.after.at(slot) ? step.after.at(slot) : -1);
      if (!step.after.at(slot)) continue;
      const CharacterImage& figure = FigureIn(slot);
      EXPECT_EQ(figure.Object().LocalPosition(), VnImageUIComponent::characterPos.at(slot) + Vec2(0, figure.yOffSet));
      EXPECT_EQ(figure.charImage->GetColor(), figure.thumbnail == step.portrait ? kWhite : kGray);
      EXPECT_EQ(figure.canvasGroup->Alpha(), 1);
    }
    TapStage();
    num += 2;
  }
}

TEST_F(VnPlayer, ATapEndsAnEntranceAndStartsItsLine) {
  Play({Figure(20, kNara, {C::In, P::Left, "Fade"}, 10, "Hello"), kVnStop});
  Wait(0.3f);
  EXPECT_LT(FigureIn(0).canvasGroup->Alpha(), 0.7f);
  TapStage();
  WaitForText("Hello", 1);
  EXPECT_EQ(FigureIn(0).canvasGroup->Alpha(), 1);
  EXPECT_EQ(CurrentRow(), 20);
}

TEST_F(VnPlayer, CameraCommandsActOnTheLayersTheyName) {
  const struct {
    CommandSlot slot;
    Vec2 backgroundAt, figuresAt;
    float backgroundScale = 1, figuresScale = 1;
  } cases[] = {
      {{C::Move, P::Camera, "1,0.2"}, {0, -200}, {0, -200}},
      {{C::Move, P::Camera, "5,0.2"}},
      {{C::Move, P::Character, "3,0.2"}},
      {{C::Zoom, P::Camera, "3,0.2"}, {}, {0, -350}, 1.8f, 1.8f},
      {{C::Zoom, P::Character, "1,0.2"}, {}, {0, -70}, 1, 1.2f},
      {{C::Zoom, P::VnBackground, "2,0.2"}, {}, {}, 1.4f, 1},
      {{C::Zoom, P::Camera, "3"}},
      {{C::Shake, P::Camera, "2,0.2"}},
      {{C::PunchScale, P::Camera, "2,0.2"}},
  };
  for (const auto& expected : cases) {
    SCOPED_TRACE(fmt::format("command {} with {}", static_cast<int>(expected.slot.command), expected.slot.value));
    Play({Figure(20, kNara, {C::In, P::Left}), StageEvent(30, expected.slot, 0.3f), kVnStop});
    WaitForRow(kVnStop.num);
    EXPECT_EQ(Stage().underCharacterBackgroundParent->LocalPosition(), expected.backgroundAt);
    EXPECT_EQ(Stage().characterParent->LocalPosition(), expected.figuresAt);
    EXPECT_FLOAT_EQ(Stage().underCharacterBackgroundParent->Scale().x, expected.backgroundScale);
    EXPECT_FLOAT_EQ(Stage().characterParent->Scale().x, expected.figuresScale);
  }
}

TEST_F(VnPlayer, TheBacklogListsEachLineOnceAndHoldsTheStory) {
  Play({{.num = 20, .type = NodeType::NormalDialog, .line = "In the chat"},
        Figure(30, kNara, {C::In, P::Left}),
        Talk(40, "On the stage", kNara),
        kVnStop});
  WaitForText("On the stage");
  Vn().vNlogUIComponent->AddLog(*Vn().chatData);
  Tap("Log");
  WaitForText("In the chat");
  EXPECT_THAT(BacklogRows(), ElementsAre(20, 40));
  TapStage();
  Back();
  EXPECT_FALSE(Vn().vNlogUIComponent->OnEscClick());
  Wait(1);
  EXPECT_FALSE(Vn().vNlogActiveObj->IsActive());
  EXPECT_EQ(CurrentRow(), 40);
  TapStage();
  WaitForRow(kVnStop.num);
}

TEST_F(VnPlayer, OneTapGoesOnOnceTheBacklogHasClosed) {
  const CommandSlot cell{C::Param, P::None, "8"};
  for (const ScriptRow& row : {Talk(20, "Hm."), ScriptRow{.num = 20, .type = NodeType::VnMonolog, .line = "Hm."},
                               ScriptRow{.num = 20, .type = NodeType::VnMonologMini, .line = "Hm.", .slots = {cell}}}) {
    SCOPED_TRACE(fmt::format("node type {}", int(row.type)));
    Play({row, kVnStop});
    WaitForText("Hm.");
    Wait(0.5f);
    Tap("Log");
    Wait(0.5f);
    Back();
    Wait(1);
    TapStage();
    WaitForRow(kVnStop.num, 1);
  }
}

TEST_F(VnPlayer, AWindowThatClosesOverTheBacklogLeavesTheStoryHeld) {
  Play({Talk(20, "One"), Talk(30, "Two"), kVnStop});
  WaitForText("One");
  Tap("Log");
  Save().SetIsVnAuto(true);
  Hub().OnSettingBtnClick();
  Wait(0.5f);
  Back();
  Wait(3);
  EXPECT_EQ(CurrentRow(), 20);
  Back();
  WaitForRow(30);
}

// The backlog closes over 0.4 s; a prompt or window opened meanwhile holds the story as it does at any other time.
TEST_F(VnPlayer, APromptOrWindowOpenedWhileTheBacklogClosesHoldsTheStory) {
  const std::vector<ScriptRow> rows{StageEvent(20, {C::Set, P::Vnillustration, "cg_arrival"}), Talk(30, "Two"),
                                    kVnStop};
  for (const auto& [what, open] :
       {std::pair<std::string, void (*)()>{"the prompt", [] { Back(); }}, {"the settings", [] { Tap("Settings"); }}}) {
    SCOPED_TRACE(what);
    // The illustration leaves its row after 1 s, once the backlog has closed.
    Play(rows);
    WaitForRow(20);
    Tap("Log");
    Wait(0.2f);
    Back();
    Wait(0.03f);
    open();
    Wait(3);
    EXPECT_EQ(CurrentRow(), 20);
    Back();
    Wait(0.5f);
    TapStage();
    WaitForRow(30, 2);
  }
}

TEST_F(VnPlayer, AutoAdvanceGoesOnFromALineThatWasTypedBehindACard) {
  Launch();
  Save().SetIsVnAuto(true);
  Play({Silent(20, {{C::Show, P::Dream2, "1001"}}), Talk(30, "Awake"), kVnStop});
  Wait(3);
  EXPECT_EQ(CurrentRow(), 30);
  Tap("Continue");
  WaitForRow(kVnStop.num, 3);
}

TEST_F(VnPlayer, ATapOnTheHiddenInterfaceOnlyBringsItBack) {
  Play({Talk(20, "Look"), kVnStop});
  for (int press = 0; press < 2; ++press) {
    Wait(0.7f);
    Tap("Hide");
  }
  Wait(0.7f);
  EXPECT_FALSE(ShowsText("Look"));
  TapStage();
  Wait(0.7f);
  EXPECT_TRUE(ShowsText("Look"));
  EXPECT_EQ(CurrentRow(), 20);
}

TEST_F(VnPlayer, ARestartInMidSceneRebuildsTheStageAndTheBacklog) {
  Launch();
  const auto isTalkBetweenTwo = [] {
    const RowRef<ChatData> row = GetChatData(Save().Id());
    return row && row->type == NodeType::VnTalkBox && std::ranges::count(ShownPortraits(), 0) == 1;
  };
  PlayUntil("two figures", isTalkBetweenTwo);
  Wait(0.5f);
  Save().SetSkipVnillustrationStr("cg_arrival");
  Save().SetSkipBackGroundEffectStr("rain");
  const auto portraits = ShownPortraits();
  const std::string saved = SavedStage();
  const std::string background = Stage().backgroundImage->GetSprite().Name();
  const int rowId = Save().Id();

  game.Kill();
  Launch();
  PlayUntil("the stage", [] { return Hub().chatUIComponent && Vn().IsActiveInScene(); });
  Wait(1);
  EXPECT_EQ(Save().Id(), rowId);
  EXPECT_EQ(SavedStage(), saved);
  EXPECT_EQ(ShownPortraits(), portraits);
  EXPECT_EQ(Stage().backgroundImage->GetSprite().Name(), background);
  EXPECT_TRUE(Stage().illustrationObj->IsActiveInScene());
  EXPECT_TRUE(Stage().backGroundEffectUI->animator->IsPlaying());
  EXPECT_EQ(Audio::CurrentMusic().AudioId(), Save().SkipBgmStr());
  EXPECT_GT(BacklogRows().size(), 3u);
}

TEST_F(VnPlayer, ASideStoryLeavesTheMainStageAlone) {
  Play({Figure(20, kNara, {C::In, P::Left}), kVnStop});
  WaitForRow(kVnStop.num);
  const std::string main = SavedStage();
  Save().isSideStory = true;
  Play({Silent(20, {{C::Set, P::VnBackground, "storm"}, {C::Play, P::BGM, "bgm_lobby"}}),
        Figure(30, kTeo, {C::In, P::Left}), kVnStop});
  WaitForRow(kVnStop.num);
  EXPECT_NE(SavedStage(), main);
  Save().isSideStory = false;
  EXPECT_EQ(SavedStage(), main);
}

}  // namespace
}  // namespace test
