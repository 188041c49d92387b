/*
 * Fills the timeline's cells and restarts the story from a checkpoint. A cell first stores its
 * CellInfo in Initialize, and SetData then reads texts from it. A checkpoint asks for
 * confirmation, rewrites the save and ends in ReloadCurrentRow, which takes the row from the save
 * and not from the cell.
 */
#include "screens/timeline/timeline_cells.h"

#include <fmt/core.h>

#include "core/app_main.h"
#include "core/define.h"
#include "core/string_table.h"
#include "core/text_ids.h"
#include "data/save/data_manager.h"
#include "engine/ui/image.h"
#include "framework/game_ui_component.h"
#include "framework/popups/popup_message_utility.h"
#include "framework/sound_manager.h"
#include "framework/transitions/transition_component.h"
#include "story/chat/chat_ui_component.h"

namespace qirn::UIExtension::TimelineUIComponentExtension {
namespace {

constexpr float kCoverSeconds = 1;

}  // namespace

void TimelineCell::Initialize(const CellInfo& cellInfo) {
  info = cellInfo;
  Object().SetAnchoredPosition(info.position);
}

void TitleCell::SetData() {
  // An end title with chapterId 3 shows "3" directly followed by its text; the other titles show
  // the text alone.
  const bool isNumbered = info.cellType == data::TimelineData::CellType::EndTitle;
  text->SetText(isNumbered ? fmt::format("{}{}", info.chapterId, Lang(info.titleCode)) : Lang(info.titleCode));
}

void ChapterTitleCell::Initialize(const CellInfo& cellInfo) {
  TitleCell::Initialize(cellInfo);
  if (showHistoryButton->text) showHistoryButton->text->SetText(Lang(Define::PRE_HISTORY));
}

void ChapterTitleCell::SetData() {
  showHistoryButton->SetInteractable(false);
  showHistoryButton->SetActive(false);
  text->SetText(Lang(info.chapterCode) + "\n???");
}

// Unlike a chapter title, the entry stays visible with its default picture and just cannot be
// pressed. The base version is not called, as it would hide the button and replace the caption.
void HistoryCell::SetData() {
  showHistoryButton->SetInteractable(false);
  showHistoryButton->targetGraphic.As<Image>()->SetSprite(defaultSprite);
}

void CheckpointCell::TransitToCheckpoint() {
  // Restart clears this flag, so further taps are ignored while the screen fades.
  if (!ui::GameUIComponent::Ins()->interactable) return;
  const Ref<PopupMessage> popup =
      PopupMessageUtility::Ins()->CreateMessage(PopupMessageUtility::MessageType::TwoButton);
  const Action confirm = Tie(this, [this, popup] {
    popup->Dispose();
    Restart();
  });
  popup->SetupElement(Lang(texts::kCheckpointPrompt), BaseDBLang(Define::BTN_TXT_YES), confirm,
                      BaseDBLang(Define::BTN_TXT_NO), popup->ThenClose());
}

void CheckpointCell::Restart() const {
  ui::GameUIComponent& hub = *ui::GameUIComponent::Ins();
  DataManager& save = *DataManager::Ins();
  hub.interactable = false;
  // The chat may not exist at this point; if it does, its routines must not go on while the save
  // is rewritten.
  if (hub.chatUIComponent) hub.chatUIComponent->StopAllRoutines();
  media::SoundManager::Music_Stop(Define::SOUND_STOP_FADE_TIME);
  save.SetBackgroundMusicHistory("");
  save.SaveChatDataWithEmptyData();
  // The id has to be set before the copy to the auto save and before the reload, since both come
  // after it and the reload reads it back.
  save.SetId(info.chapterId);
  save.StartStoryRun();
  save.ResetEventLog(false);
  save.SaveGameDataToAutoSavedGameData();
  hub.autoSaveEnabled = false;
  ReloadCurrentRow();
}

void ReloadCurrentRow() {
  using util::TransitionComponent;
  TransitionComponent::Ins()->FadeOut(TransitionComponent::kBlackFade, kCoverSeconds,
                                      [] { AppMain::Ins()->ResetChatDataProc(DataManager::Ins()->Id(), true); });
}

}  // namespace qirn::UIExtension::TimelineUIComponentExtension
