#include "framework/tab_ui_component.h"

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

void TabUIComponent::OnCloseBtnClick() { OnEscClick(); }

}  // namespace qirn::ui
