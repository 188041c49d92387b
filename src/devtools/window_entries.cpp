/*
 * Opens the game's windows, panels and list cells from the dev menu with sample or table data.
 * Entries with `show` build their piece on the stage, initialize it and usually add an action that
 * opens or changes it; those with `handOver` get no stage and act on the game's own screens. The
 * unlock and raise actions write to DataManager and then refresh the cells, so they change the
 * state that the rest of the game reads too.
 */
#include "core/app_main.h"
#include "core/string_table.h"
#include "data/save/data_manager.h"
#include "data/tables/data_base_manager.h"
#include "devtools/dev_entries.h"
#include "framework/game_ui_component.h"
#include "framework/theme/theme.h"
#include "framework/title/loading_ui_component.h"
#include "framework/title/select_language_popup.h"
#include "framework/widgets/stat_ui.h"
#include "screens/album/album_layout.h"
#include "screens/album/history_panels.h"
#include "screens/characters/character_lists.h"
#include "screens/characters/characters_layout.h"
#include "screens/characters/profile_cells.h"
#include "screens/mail/attendance_desc_panel.h"
#include "screens/mail/mail_layout.h"
#include "screens/shop/store_ui_component.h"

namespace {

constexpr int kSampleRows = 2;

// The instance is dereferenced at once, so the hub must exist before an entry that uses it is
// opened.
qirn::ui::GameUIComponent& Hub() { return *qirn::ui::GameUIComponent::Ins(); }

// Returns the scroll list's content, the parent for sample rows.
SceneObject& AddList(DevStage& stage) {
  stage.area->SetOffsets({30, 30, 20, 140});
  return *theme::ScrollList(*stage.area, "Samples", Place::Fill())->Content();
}

// Takes a window that is already built. Initialize has to come before the action, because adding
// the action also opens the window.
void ShowScreen(DevStage& stage, const Ref<qirn::ui::TabUIComponent>& screen) {
  Explain(stage, "eye", "The window is closed.");
  screen->Initialize();
  stage.CloseOnBackKey(screen);
  stage.AddActionAndRun("Open", [screen] { screen->OnComponentAppears(); });
}

// It is made for companion items; while the tables have none, it gets blank entries.
void ShowCharacterPicker(DevStage& stage) {
  const auto picker = BuildCharacterPickerWindow(stage.Object());
  ShowScreen(stage, picker);
  // Checked only after ShowScreen has initialized and opened the window, so that entries made from
  // the tables are counted. One blank entry is added for each character.
  if (!picker->characterSelectContents.empty()) return;
  for (int i = 0; i < Define::CHARACTER_CNT; ++i) picker->characterSelectPrefab.Instantiate(*picker->contentParentTr);
}

// The older pieces take an entry's key for its title's text id, which today's tables do not bear out.
void FillHistoryRow(qirn::UIExtension::HistoryCellView& row, int first) {
  row.SetData(first);
  // Keys count up along the row: with `first` at 4, the cells take gallery entries 4, 5, 6 and so
  // on. The titles are written after SetData so that they are the ones left showing.
  for (int key = first; const album::ContentInfo& content : row.contents) {
    const std::string title = Lang(DataBaseManager::GetGallery(key++)->titleCode);
    content.button->text->SetText(title);
    const auto panel = Hub().historyDescriptionUIComponent;
    // Rows are filled again after an unlock. Without removing the panel's earlier handler, each
    // refill would add another one to the button.
    content.button->onClick.Remove(panel);
    content.button->onClick.Add(panel, [panel, title] { panel->titleText->SetText(title); });
  }
}

void ShowHistoryRows(DevStage& stage) {
  SceneObject& list = AddList(stage);
  // FillHistoryRow fetches the panel from the hub's field, so the field is set before the first
  // fill.
  const auto panel = Hub().historyDescriptionUIComponent = BuildHistoryDescription(stage.Object());
  panel->Initialize();
  stage.CloseOnBackKey(panel);
  std::vector<Ref<qirn::UIExtension::HistoryCellView>> rows;
  for (int i = 0; i < kSampleRows; ++i) rows.emplace_back(BuildHistoryRow(list))->Initialize();
  // The row references are captured by value, because the action outlives this function. Row 0
  // starts at key 0 and row 1 at kHistoryRowEntries.
  const auto fill = [rows] {
    for (int i = 0; i < kSampleRows; ++i) FillHistoryRow(*rows[i], i * kHistoryRowEntries);
  };
  fill();
  stage.AddAction("Unlock them", [fill] {
    // Covers exactly the keys that the sample rows show, then fills the rows again from the new
    // state.
    for (int key = 0; key < kSampleRows * kHistoryRowEntries; ++key)
      DataManager::Ins()->SetGalleryState(key, true, false, false);
    fill();
  });
}

void ShowAchievementPanel(DevStage& stage) {
  Explain(stage, "star", "The panel is closed.");
  const auto panel = BuildAchievementPanel(stage.Object());
  panel->Initialize();
  // The cards are made once, outside the action, so opening the panel again does not add them
  // twice.
  for (const Gallery& entry : Table::Gallery()) {
    if (album::KindOf(entry) != GalleryCellViewType::achievement) continue;
    SceneObject& card = theme::Panel(*panel->m_ScrollRect->Content(), "Achievement", Place::TopStrip(170));
    theme::Picture(card, "Badge", Place::At(Anchor::Left, {24, 0}, {130, 130}))
        ->SetSprite(DataBaseManager::GetAssetSprite(entry.imageCode));
    theme::Label(card, "Name", Lang(entry.titleCode), Place::Fill({184, 24, 8, 8}), theme::Left(theme::kHeading));
  }
  stage.CloseOnBackKey(panel);
  stage.AddActionAndRun("Open", [panel] {
    // The position is set before the panel becomes active, on each opening.
    panel->DoInitUIItemPosition();
    panel->SetActive(true);
  });
}

void ShowStatRows(DevStage& stage) {
  SceneObject& list = AddList(stage);
  for (const Stat& stat : Table::Stat()) BuildStatRow(list, Place::TopStrip(130))->SetData(stat);
  // The captured reference names a scene object, not a local variable, so it stays usable for as
  // long as the list is on the stage.
  stage.AddAction("Raise the first", [&list] {
    DataManager::Ins()->SetStat(0, 10, false);
    for (const Ref<StatUI>& row : list.GetAllInChildren<StatUI>()) row->UpdateUI();
  });
}

void ShowFactCells(DevStage& stage) {
  SceneObject& list = AddList(stage);
  const std::vector<RowRef<Information>> facts = DataBaseManager::GetInformationsByChar(1);
  for (const RowRef<Information>& fact : facts) BuildIconFactCell(list)->SetData(fact);
  // One more cell, without a fact, to show the empty look beside the filled ones.
  BuildIconFactCell(list)->SetNullData();
  // `at` throws here, while the entry is being built, if character 1 has no facts. The fact is
  // copied into the action because the vector is local.
  stage.AddAction("Unlock the first", [&list, fact = facts.at(0)] {
    DataManager::Ins()->SetCharacterInformation(fact->num, true, false, false);
    // The first cell found is the one built from the first fact, since cells were added in table
    // order.
    list.GetInChildren<CharacterInfoAddItem>()->SetData(fact);
  });
}

void ShowCalendar(DevStage& stage) {
  const auto calendar = BuildAttendanceCalendar(stage.Object());
  Explain(stage, "calendar", "The window is closed.");
  stage.CloseOnBackKey(calendar);
  stage.AddAction("Today", [calendar] { calendar->OnComponentAppears(); });
  stage.AddActionAndRun("Day 3 of an event", [calendar] {
    // The window is opened the normal way first, and then its event and day are overwritten and
    // redrawn. Days count from 0, so 2 is the third.
    calendar->OnComponentAppears();
    calendar->attendance = Table::Attendance().Find(1);
    calendar->day = 2;
    calendar->UpdateUI();
  });
}

void ShowLanguagePopup() {
  // The popup belongs to the loading component, which is looked up inside the callback, once the
  // title scene has been reached.
  AppMain::Ins()->SceneManager().MoveToTitleScene(
      [] { qirn::ui::LoadingUIComponent::Ins()->selectLanguagePopup->SetActive(true); });
}

}  // namespace

DevSection WindowEntries() {
  return {"Windows and cells",
          {{"Album history rows", ShowHistoryRows},
           {"Achievement panel", ShowAchievementPanel},
           {.title = "Character list",
            .show = [](DevStage& stage) { ShowScreen(stage, BuildCharacterListWindow(stage.Object())); },
            .needsLobby = true,
            .opensHubPages = true},
           {"Character picker", ShowCharacterPicker},
           {"Fact cells", ShowFactCells},
           {"Stat rows", ShowStatRows},
           {"Attendance calendar", ShowCalendar},
           {.title = "Shop, opened at once", .handOver = [] { Hub().storeUIComponent->DoShowStoreWindow(); }},
           {.title = "Language popup", .handOver = ShowLanguagePopup, .needsLobby = true}}};
}
