/*
 * Brings up the first game screen and moves the story from one chapter to another. Every path ends
 * in DoChapterLoad, which drops the old rows, reads the chapter of the row held by DataManager and
 * checks it for damage. A damaged chapter goes through OfferToMendTables and MendTablesCor and
 * then back into the same load. A sound one runs the callback, by default DoOnCallBackChapterLoad,
 * which shows the chat and restores the saved stage. The current row must therefore be set before
 * a load starts.
 */
#include <algorithm>

#include "core/app_main.h"
#include "data/save/data_manager.h"
#include "data/tables/data_base_manager.h"
#include "engine/audio/audio_source.h"
#include "framework/game_ui_component.h"
#include "framework/title/loading_ui_component.h"
#include "online/assets/addressable_manager.h"
#include "online/cloud/firebase_manager.h"
#include "online/online_screens.h"
#include "screens/lobby/title_bar_ui.h"
#include "story/chat/chat_ui_component.h"
#include "story/vn/vn_image_ui_component.h"
#include "story/vn/vn_ui_component.h"

using qirn::ui::GameUIComponent;

namespace {

constexpr float kLobbyReturnSeconds = 1;

void ShowTitleBar() {
  if (const auto titleBar = GameUIComponent::Ins()->titleBarUI) titleBar->SetActive(true);
}

// The stage comes first: rebuilding the backlog resets the saved zoom.
void RestoreStageAndBacklog(VNUIComponent& vn) {
  const DataManager& save = *DataManager::Ins();
  vn.LoadVnSaveData(Tie(vn, [&vn] {
    if (vn.vNImageUIComponent->IsActive()) vn.vNImageUIComponent->SetBeforeData();
  }));
  vn.SetVnLogData(save.Chapter() * Define::DIGIT_VAR() + Define::CHAPTER_FIRST_NUM, save.userData.id, {});
}

}  // namespace

void AppMain::NextChapterStart() { spriteAtlas.Load(Tie(this, &AppMain::DoOnCompleteLoadAtlas)); }

void AppMain::DoOnCompleteLoadAtlas() {
  titleBgm->SetActive(false);
  const Ref<AddressableManager> assets = AddressableManager::Ins();
  // A save still on the very first row counts as a new game and goes straight to the chat.
  if (DataManager::Ins()->Id() != Define::DefaultChatDataID) {
    assets->CreateLobbyUI(ShowTitleBar);
    return DoChapterLoad();
  }
  const Action startStory = Tie(this, [this] {
    DoChapterLoad();
    ShowTitleBar();
  });
  // The steps are chained: the background is requested first, then the chat screen is created, and
  // only then does the chapter load, whose end looks that screen up.
  assets->LoadSprite(bgPath + DataManager::Ins()->BackGroundImg(),
                     Tie(assets, &AddressableManager::CreateChatUI, startStory));
}

void AppMain::SetCompleteAndReStart() { DataManager::Ins()->LoadGameDataFromAutoSavedGameData(); }

void AppMain::ResetChatDataProc(int id, bool isRemoveSaveData) {
  // Integer division drops the row number and leaves the chapter. This test precedes SetId, so a
  // missing chapter leaves the saved row untouched.
  if (!DataBaseManager::HasChapter(id / Define::DIGIT_VAR())) {
    const Ref<GameUIComponent> hub = GameUIComponent::Ins();
    hub->interactable = true;
    tween::DelayedCall(hub, kLobbyReturnSeconds, [hub] { hub->OnLobbyBtnClick(); }).SetRealTime();
    return;
  }
  DataManager::Ins()->SetId(id);
  if (isRemoveSaveData) DataManager::Ins()->SaveChatDataWithEmptyData();
  DoChapterLoad();
}

void AppMain::DoChapterLoad(Action endcallback) {
  // The default is filled in before the callback is captured, so a reload after a repair ends in
  // the same callback as the first attempt.
  if (!endcallback) endcallback = Tie(this, &AppMain::DoOnCallBackChapterLoad);
  TableLoad::ClearChatDataTables();
  const int chapter = DataManager::Ins()->Chapter();
  // The story would stop without a word at the first row that a damaged file lost.
  const auto whenRead = [this, chapter, endcallback] {
    if (!DataBaseManager::Ins()->IsChapterDamaged(chapter)) return Call(endcallback);
    // The reload runs this whole check again, so a file that is still damaged after the download
    // brings the offer back.
    OfferToMendTables(Tie(this, &AppMain::DoChapterLoad, endcallback));
  };
  DataBaseManager::Ins()->ChapterDataLoad(chapter, Tie(this, whenRead));
}

// The download's end has the common tables loaded again, since `isDBLoaded` is not set yet.
void AppMain::DoOnCallBackCommonDBLoad() {
  if (DataBaseManager::Ins()->IsCommonDBDamaged()) return OfferToMendTables({});
  isDBLoaded = true;
}

void AppMain::OfferToMendTables(Action reload) {
  online_screens::OfferDamagedDataDownload(Tie(this, [this, reload] { StartRoutine(MendTablesCor(reload)); }));
}

Routine AppMain::MendTablesCor(Action reload) {
  const Ref<FirebaseManager> cloud = FirebaseManager::Ins();
  // Read once before the wait, so the overlay is switched off exactly when it was switched on,
  // even if the title closes during the download.
  const bool isOnTitle = qirn::ui::LoadingUIComponent::Ins()->IsActiveInScene();
  if (!isOnTitle) online_screens::SetLoadingOverlay(true);  // the title shows the download's progress
  co_await cloud->DownloadTablesAgainCor();
  if (!isOnTitle) online_screens::SetLoadingOverlay(false);
  Call(reload);
}

void AppMain::DoOnCallBackChapterLoad() {
  // A row that cannot be shown must not leave the screen covered.
  Guarded("starting the chapter", [this] { sceneManager.InitChatUI(); });
  sceneManager.EndMoveTitleSceneToGameScene();
  // Must come before LoadChapterResources, which takes its rows from this list.
  SetChapterNumList();

  const auto chat = GameUIComponent::Ins()->chatUIComponent;
  if (!chat) return;
  if (!DataManager::Ins()->isSideStory && chat->vnUIComponent) RestoreStageAndBacklog(*chat->vnUIComponent);
  // Only a chapter entered at its first row is preloaded here, without the saved stage.
  // DefaultChatDataID, one span plus the first row number, is such a row.
  if (DataManager::Ins()->Id() % table_files::kChapterSpan == Define::CHAPTER_FIRST_NUM) LoadChapterResources(true);
}

void AppMain::SetChapterNumList() {
  chapterNumList.clear();
  for (const ChatData& row : Table::ChatData()) chapterNumList.push_back(row.num);
}

// The first row also gives 0, so the result alone does not tell whether the row was found.
int AppMain::GetCurrentNumIndex(int chatid) const {
  const auto found = std::ranges::find(chapterNumList, chatid);
  return found == chapterNumList.end() ? 0 : static_cast<int>(found - chapterNumList.begin());
}
