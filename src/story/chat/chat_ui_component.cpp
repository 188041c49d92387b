/*
 * Prepares the story player for a fresh start and holds the parts its other code shares. Set-up
 * empties the history and the log, resets the list, the background and the pause state, connects
 * the visual-novel parts to the row event, and then restores the saved background and music. The
 * history in use depends on whether a side story is playing. The parent screen registers its
 * player with the hub before initializing it.
 */
#include "story/chat/chat_ui_component.h"

#include "data/save/data_manager.h"
#include "engine/scene/local.h"
#include "engine/ui/image.h"
#include "framework/game_ui_component.h"
#include "framework/sound_manager.h"
#include "online/assets/addressable_manager.h"
#include "online/cloud/firebase_manager.h"
#include "story/chat/script_commands.h"
#include "story/vn/vn_log_ui_component.h"
#include "story/vn/vn_ui_component.h"

namespace qirn::ui {

ChatUIComponent::ChatUIComponent() : CommandDic(MakeScriptCommands()) {}

Event<const ChatData&>& ChatUIComponent::OnUpdateVNUI() {
  // A type of its own gives this event its own key in Local, apart from any other event with the
  // same argument.
  struct RowEvent : Event<const ChatData&> {};
  return Local<RowEvent>();
}

void ChatUIComponent::Initialize() {
  GameUIComponent::Ins()->SetCurrentUIType(UIType::Chat);
  Object().SetAnchoredPosition({});

  m_SaveChatDataList().clear();
  m_VnLogDataList.clear();
  InitializeList();
  backgroundImage->SetSprite({});
  backgroundImage->SetColor(kClear);
  m_isRunningOn = true;
  _continuousChatDataProcessRequired = false;

  vnUIComponent->Initialize(*this);
  // Cleared before the parts are added, or a second set-up would make each part handle every row
  // twice.
  OnUpdateVNUI().Clear();
  for (const Ref<VNComponent>& part : vNComponents) OnUpdateVNUI().Add(part, &VNComponent::UpdateVNUI);
  InitializePopovers();
  StopTimerCor();

  SetBackGroundImg(DataManager::Ins()->BackGroundImg());
  UpdateActiveTypeUI();
  LogChapterStart();
  media::SoundManager::Music_Play(DataManager::Ins()->SkipBgmStr());
}

void ChatUIComponent::LogChapterStart() {
  DataManager& save = *DataManager::Ins();
  // The saved chapter number keeps the start event to one per chapter, however often the player is
  // set up. Side stories are not logged.
  if (save.isSideStory || save.userData.logEventChapter == save.Chapter()) return;
  FirebaseManager::Ins()->LogEvent(fmt::format("chapter_start_{}", save.Chapter()));
  save.SetLogEventChapter(save.Chapter(), true);
}

void ChatUIComponent::SetBackGroundImg(const std::string& imgFileName) {
  if (imgFileName.empty()) return;
  AddressableManager::Ins()->SetBgSprite(imgFileName, backgroundImage, Tie(this, [this] {
                                           GameUIComponent::Ins()->SetSize(backgroundImage);
                                           backgroundImage->SetActive(true);
                                         }));
  backgroundImage->SetColor(kWhite);
}

// Chosen anew on each call, so a reference kept across a switch between main and side story would
// point to the wrong history.
ChatHistory& ChatUIComponent::m_SaveChatDataList() {
  return DataManager::Ins()->isSideStory ? m_SideStorySaveChatDataList : m_MainStorySaveChatDataList;
}

void ChatParentUIComponent::Initialize() {
  GameUIComponent::Ins()->chatUIComponent = chatUI;
  TabUIComponent::Initialize();
  chatUI->Initialize();
}

}  // namespace qirn::ui
