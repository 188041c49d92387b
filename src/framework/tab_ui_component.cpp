/*
 * Gives a screen its default ways to open and close: plain activation, or a tween preset, where
 * the screen stays active until the closing one has ended.
 */
#include "framework/tab_ui_component.h"

#include "core/app_main.h"

namespace qirn::ui {

void TabUIComponent::Initialize() {
  Object().SetPlace(Place::Fill());
  Object().SetScale(1);
  Object().SetRotation(0);
  canvasGroup = Object().Get<CanvasGroup>();
}

bool TabUIComponent::OnEscClick() {
  if (!IsActive() || isCloseFading) return false;
  OnComponentDisappears();
  return true;
}

void TabUIComponent::OnComponentAppears() { SetActive(true); }

void TabUIComponent::OnComponentDisappears() { SetActive(false); }

// Goes through `OnEscClick`, so its check for a closed or closing screen holds for the button too.
void TabUIComponent::OnCloseBtnClick() { OnEscClick(); }

void TabUIComponent::OpenAnimated() {
  SetActive(true);
  AppMain::Ins()->TabUITweenTest(*this, true);
}

void TabUIComponent::CloseAnimated(Action closed) {
  AppMain::Ins()->TabUITweenTest(*this, false, [this, closed = std::move(closed)] {
    // Comes first, so that `closed` finds the screen already inactive.
    SetActive(false);
    Call(closed);
  });
}

}  // namespace qirn::ui
