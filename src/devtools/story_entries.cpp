/*
 * Supplies the story section of the menu. The synthetic script and the video popover share
 * OpenSyntheticScript, which replaces the chat tables with test rows before its callback sets up
 * the screen. The two cards are built on a stage, while the other entries run with the menu
 * closed.
 */
#include "core/app_main.h"
#include "core/string_table.h"
#include "data/save/data_manager.h"
#include "data/tables/table.h"
#include "devtools/chapter_test_panel.h"
#include "devtools/dev_entries.h"
#include "devtools/game_helper.h"
#include "devtools/test_data_set.h"
#include "framework/game_ui_component.h"
#include "screens/lobby/lobby_ui_component.h"
#include "story/chat/chat_ui_component.h"
#include "story/vn/animation_popover_ui_component.h"
#include "story/vn/tap_cards.h"
#include "story/vn/vn_layout.h"

namespace {

// Has to be a key of the End table, since the death card reads its title code from there.
constexpr int kSampleDeath = 1200;

qirn::ui::GameUIComponent& Hub() { return *qirn::ui::GameUIComponent::Ins(); }

void ShowOverlay() {
  const auto overlay = Tools::GameHelper::GameHelper::Get();
  overlay->UIComponent()->SetShown(true);
  // Called by hand on each opening, so the field shows the row that is current now.
  overlay->OnEnabled();
}

void ShowJumpPanel() {
  SceneObject& panel = Hub().Object().GetInChildren<ChapterTestPanel>()->Object();
  // Relies on needsLobby in the entry below, as the lobby is used without a test.
  Hub().lobbyUIComponent->testChapterPanel = panel;
  panel.SetActive(true);
}

void CopyKoreanToEveryLanguage() {
  RowTable<ChatLanguage>& table = Table::ChatLanguage();
  // A copy of the rows, because the table is emptied before they are written back.
  const std::vector<ChatLanguage> lines(table.begin(), table.end());
  table.Clear();
  for (ChatLanguage line : lines) {
    line.eng = line.prt = line.idn = line.kor;
    table.Add(line);
  }
}

// It plays as a side story, whose place is never saved. `start` gets the chat screen with `firstRow` current.
void OpenSyntheticScript(int firstRow, void (*start)()) {
  // The callback type is a plain function pointer, so only lambdas without captures can be passed
  // as start.
  Hub().lobbyUIComponent->TestGameStartBtnClick([firstRow, start] {
    DataManager::Ins()->isSideStory = true;
    TestDataSet::SetTestData();
    // Has to follow SetTestData, which writes Korean text only.
    CopyKoreanToEveryLanguage();
    DataManager::Ins()->SetId(firstRow);
    AppMain::Ins()->SetChapterNumList();
    start();
    AppMain::Ins()->SceneManager().EndMoveTitleSceneToGameScene();
  });
}

void PlaySyntheticScript() {
  OpenSyntheticScript(TestDataSet::kIdStep, [] { Hub().InitChatUI(); });
}

// The video stands in for the script's last row, and leaving that row leads back to the lobby.
void PlayVideoPopover() {
  // SetTestData writes five dialog rows and one goto, one kIdStep apart, so the last row is the
  // sixth.
  OpenSyntheticScript(6 * TestDataSet::kIdStep, [] {
    qirn::ui::ChatUIComponent& chat = *Hub().chatUIComponent;
    const auto popover = BuildVideoPopover(chat.Object());
    popover->Initialize(chat);
    popover->Activate(DataManager::Ins()->Id(), false);
    // DevMenu::Open does nothing while this is false.
    Hub().interactable = true;
  });
}

void ShowPrologueCard(DevStage& stage) {
  Explain(stage, "book",
          "The card fades in. Opened here with nothing to follow, a tap only takes its cue away: Back leaves it.");
  const auto card = BuildPrologueCard(stage.Object());
  card->Initialize();
  // Runs once at once, so the card is open when the stage appears, and the button opens it again.
  stage.AddActionAndRun("Open", [card] { card->Show(0, {}); });
}

void ShowDeathCard(DevStage& stage) {
  Explain(stage, "hourglass", "After a moment the card takes a tap, which only takes its cue away: Back leaves it.");
  const auto card = BuildDeathCard(stage.Object());
  card->Initialize();
  stage.AddActionAndRun("Open", [card] {
    card->InitUI(kSampleDeath);
    // The card takes the id for its title's text id, which today's tables do not bear out.
    card->titleText->SetText(Lang(Table::End()[kSampleDeath].titleCode));
    card->LazyInitUI();
  });
}

}  // namespace

DevSection StoryEntries() {
  return {"Story",
          {{.title = "Jump panel", .handOver = ShowJumpPanel, .needsLobby = true},
           {.title = "Debug overlay", .handOver = ShowOverlay},
           {.title = "Synthetic script", .handOver = PlaySyntheticScript, .needsLobby = true},
           {.title = "Video popover", .handOver = PlayVideoPopover, .needsLobby = true},
           {"Prologue card", ShowPrologueCard},
           {"Death card", ShowDeathCard}}};
}
