// What the script's `Show` command saves, resets and opens.
#include "core/define.h"
#include "core/string_table.h"
#include "core/text_parsing.h"
#include "data/save/data_manager.h"
#include "data/tables/data_base_manager.h"
#include "framework/animation_utility.h"
#include "framework/game_ui_component.h"
#include "framework/notification_utility.h"
#include "framework/sound_manager.h"
#include "framework/transitions/transition_component.h"
#include "online/cloud/firebase_manager.h"
#include "screens/settings/ending_credit_ui_component.h"
#include "story/chat/script_commands.h"
#include "story/vn/dream2_ui_component.h"
#include "story/vn/end_ui_component.h"

namespace qirn::ui {
namespace {

void MarkChapterEnd(DataManager& save) {
  // Only the main story sets the flag, while the event below is logged for side stories as well.
  if (!save.isSideStory) save.isChapterEndLobby = true;
  FirebaseManager::Ins()->LogEvent(fmt::format("chapter_end_{}", save.Chapter()));
}

// Silences the story and moves it to where it goes on after that ending.
void GoToRestartPoint(DataManager& save, int endId) {
  media::SoundManager::Music_Stop(Define::SOUND_STOP_FADE_TIME);
  save.SetBackgroundMusicHistory("");
  util::AnimationUtility::UnloadClips();
  if (!save.isSideStory) save.SaveChatDataWithEmptyData();  // the saved history is the main story's
  // If the ending does not exist, the saved id stays where it was, although the music has stopped
  // and a main story's history is already emptied.
  if (const RowRef<End> end = DataBaseManager::GetEnd(endId)) {
    save.SetId(end->resetID);
    // From there on the rows give their effects again.
    if (!save.isSideStory) save.StartStoryRun();
  } else {
    LogError("Row {} shows ending {}, which does not exist", save.Id(), endId);
  }
}

void ShowEnding(DataManager& save, GameUIComponent& hub, int id) {
  // Comes before GoToRestartPoint, so that the event is logged before the saved row moves away
  // from the chapter that has ended.
  MarkChapterEnd(save);
  save.ResetVnSkipData();
  save.SetClearCount(save.ClearCount() + 1);
  GoToRestartPoint(save, id);
  save.ResetStat(true);
  save.ResetIncreaseStat(true);
  save.ResetEventLog(true);
  // Copied after the resets, so the automatic save holds the restart row and the cleared values,
  // not the state at the ending.
  save.SaveGameDataToAutoSavedGameData();
  if (DataBaseManager::GetEnd(id)) save.SetEndData(id, true, true);
  hub.endUIComponent->SetActive(false);
  // Once the credits have been displayed, the ending opens directly. Until then the credits open
  // first and are given the ending's id.
  if (save.DidEndCreditDisplayed()) {
    hub.endUIComponent->Show(id, Parameter::End, {});
  } else {
    hub.endCreditUIComponent->Show(id);
  }
  FirebaseManager::Ins()->SaveId();
}

// Restarts like an ending but leaves the clear count, the stats and the event log alone, and opens
// no credits. It empties the list at once, so the layout must be redone after the clear.
void ShowDream(DataManager& save, GameUIComponent& hub, ChatUIComponent& player, int id) {
  MarkChapterEnd(save);
  GoToRestartPoint(save, id);
  save.SaveGameDataToAutoSavedGameData();
  hub.endUIComponent->SetActive(false);
  hub.endUIComponent->Show(id, Parameter::Dream, {});
  player.m_SaveChatDataList().clear();
  player.ResizeScrollRect(true);
}

void ShowInterlude(DataManager& save, GameUIComponent& hub, ChatUIComponent& player, int id) {
  MarkChapterEnd(save);
  save.SetBackgroundMusicHistory("");
  hub.dream2UIComponent->Show(id, Parameter::Dream2, {});
  // Pauses the story behind the interlude, so a leave requested meanwhile is held back until the
  // player resumes. The saved row is not moved here.
  player.OnComponentDisappears();
}

void EndChapter(DataManager& save, GameUIComponent& hub, ChatUIComponent& player) {
  MarkChapterEnd(save);
  save.ResetVnSkipData();
  util::TransitionComponent::Ins()->FadeIn(util::TransitionComponent::kKeepPreset, 0);
  save.SetBackgroundMusicHistory("");
  // Read once before SetId below, so that both branches work from the chapter that is ending.
  const int chapter = save.Chapter();
  if (save.isSideStory) {
    // Side stories are recorded from zero: chapter 3 is saved as 2.
    save.SetEndSideStory(chapter - 1, true, true);
  } else if (DataBaseManager::HasChapter(chapter + 1)) {
    // The first row of the next chapter. From chapter 2 this is 3 * DIGIT_VAR() +
    // CHAPTER_FIRST_NUM. After the last chapter the saved id stays as it is.
    save.SetId((chapter + 1) * Define::DIGIT_VAR() + Define::CHAPTER_FIRST_NUM);
  }
  hub.OnLobbyBtnClick();
  player.OnComponentDisappears();
  FirebaseManager::Ins()->SaveId();
}

}  // namespace

void Command_Show::Apply(ChatUIComponent& context, Parameter parameter, const std::string& value) const {
  DataManager& save = *DataManager::Ins();
  GameUIComponent& hub = *GameUIComponent::Ins();
  // The value is an ending's id for most parameters and a text id for PushAlram. Text that is not
  // a number gives 0.
  const int id = ParseInt(value).value_or(0);
  // Set before the ending runs, because the ending makes its restart row current. StartLeave then
  // refuses every request until ProcessChatdataProc shows a row and clears the flag.
  if (parameter == Parameter::End || parameter == Parameter::Dream) context.hasEnded = true;
  switch (parameter) {
    case Parameter::End:
      ShowEnding(save, hub, id);
      break;
    case Parameter::Dream:
      ShowDream(save, hub, context, id);
      break;
    case Parameter::Death:
      // Moves the story and saves it, but opens no screen and logs no chapter end.
      GoToRestartPoint(save, id);
      save.SaveGameDataToAutoSavedGameData();
      break;
    case Parameter::Dream2:
      ShowInterlude(save, hub, context, id);
      break;
    case Parameter::PushAlram:
      util::NotificationUtility::Ins()->Append(Lang(id));
      break;
    case Parameter::Lobby:
      EndChapter(save, hub, context);
      break;
    default:
      break;
  }
}

}  // namespace qirn::ui
