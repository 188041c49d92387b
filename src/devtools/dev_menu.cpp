/*
 * Moves the menu between three states: closed, the list, and one entry's stage. The bar is active
 * whenever the menu is open, and a set stage tells an entry from the list. Open and Close both
 * drop the current stage first, so no path leaves an old one behind.
 */
#include "devtools/dev_menu.h"

#include "core/app_main.h"
#include "devtools/dev_layout.h"
#include "framework/game_ui_component.h"
#include "framework/transitions/transition_component.h"
#include "screens/lobby/lobby_ui_component.h"

namespace {

qirn::ui::GameUIComponent& Hub() { return *qirn::ui::GameUIComponent::Ins(); }

}  // namespace

void DevStage::AddAction(const std::string& label, Action action) {
  BuildDevButton(*actions, label)->onClick.Add(this, std::move(action));
}

void DevStage::AddActionAndRun(const std::string& label, const Action& action) {
  AddAction(label, action);
  action();
}

void DevMenu::OnCreate() {
  Hub().extraBackKeyStep = [self = Ref<DevMenu>(this)] { return self && self->OnEscClick(); };
}

void DevMenu::OnUpdate() {
  if (!bar->IsActive()) return;
  // Something on the stage has started a change of screen.
  if (!Hub().interactable) return Close();
  // A popup that closes resumes the story.
  if (Hub().m_focused) Hub().OnFocusChanged(false);
}

void DevMenu::Open() {
  if (!Hub().interactable) return;
  LeaveStage();
  titleText->SetText("Developer menu");
  opener->SetActive(false);
  list->SetActive(true);
  bar->SetActive(true);
}

void DevMenu::Close() {
  LeaveStage();
  opener->SetActive(true);
  list->SetActive(false);
  bar->SetActive(false);
  // While the hub is not interactable a change of screen is under way, and focus is not given back
  // here.
  if (Hub().interactable) Hub().OnFocusChanged(true);
}

void DevMenu::Choose(const DevEntry& entry) {
  if (entry.needsLobby && !Hub().lobbyUIComponent) {
    Close();
    StartRoutine(ChooseInLobby(entry));
  } else if (entry.handOver) {
    Close();
    entry.handOver();
  } else {
    titleText->SetText(entry.title);
    list->SetActive(false);
    stage = BuildDevStage(entry.opensHubPages ? *Hub().pageParent : *stageParent);
    stage->Object().SendToBack();
    entry.show(*stage);
    // Runs after show, so that it can reach the texts the entry has just built.
    AppMain::Ins()->FontManager().ChangeFont(stage->Object());
  }
}

// Takes the entry by value, because the routine goes on after Choose has returned and its
// reference may be gone.
Routine DevMenu::ChooseInLobby(DevEntry entry) {
  Hub().OnLobbyBtnClick();
  co_await Until([] { return Hub().lobbyUIComponent && !qirn::util::TransitionComponent::Ins()->IsFadeRunning(); });
  Open();
  // The lobby exists by now, so Choose takes one of its other branches and does not start this
  // routine again.
  Choose(entry);
}

bool DevMenu::GoBack() {
  if (!bar->IsActive()) return false;
  stage ? Open() : Close();
  return true;
}

bool DevMenu::OnEscClick() {
  // any_of stops at the first handler that returns true, so one press closes one panel.
  return (stage && std::ranges::any_of(stage->backKeyHandlers, [](const auto& handler) { return handler(); })) ||
         GoBack();
}

void DevMenu::LeaveStage() {
  // The member is emptied before the handlers run, so a handler that leads back here finds nothing
  // to leave.
  const Ref<DevStage> leaving = std::exchange(stage, nullptr);
  if (!leaving) return;
  leaving->onLeave.Raise();
  leaving->SetActive(false);
  leaving->Object().Destroy();
}
