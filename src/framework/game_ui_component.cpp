// The hub's life cycle: set-up, chapter start, ticks, and leaving.
#include "framework/game_ui_component.h"

#include "core/time_manager.h"
#include "data/save/data_manager.h"
#include "data/tables/data_base_manager.h"
#include "engine/graphics/sprite_lookup.h"
#include "framework/banner_space.h"
#include "framework/hub_screens.h"
#include "framework/scene_instance.h"
#include "framework/sound_manager.h"
#include "framework/transitions/fade_in_out_manager.h"
#include "framework/transitions/transition_component.h"
#include "online/assets/addressable_manager.h"

namespace qirn::ui {
namespace {

constexpr float kLobbyFadeSeconds = 1;
constexpr const char* kNoAdsPicture = "shop_no_ads";
constexpr const char* kPackagePicture = "menu_package";

// Due if there is no earlier attendance, if the day number differs, or if more than a day has
// passed. The last test covers equal day numbers in different months, such as the 5th and the next
// 5th.
bool IsAttendanceDue(DateTime last, DateTime now) {
  return last.IsMin() || last.Day() != now.Day() || now - last > DateTime::kDay;
}

}  // namespace

Ref<GameUIComponent> GameUIComponent::Ins() { return SceneInstance<GameUIComponent>(); }

void GameUIComponent::InitTabUI() {
  // The windows are set up once; later calls return here.
  if (isInitTabUi) return;
  noAdsSprite = FindSprite(kNoAdsPicture);
  packageSprite = FindSprite(kPackagePicture);
  if (titleBarUI) titleBarUI->Initialize();
  for (const auto& screen :
       Screens{lobbyUIComponent, chatUIComponent, galleryListUIComponent, galleryUIComponent, galleryInfoUI,
               profileInfoUIComponent, myinfoUIComponent, likeUIComponent, attendancePanel, settingUIComponent,
               storeUIComponent, endUIComponent, dream2UIComponent, accountLinkUIComponent, sideStoryUIComponent}) {
    if (screen) Guarded("the set-up of a window", [&] { screen->Initialize(); });
  }
  isInitTabUi = true;
}

void GameUIComponent::SetCurrentUIType(UIType type) {
  uiType = type;
  if (titleBarUI) titleBarUI->UpdateUI();
}

void GameUIComponent::InitChatUI() {
  // Comes first because `OnDisable` stopped the routines and emptied the tick events, and
  // `Initialize` starts them again.
  SetActive(true);
  autoSaveEnabled = true;
  Initialize();
  DoShowBannerSpace();
  if (chatUIComponent) DoInitChatUI();
}

void GameUIComponent::Initialize() {
  interactable = true;
  Init();
  CalcGalleryCnt();
  m_focused = true;
  // Clearing first keeps a second chapter start from registering `ReturnToLobby` twice. It also
  // drops all other listeners, so those have to be added after this.
  OnLobbyBtnClickEvent.Clear();
  OnLobbyBtnClickEvent.Add(this, &GameUIComponent::ReturnToLobby);
}

void GameUIComponent::DoInitChatUI() {
  // The history has to be in place before `DoInitUI` lets an active chat screen process it.
  DoInitChatData();
  DoInitUI();
  DoInitBgImage();
  DoShowBannerSpace();
}

void GameUIComponent::DoInitChatData() {
  const DataManager& save = *DataManager::Ins();
  // A side story leaves the main story's history and log untouched.
  if (!save.isSideStory) {
    chatUIComponent->m_MainStorySaveChatDataList = save.LoadChatData();
    chatUIComponent->m_VnLogDataList = DataManager::CalcVnLogData(chatUIComponent->m_MainStorySaveChatDataList);
  }
  chatUIComponent->ResizeScrollRect(true);
}

void GameUIComponent::DoInitUI() {
  if (chatUIComponent->IsActive()) chatUIComponent->ProcessChatdataProc(false);
}

void GameUIComponent::DoInitBgImage() {
  DataManager& save = *DataManager::Ins();
  const std::string background = DataBaseManager::GetBgImage(save.Id());
  save.SetBackGroundImg(background);
  chatUIComponent->SetBackGroundImg(background);
}

void GameUIComponent::DoInitBgm() { media::SoundManager::Music_Play(Define::LOBBY_BGM); }

void GameUIComponent::DoShowBannerSpace() { StartRoutine(DoBeginShowBannerSpace()); }

Routine GameUIComponent::DoBeginShowBannerSpace() {
  // The padding is applied a frame later, once the set-up that asked for it has run through.
  co_await NextFrame();
  Util::ShowBannerSpace();
}

// A picture that belongs to no album list is not counted.
void GameUIComponent::CalcGalleryCnt() {
  auto& counts = DataManager::Ins()->galleryCntByID;
  // Counting starts from zero again, since `Initialize` can run more than once.
  counts = {};
  for (const Gallery& picture : Table::Gallery()) {
    // The range check comes first because `at` throws for an index without a counter.
    if (picture.galleryIndex >= 0 && picture.galleryIndex < std::ssize(counts)) ++counts.at(picture.galleryIndex);
  }
}

void GameUIComponent::Init() {
  MinuteEvent.Clear();
  SecondEvent.Clear();
  // Registered ahead of `CheckAttendance`, which reads the flag that this one sets.
  SecondEvent.Add(this, &GameUIComponent::CheckServerTime);
  SecondEvent.Add(this, &GameUIComponent::CheckAttendance);
  StartTicks();
}

void GameUIComponent::StartTicks() {
  // Without stopping the earlier pair, a second start would leave two tickers raising each event.
  timeCor.Stop();
  minuteTimeCor.Stop();
  timeCor = StartRoutine(TimerCor());
  minuteTimeCor = StartRoutine(MinuteTimerCor());
}

// Also stops routines other than the tickers, such as a pending banner update. `Init` has to run
// again before the checks resume.
void GameUIComponent::ClearEvent() {
  StopAllRoutines();
  SecondEvent.Clear();
  MinuteEvent.Clear();
}

Routine GameUIComponent::TimerCor() {
  for (;;) {
    co_await Seconds(1);
    SecondEvent.Raise();
  }
}

Routine GameUIComponent::MinuteTimerCor() {
  for (;;) {
    // Raised before the wait, so the first event comes when the routine starts; `TimerCor` waits a
    // second before its first.
    MinuteEvent.Raise();
    co_await Seconds(DateTime::kMinute);
  }
}

void GameUIComponent::CheckServerTime() {
  const DateTime now = TimeManager::Ins()->ServerTime();
  // Without a valid server time the flag keeps its last value.
  if (now.IsMin()) return;
  DataManager& save = *DataManager::Ins();
  save.isCanAttendance = IsAttendanceDue(save.lastAttendanceTime, now);
}

void GameUIComponent::CheckAttendance() {
  DataManager& save = *DataManager::Ins();
  // During a chat or the tutorial the flag stays set, so the panel opens at a later tick.
  if (!save.isCanAttendance || uiType == UIType::Chat || save.userData.tutorialId < Define::TUTORIAL_CNT) return;
  // `CheckServerTime` sets the flag again each second until `lastAttendanceTime` changes, which is
  // why the next line must tolerate a panel that is already open.
  save.isCanAttendance = false;
  OpenUnlessOpen(attendancePanel);
}

void GameUIComponent::OnLobbyBtnClick(Action callback) {
  using util::TransitionComponent;
  // Set at the press, before the fade starts, so the chat screen counts as closing during the
  // whole fade.
  if (chatUIComponent) chatUIComponent->isClosing = true;
  TransitionComponent::Ins()->FadeOut(
      TransitionComponent::kBlackFade, kLobbyFadeSeconds, Tie(this, [this, callback = std::move(callback)] {
        // Runs behind the black screen and before `ReturnToLobby` resets the save state, so the
        // callback still finds the story that is being left.
        Guarded("the way back to the lobby", [&] { Call(callback); });
        // This is what reaches `ReturnToLobby`, through the registration made in `Initialize`.
        OnLobbyBtnClickEvent.Raise();
        TransitionComponent::Ins()->FadeIn(TransitionComponent::kBlackFade, kLobbyFadeSeconds);
      }));
}

void GameUIComponent::ReturnToLobby() {
  DataManager& save = *DataManager::Ins();
  // Without a chat screen the stored history is the latest one, and stays.
  if (!save.isSideStory && chatUIComponent) save.SaveChatData(chatUIComponent->m_SaveChatDataList());
  HideAtOnce(
      {episodeTitleUIComponent, dream2UIComponent, imagePopoverUIComponent, endUIComponent, endCreditUIComponent});
  // The story may have been left between the two halves of an overlay.
  FadeInOutManager::Ins()->Initialize();
  // Must stay below the save above, which depends on this flag. The id then goes back to the one
  // in `userData`.
  save.isSideStory = false;
  save.SetId(save.userData.id);
  AddressableManager::Ins()->CreateLobbyUI();
}

void GameUIComponent::DespawnAllUI() {
  // A closed window is left alone: the end of its close would resume the story that is about to start.
  for (const auto& window :
       Screens{sideStoryUIComponent, profileInfoUIComponent, likeUIComponent, myinfoUIComponent, galleryListUIComponent,
               galleryUIComponent, galleryInfoUI, settingUIComponent, mailUIComponent, storeUIComponent,
               accountLinkUIComponent, creditUIComponent, endUIComponent, dream2UIComponent, attendancePanel}) {
    if (IsOpen(window)) window->OnComponentDisappears();
  }
  HideAtOnce({imagePopoverUIComponent});
  // `exchange` empties the member before the object is destroyed, so nothing can reach the dying
  // screen through the hub. The chat screen goes together with its parent object, the lobby by
  // itself.
  if (chatUIComponent) std::exchange(chatUIComponent, nullptr)->parentObject->Destroy();
  if (lobbyUIComponent) std::exchange(lobbyUIComponent, nullptr)->Object().Destroy();
}

void GameUIComponent::ClearUI() {
  HideAtOnce({episodeTitleUIComponent, imagePopoverUIComponent, storeUIComponent, itemInfoUIComponent});
}

void GameUIComponent::OnDisable() {
  // Leaving `Chat` here keeps the attendance check from being held back when the hub is next
  // shown.
  uiType = UIType::Lobby;
  ClearEvent();
}

// Returns false, without saving, while saving is switched off or the hub is hidden. True means
// that a save was attempted, not that it succeeded.
bool GameUIComponent::SaveProgress() {
  const Ref<DataManager> save = DataManager::Ins();
  if (!save->enableSaveGameData || !IsActive()) return false;
  save->TryToSaveUserGameData();
  return true;
}

void GameUIComponent::OnApplicationFocus(bool hasFocus) {
  // Only losing the focus matters. The save comes first, and the chat is paused only if the save
  // was attempted.
  if (!hasFocus && SaveProgress() && chatUIComponent) chatUIComponent->OnPauseBtnClick();
}

void GameUIComponent::OnApplicationQuit() { SaveProgress(); }

}  // namespace qirn::ui
