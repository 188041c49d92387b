// Pausing and resuming, taps on the chat, the display modes, and hiding the visual-novel interface.
#include "core/string_table.h"
#include "data/save/data_manager.h"
#include "engine/motion/tween.h"
#include "engine/os/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "framework/game_ui_component.h"
#include "framework/widgets/button.h"
#include "screens/lobby/title_bar_ui.h"
#include "story/chat/chat_ui_component.h"
#include "story/vn/vn_select_ui_component.h"
#include "story/vn/vn_talk_box_ui_component.h"
#include "story/vn/vn_ui_component.h"

namespace qirn::ui {
namespace {

constexpr float kTitleBarSlide = 100;

// Stops any tween still running on the group first, so that a fade in and a fade out never pull at
// the same alpha.
Tween FadeTo(CanvasGroup& group, float alpha) {
  tween::Kill(group);
  return tween::Fade(group, alpha, ChatUIComponent::hideAnimDuration).SetEase(Ease::InQuad);
}

}  // namespace

// Counts as a press, so the play and pause buttons are refused for the first clickInterval after
// the screen is enabled.
void ChatUIComponent::OnEnable() { vnUIComponent->clickTime = DateTime::Now(); }

void ChatUIComponent::OnComponentAppears() {
  DataManager::Ins()->StoreProductPopupTimingChapter = DataManager::Ins()->Chapter();
  // A chat that the player has scrolled up stays paused on return. The visual-novel mode resumes
  // in any case.
  if (chatType != ChatType::Chat || !IsScrolled()) SetOnRunning();
}

void ChatUIComponent::SetOnRunning() {
  m_isRunningOn = true;
  // The flag is cleared before the call, so a step that was held back runs once, and a request
  // raised during that step is kept for the next resume.
  if (std::exchange(_continuousChatDataProcessRequired, false)) ContinueToNextIdProc();
}

void ChatUIComponent::Play_Pause_Toggle(bool setPlay) {
  if (setPlay == m_isRunningOn) return;
  if (setPlay) {
    ReloadList(true);
    SetOnRunning();
  } else {
    OnComponentDisappears();
  }
}

// A refused press leaves clickTime alone, so repeated tapping does not prolong the wait.
bool ChatUIComponent::AcceptButtonPress() {
  // Negative when the device's clock has been put back.
  const double elapsed = DateTime::Now() - vnUIComponent->clickTime;
  if (elapsed >= 0 && elapsed < clickInterval) return false;
  vnUIComponent->clickTime = DateTime::Now();
  return true;
}

void ChatUIComponent::OnPauseBtnClick() {
  if (!AcceptButtonPress()) return;
  if (chatType == ChatType::VN) DataManager::Ins()->SetIsVnAuto(false);
  Play_Pause_Toggle(false);
}

void ChatUIComponent::OnPlayBtnClick() {
  // The order matters: with the backlog open the press is dropped before AcceptButtonPress can
  // stamp clickTime.
  if (vnUIComponent->vNlogActiveObj->IsActive() || !AcceptButtonPress() || !GameUIComponent::Ins()->m_focused) return;
  DataManager::Ins()->SetIsVnAuto(true);
  const RowRef<ChatData> row = GetChatData(DataManager::Ins()->Id());
  if (chatType == ChatType::VN && row && !IsChoiceNode(row->type)) {
    // Set by hand so that the story moves on at once. The toggle below then finds the state
    // already reached and returns, unless the step itself has paused the player again.
    m_isRunningOn = true;
    ContinueToNextIdProc();
  }
  Play_Pause_Toggle(true);
}

void ChatUIComponent::SetPlayPauseBtn(bool onPlayBtn) {
  m_PlayBtn->SetActive(onPlayBtn);
  m_PauseBtn->SetActive(!onPlayBtn);
}

void ChatUIComponent::SetPlayPauseBtnEnable(bool flag) {
  m_PlayBtn->SetInteractable(flag);
  m_PauseBtn->SetInteractable(flag);
}

void ChatUIComponent::OnPointerClick(const Pointer& /*pointer*/) {
  const double sinceLastTap = Time::RealNow() - m_last_click_time;
  // The minimum gap applies only while the story runs; a paused chat reacts to every tap. Ignored
  // taps do not reach the end of this method, so they do not restart the gap.
  if (!GameUIComponent::Ins()->interactable || (m_isRunningOn && sinceLastTap <= minimumTimeToSkip)) return;

  switch (m_popoverUI) {
    case ePopoverUI::NONE:
    case ePopoverUI::BLANK:
    case ePopoverUI::SELECT:
    case ePopoverUI::CHAT_CELL:
      OnListTap(sinceLastTap < DOUBLE_CLICK_DELTA);
      break;
    case ePopoverUI::imagePopoverUIComponent:
      ResizeScrollRect(true);
      // While canSkip is false, the first tap only sets it, and the next one skips. The early
      // return also leaves m_last_click_time as it was, so this first tap does not hold back the
      // second.
      if (!std::exchange(canSkip, true)) return;
      _click_skip = true;
      break;
    case ePopoverUI::monologPopoverUIComponent:
      ResizeScrollRect(true);
      [[fallthrough]];
    case ePopoverUI::focusedChatPopoverUIComponent:
    case ePopoverUI::VN_monologPopoverUIComponent2:
    case ePopoverUI::VN_imagePopoverUIComponent:
      _click_skip = true;
      break;
    // The animation popovers and the timed choice, among others, end up here: the tap skips
    // nothing, but its time is still noted.
    default:
      break;
  }
  m_last_click_time = Time::RealNow();
}

// While paused, the result depends on where the list stands. At the end, a single tap resumes.
// Further up, a single tap raises the skip flag and a double tap goes back to the end, where
// ReloadList sets followsEnd, so that the next single tap resumes.
void ChatUIComponent::OnListTap(bool isDoubleTap) {
  if (m_isRunningOn) {
    _click_skip = true;
  } else if (isDoubleTap) {
    if (IsScrolled()) ReloadList(true);
  } else if (IsScrolled()) {
    _click_skip = true;
  } else {
    SetOnRunning();
  }
}

void ChatUIComponent::OnscrollerScrolled() {
  // Must come before the test below, because IsScrolled is false for as long as followsEnd is set.
  followsEnd = false;
  if (chatType == ChatType::Chat && !_isSnaptoTopPoc && IsScrolled()) Play_Pause_Toggle(false);
}

void ChatUIComponent::SetChatType(ChatType type) {
  if (type == chatType) return;
  chatType = type;
  if (type == ChatType::Chat) {
    m_SaveChatDataList().clear();
    // The saved history is the main story's.
    if (!DataManager::Ins()->isSideStory) DataManager::Ins()->SaveChatDataWithEmptyData();
    if (std::exchange(hideVnUiId, 0) != 0) ShowUI2();
    // Put back before the list is laid out again, since ResizeScrollRect reloads it with this
    // padding.
    scroller->bottomPadding = _defaultScrollerBottomPadding;
    ResizeScrollRect(true);
  }
  UpdateActiveTypeUI();
}

void ChatUIComponent::UpdateActiveTypeUI() {
  // The position in typeUIObjs is the ChatType value, so the order in which the layout fills it
  // must match the enum.
  for (size_t i = 0; i < typeUIObjs.size(); ++i) typeUIObjs[i]->SetActive(static_cast<ChatType>(i) == chatType);
}

void ChatUIComponent::OnHideBtnClick2() {
  if (isUIAnimation) return;
  // The old value picks the action and the new one is stored for the next press, so from 0 three
  // presses run HideUI, HideUI2 and ShowUI2. Presses during an animation are dropped above, which
  // keeps the steps from overlapping.
  const int step = std::exchange(hideVnUiId, (hideVnUiId + 1) % 3);
  if (step == 0) {
    HideUI();
  } else if (step == 1) {
    HideUI2();
  } else {
    ShowUI2();
  }
}

void ChatUIComponent::HideUI() {
  vnUIComponent->hideBtnImage->SetSprite(hideSprite2);
  FadeTo(*vnUIComponent->logBtnCanvasGroup, 0).OnComplete(this, [this] {
    vnUIComponent->logBtnCanvasGroup->SetActive(false);
  });
  SlideTitleBar(false);
}

void ChatUIComponent::HideUI2() {
  isUIAnimation = true;
  FadeTo(*vnUIComponent->hideBtnCanvasGroup, 0);
  FadeTo(*vnUIComponent->vNTalkBoxUIComponent->canvasGroup, 0);
  // The three fades last equally long, so one completion is enough to release isUIAnimation.
  FadeTo(*vnUIComponent->vNSelectUIComponent->canvasGroup, 0).OnComplete(this, [this] { isUIAnimation = false; });
  // Pauses the way the button does, so in visual-novel mode auto play goes off too, and
  // clickInterval applies.
  OnPauseBtnClick();
}

void ChatUIComponent::ShowUI2() {
  VNUIComponent& vn = *vnUIComponent;
  vn.hideBtnImage->SetSprite(hideSprite);
  vn.logBtnCanvasGroup->SetActive(true);
  for (const Ref<CanvasGroup>& group : {vn.vNTalkBoxUIComponent->canvasGroup, vn.vNSelectUIComponent->canvasGroup,
                                        vn.hideBtnCanvasGroup, vn.logBtnCanvasGroup}) {
    FadeTo(*group, 1);
  }
  SlideTitleBar(true);
}

// The lobby puts the bar back if the story is left while it is hidden.
void ChatUIComponent::SlideTitleBar(bool shown) {
  const Ref<TitleBarUI> bar = GameUIComponent::Ins()->titleBarUI;
  SceneObject& panel = bar->popupCanvasGroup->Object();
  isUIAnimation = true;
  // Switched on even when hiding, so that the slide has an active bar to move; the completion
  // below then sets its final state.
  bar->SetActive(true);
  FadeTo(*bar->popupCanvasGroup, shown ? 1 : 0);
  tween::Kill(panel);
  tween::MoveY(panel, shown ? 0 : kTitleBarSlide, hideAnimDuration).OnComplete(this, [this, bar, shown] {
    bar->SetActive(shown);
    isUIAnimation = false;
  });
}

}  // namespace qirn::ui
