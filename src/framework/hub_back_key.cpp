// The back key, its two prompts, and the pausing of the story behind windows.
#include <algorithm>

#include "core/string_table.h"
#include "core/text_ids.h"
#include "data/save/data_manager.h"
#include "data/tables/data_base_manager.h"
#include "engine/engine.h"
#include "framework/hub_screens.h"
#include "framework/popups/popup_message_utility.h"
#include "framework/scene_instance.h"
#include "framework/title/loading_ui_component.h"
#include "online/ads/plugin_manager.h"
#include "screens/mail/attendance_desc_panel.h"
#include "story/vn/vn_log_ui_component.h"
#include "story/vn/vn_select_ui_component.h"
#include "story/vn/vn_ui_component.h"

namespace qirn::ui {
namespace {

using UIExtension::PopupMessageUtility;

// `any_of` stops at the first window whose `OnEscClick` returns true, so the order of the list is
// the order of closing and one press never reaches a second window. Windows that do not exist are
// skipped.
bool CloseFirstOf(Screens windows) {
  return std::ranges::any_of(windows, [](const auto& window) { return window && window->OnEscClick(); });
}

// The panel has no back-key handler of its own here, so it is hidden directly and the press is
// reported as used.
bool CloseTestPanel(const Ref<LobbyUIComponent>& lobby) {
  if (!lobby || !lobby->testChapterPanel || !lobby->testChapterPanel->IsActive()) return false;
  lobby->testChapterPanel->SetActive(false);
  return true;
}

// The attendance window itself stays until its reward is claimed.
bool CloseCalendar(const Ref<AttendancePanel>& attendance) {
  return IsOpen(attendance) && CloseFirstOf({attendance->Object().GetInChildren<AttendanceDescPanel>()});
}

// Only the chat screen and its scene player may be none; a scene player is expected to have its
// backlog.
bool CloseBacklog(const Ref<ChatUIComponent>& chat) {
  return chat && chat->vnUIComponent && chat->vnUIComponent->vNlogUIComponent->OnEscClick();
}

}  // namespace

// The press goes to the ad plugin, then to whatever is open in front. Only when neither takes it
// does the story screen or the lobby answer.
void GameUIComponent::OnEscClick() {
  if (PluginManager::Ins()->OnEscClick() || CloseFrontWindow()) return;
  if (uiType == UIType::Chat) {
    // A story screen that is already closing swallows the press, so no lobby prompt appears over
    // the change.
    if (chatUIComponent && chatUIComponent->isClosing) return;
    // During auto-advance the press goes to the auto button instead of the prompt.
    if (IsVnAutoAdvancing()) return chatUIComponent->vnUIComponent->OnVnAutoBtnClick();
    return OnLobbyPopupBtnClick();
  }
  // In the lobby the quit prompt needs a finished tutorial, unless the loading screen is open.
  // With a `tutorialId` below `TUTORIAL_CNT` and no loading screen, the press does nothing.
  const bool isTutorialOver = DataManager::Ins()->userData.tutorialId >= Define::TUTORIAL_CNT;
  if (IsOpen(SceneInstance<LoadingUIComponent>()) || isTutorialOver) DoShowGameExitWindow(false);
}

// The `||` chain stops at the first step that closes something, so its order decides what counts
// as front. Popups come first, the item dialog goes before the shop, and a picture's description
// before the picture window. The backlog comes last because the title bar can open windows over
// it. A new window must be placed by what it can cover.
bool GameUIComponent::CloseFrontWindow() {
  return PopupMessageUtility::Ins()->Close() ||
         CloseFirstOf({mailUIComponent, storeProductPopupNoticeUI, accountLinkUIComponent, creditUIComponent,
                       settingUIComponent, itemInfoUIComponent, storeUIComponent}) ||
         CloseCalendar(attendancePanel) || CloseTestPanel(lobbyUIComponent) ||
         CloseFirstOf({myinfoUIComponent, sideStoryUIComponent, profileInfoUIComponent}) ||
         (galleryInfoUI && galleryInfoUI->OnDescEscClick()) ||
         CloseFirstOf({galleryInfoUI, likeUIComponent, galleryUIComponent, galleryListUIComponent}) ||
         (extraBackKeyStep && extraBackKeyStep()) || CloseBacklog(chatUIComponent);
}

// While a choice is on screen this is false even with the auto setting on, so the back key then
// leads to the lobby prompt.
bool GameUIComponent::IsVnAutoAdvancing() const {
  if (!chatUIComponent || !IsOpen(chatUIComponent->vnUIComponent)) return false;
  return !IsOpen(chatUIComponent->vnUIComponent->vNSelectUIComponent) && DataManager::Ins()->IsVnAuto();
}

// The story is paused before the prompt appears. One callback leaves for the lobby, the other
// gives the focus back.
void GameUIComponent::OnLobbyPopupBtnClick() {
  OnFocusChanged(false);
  PopupMessageUtility::Ins()->CreateYesNoPopup(Lang(texts::kReturnToLobbyPrompt),
                                               Tie(this, [this] { OnLobbyBtnClick(); }),
                                               Tie(this, &GameUIComponent::OnFocusChanged, true));
}

void GameUIComponent::DoShowGameExitWindow(bool isChat) {
  Action onClose;
  // Auto-advance is switched off before the pause. When the prompt closes, `OnFocusChanged(true)`
  // therefore finds it off, and a scene waits for a tap instead of running on.
  if (isChat) {
    DataManager::Ins()->SetIsVnAuto(false);
    OnFocusChanged(false);
    onClose = Tie(this, &GameUIComponent::OnFocusChanged, true);
  }
  // The popup has to exist before its texts and buttons are set, because `ThenClose` is asked of
  // the popup itself.
  const auto popup = PopupMessageUtility::Ins()->CreateMessage(PopupMessageUtility::MessageType::TwoButton);
  popup->SetupElement(BaseDBLang(base_texts::kQuitPrompt), BaseDBLang(Define::BTN_TXT_YES),
                      popup->ThenClose([] { Engine::Current().Quit(); }), BaseDBLang(Define::BTN_TXT_NO),
                      popup->ThenClose(), std::move(onClose));
}

void GameUIComponent::OnFocusChanged(bool focused) {
  if (uiType != UIType::Chat || !chatUIComponent) return;
  ChatUIComponent& chat = *chatUIComponent;
  // The title bar opens windows over the backlog, which goes on holding the story when they close.
  if (focused && chat.vnUIComponent->vNlogActiveObj->IsActiveInScene()) return;
  // Set only after the backlog check, so a resume that the backlog refuses leaves the flag false.
  m_focused = focused;
  if (!focused) return chat.OnComponentDisappears();
  // A chat resumes through its own appear step. What follows applies only to the other kind of
  // story, the scene.
  if (chat.chatType == ChatType::Chat) return chat.OnComponentAppears();

  // Without auto-advance a scene waits for a tap, and a choice always waits for the pick.
  const auto& row = chat.vnUIComponent->chatData;
  if (!DataManager::Ins()->IsVnAuto() || !row || DataBaseManager::IsSelectNode(*row)) return;
  chat.m_isRunningOn = true;
  chat.ContinueToNextIdProc();
}

// The popup that has just closed must no longer count as showing when this is called, or the story
// stays paused. With the shop still open behind it nothing resumes yet; the shop does that when it
// closes.
void GameUIComponent::OnPopupClosed() {
  if (!IsStoryHeld()) OnFocusChanged(true);
}

bool GameUIComponent::IsStoryHeld() const {
  return IsOpen(storeUIComponent) || IsOpen(settingUIComponent) || IsOpen(likeUIComponent) ||
         IsOpen(myinfoUIComponent) || PopupMessageUtility::Ins()->IsAnyShowing();
}

// The button is set anew each frame from the current state, so code that starts or stops the story
// need not update it. A scene follows the auto setting, a chat its `m_isRunningOn` flag.
void GameUIComponent::OnLateUpdate() {
  if (!chatUIComponent) return;
  const bool isPlaying =
      chatUIComponent->chatType == ChatType::VN ? DataManager::Ins()->IsVnAuto() : chatUIComponent->m_isRunningOn;
  chatUIComponent->SetPlayPauseBtn(!isPlaying);
}

}  // namespace qirn::ui
