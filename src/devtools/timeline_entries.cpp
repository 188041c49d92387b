/*
 * Puts the story graph, the route timeline, the route list and the play history on the dev stage,
 * filled from the graph asset or the data tables. The graph and the timeline take over the stage's
 * whole area. The two panels are built and initialized once, tied to the back key, and then opened
 * by a stage action that also runs at once. Play history has to load a chapter first, so its rows
 * arrive in a callback.
 */
#include "core/define.h"
#include "core/string_table.h"
#include "data/tables/data_base_manager.h"
#include "data/tables/table_load.h"
#include "devtools/dev_entries.h"
#include "engine/storage/assets.h"
#include "engine/storage/files.h"
#include "framework/theme/theme.h"
#include "framework/widgets/side_panel.h"
#include "screens/timeline/play_history_ui_component.h"
#include "screens/timeline/route_panels.h"
#include "screens/timeline/timeline_cells.h"
#include "screens/timeline/timeline_layout.h"
#include "screens/timeline/timeline_view.h"

namespace {

constexpr int kSampleChapter = 1;

// The room between the bar and the banner.
SceneObject& WholeSheet(DevStage& stage) {
  stage.area->SetPlace(Place::Fill());
  return *stage.area;
}

void ShowGraph(LinkLook look, DevStage& stage) {
  // `value()` throws when the asset cannot be read, so the graph file must be present.
  BuildGraphScreen(WholeSheet(stage), ReadFile(AssetPath("StoryGraph", ".txt")).value(), look);
}

void ShowTimeline(DevStage& stage) {
  constexpr float kEndMargin = 140;
  SceneObject& content = *ScrollView::AddTo(WholeSheet(stage)).Content();
  // Created before the cells but sized after them, because its length depends on the lowest one.
  Image& thread = content.AddChild("Thread").Add<Image>(theme::kRule);
  float depth = 0;
  for (const auto& info : qirn::data::TimelineData::Instance().data) {
    BuildTimelineCell(content, info);
    // Cells further down have a more negative y. With cells at -200 and -900 the depth is 900,
    // which makes the thread 900 long and the content 1040 high.
    depth = std::max(depth, -info.position.y);
  }
  thread.Object().SetPlace(Place::At(Anchor::Top, {}, {8, depth}));
  content.SetHeight(depth + kEndMargin);
}

void ShowRoutes(DevStage& stage) {
  Explain(stage, "route", "A row of the list opens its route's description.");
  const auto list = BuildRouteList(stage.Object());
  const auto info = BuildRouteInfo(stage.Object());
  list->Initialize();
  info->Initialize();
  stage.CloseOnBackKey(info);
  stage.CloseOnBackKey(list);
  stage.AddActionAndRun("Open", [list, info] {
    list->Show(Define::LAST_CHAPTER);
    // The prologue index is one below the chapter number: chapter 5 reads prologue 4.
    list->m_Title_txt->SetText(Lang(DataBaseManager::Prologue(list->m_Chapter - 1)->titleCode));
    for (int id = 0; id < Define::END_CNT; ++id) {
      const RowRef<End> ending = DataBaseManager::GetEnd(id);
      const auto row = list->m_routeItemPrefab.Instantiate<qirn::ui::TimeLineRouteItem>(
          *list->Object().GetInChildren<ScrollView>()->Content());
      row->m_text->SetText(Lang(ending->titleCode));
      // The ending is captured by value, since the click comes after this loop has finished.
      row->m_btn->onClick.Add(info, [info, ending] {
        info->m_text->SetText(Lang(ending->subtitleCode));
        side_panel::Open(info->Object());
      });
      list->m_routePrefabList.emplace_back(row->Object());
    }
  });
}

// Every chat row of the loaded chapter, whichever branch it is on.
ChatHistory WholeChat() {
  ChatHistory history;
  int speaker = 0;
  for (const ChatData& row : Table::ChatData()) {
    // Skipped rows leave `speaker` untouched, so a choice between two lines of one speaker does
    // not bring in a new name entry.
    if (IsVnNode(row.type) || IsChoiceNode(row.type) || row.type == NodeType::Blank) continue;
    // `exchange` stores this row's name code and returns the previous one. Codes 7, 7, 9 on rows
    // 1, 2, 3 give entries 1, 2, a name entry with id 3, then 3. A previous code of 0, as at the
    // start, adds no name entry.
    if (std::exchange(speaker, row.nameCode) != row.nameCode && speaker != 0)
      history.push_back({.id = row.num, .isName = true});
    history.push_back({.id = row.num});
  }
  return history;
}

void ShowPlayHistory(DevStage& stage) {
  Explain(stage, "log", "The chat rows of the first chapter.");
  const auto history = BuildPlayHistory(stage.Object());
  history->Initialize();
  stage.CloseOnBackKey(history);
  stage.AddActionAndRun("Open", [history] {
    // WholeChat walks the entire chat table, so rows of an earlier chapter are cleared before the
    // load.
    TableLoad::ClearChatDataTables();
    DataBaseManager::Ins()->ChapterDataLoad(kSampleChapter, Tie(history, [history] {
                                              // The rows must be in place before Show, which is
                                              // given only an index and the chapter.
                                              history->data = WholeChat();
                                              history->Show(0, kSampleChapter);
                                            }));
  });
}

}  // namespace

DevSection TimelineEntries() {
  return {"Graph and timeline",
          {{"Graph view", std::bind_front(ShowGraph, LinkLook::Plain)},
           {"Skinned graph", std::bind_front(ShowGraph, LinkLook::Skinned)},
           {.title = "Route timeline", .show = ShowTimeline, .needsLobby = true},
           {"Route list", ShowRoutes},
           {.title = "Play history", .show = ShowPlayHistory, .needsLobby = true}}};
}
