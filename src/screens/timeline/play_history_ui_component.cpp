/*
 * Loads a chapter's tables and slides in a panel that lists chat rows from them. Show starts the
 * load, whose callback either offers to mend a damaged chapter or calls SlideIn; from there the
 * scroller asks this object for sizes and cells. Initialize has to run before that, as it makes
 * this object the scroller's source, and the caller fills `data` after it, because it empties the
 * list.
 */
#include "screens/timeline/play_history_ui_component.h"

#include <memory>

#include "core/app_main.h"
#include "core/define.h"
#include "core/string_table.h"
#include "core/text_ids.h"
#include "data/tables/data_base_manager.h"
#include "data/tables/table_load.h"
#include "engine/motion/tween.h"
#include "framework/popups/popup_message_utility.h"
#include "story/chat/chat_cell_view.h"

namespace qirn::ui {
namespace {

using UIExtension::PopupMessageUtility;

constexpr float kSlideSeconds = 0.3f;
constexpr int kTitleIdStep = 10;
constexpr float kMeasuringHeight = 99999;

}  // namespace

void PlayHistoryUIComponent::Initialize() {
  data.clear();
  scroller->source = this;
  SetActive(false);
}

void PlayHistoryUIComponent::Show(int routeId, int chapterId) {
  // Checked before anything changes, so an unknown chapter leaves the title and the loaded tables
  // as they were.
  if (!DataBaseManager::HasChapter(chapterId))
    return LogError("There is no chapter {} to show the history of", chapterId);
  // Title texts lie ten ids apart: chapter 12 reads the text at 120 plus the base.
  titleText->SetText(Lang(chapterId * kTitleIdStep + texts::kPlayHistoryTitleBase));
  // The back key may close the popup before the chapter has loaded, and the pool then hands it to another window.
  const auto popup = PopupMessageUtility::Ins()->CreateMessage(PopupMessageUtility::MessageType::NoButton);
  // Shared by the popup's callback and the load's callback, which can run after Show has returned.
  const auto isOurs = std::make_shared<bool>(true);
  popup->SetupElement(Lang(Define::TXT_DATA_LODING), [isOurs] { *isOurs = false; });
  TableLoad::ClearChatDataTables();
  // Show leaves `data` alone, so a second attempt lists the same rows without a refill.
  const Action showAgain = Tie(this, [this, routeId, chapterId] { Show(routeId, chapterId); });
  DataBaseManager::Ins()->ChapterDataLoad(
      chapterId, [popup, isOurs, chapterId, showAgain, slideIn = Action(Tie(this, &PlayHistoryUIComponent::SlideIn))] {
        if (*isOurs && popup) popup->Dispose();
        // A damaged chapter would show an empty or a wrong history.
        if (DataBaseManager::Ins()->IsChapterDamaged(chapterId)) return AppMain::Ins()->OfferToMendTables(showAgain);
        slideIn();
      });
}

void PlayHistoryUIComponent::SlideIn() {
  SceneObject& panel = Object();
  SetActive(true);
  // A cell learns its height only when it is shown, so for a moment the list is tall enough to show them all.
  panel.SetSizeDelta({0, kMeasuringHeight});
  scroller->Reload();
  panel.SetSizeDelta({});
  // Lays the list out again at the panel's normal size, now that the cells have been shown once.
  scroller->Reload();

  // A slide still running from Close would pull the panel out again and then hide it.
  tween::Kill(panel);
  // The panel starts one full width to the right of its resting place.
  panel.SetAnchoredPosition({panel.Size().x, 0});
  tween::MoveAnchored(panel, {}, kSlideSeconds);
}

void PlayHistoryUIComponent::Close() {
  tween::Kill(Object());
  // The panel stays active until the slide ends, so OnEscClick still answers true during it.
  tween::MoveAnchored(Object(), {Object().Size().x, 0}, kSlideSeconds).OnComplete(this, [this] { SetActive(false); });
}

bool PlayHistoryUIComponent::OnEscClick() {
  if (!IsActive()) return false;
  Close();
  return true;
}

int PlayHistoryUIComponent::PrefabIdOf(const SavedChatData& entry) const {
  const RowRef<ChatData> row = GetChatData(entry.id);
  if (!row) return blankCellPrefabId;
  // A name entry shows a thumbnail whatever the type of its row, so this comes before the switch.
  if (entry.isName) return thumbnailCellPrefabId + row->position;
  switch (row->type) {
    case NodeType::NormalDialog:
    case NodeType::NormalDialog_Focused:
      // The position picks the form: 0 is the centre, 1 the left and 2 the right one, stored one
      // after another in `prefabs`.
      return normalDialogCellPrefabId + row->position;
    case NodeType::Monolog:
      return monologDialogCellPrefabId + row->position;
    case NodeType::Animation:
      return animationCellPrefabId + row->position;
    case NodeType::SystemMessage:
      return systemMessage1CellPrefabId;
    case NodeType::Image:
    case NodeType::Image_ForcePopup:
      return imageCellPrefabId + row->position;
    case NodeType::Artifact:
      return artifactCellPrefabId + row->position;
    case NodeType::SystemMessage2:
      return systemMessage2CellPrefabId;
    default:
      return blankCellPrefabId;
  }
}

Ref<RecyclingCell> PlayHistoryUIComponent::GetCellView(RecyclingList& list, int dataIndex, int /*cellIndex*/) {
  SavedChatData& entry = data.at(dataIndex);
  const auto cell =
      list.TakeCell(prefabs.at(PrefabIdOf(entry))).As<UIExtension::ChatUIComponentExtension::ChatCellView>();
  AppMain::Ins()->FontManager().ChangeFont(cell->Object());
  cell->SetData(entry.id, entry.height);
  return cell;
}

}  // namespace qirn::ui
