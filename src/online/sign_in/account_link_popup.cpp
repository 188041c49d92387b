/*
 * Opens and closes the link window with a tween and starts the chosen provider's link. The three
 * click handlers pass through BeginLink, which lets one link run at a time; SignInManager clears
 * the flag when the link ends.
 */
#include "online/sign_in/account_link_popup.h"

#include "core/app_main.h"
#include "data/save/data_manager.h"
#include "framework/game_ui_component.h"
#include "online/sign_in/facebook_manager.h"
#include "online/sign_in/sign_in_manager.h"

void AccountLinkPopup::Initialize() {
  TabUIComponent::Initialize();
  qirn::ui::GameUIComponent::Ins()->accountLinkUIComponent = this;
  // Hides the last button alone, so the order of linkBtns matters.
  for (const Ref<SceneObject>& button : linkBtns) button->SetActive(button != linkBtns.back());
}

void AccountLinkPopup::OnComponentAppears() {
  SetActive(true);
  AppMain::Ins()->TabUITweenTest(*this, true);
}

void AccountLinkPopup::OnComponentDisappears() {
  if (IsActive()) AppMain::Ins()->TabUITweenTest(*this, false, [this] { SetActive(false); });
}

bool AccountLinkPopup::BeginLink() const {
  // While the window closes, the flag is not touched; otherwise exchange sets it and tells whether
  // it was set before.
  return !isCloseFading && !std::exchange(DataManager::Ins()->isAccountLink, true);
}

void AccountLinkPopup::OnGoogleLinkBtnClick() {
  if (BeginLink()) SignInManager::Ins()->GoogleLink();
}

void AccountLinkPopup::OnFaceBookLinkBtnClick() {
  if (BeginLink()) FacebookManager::Ins()->FacebookLink();
}

void AccountLinkPopup::OnAppleLinkBtnClick() {
  if (BeginLink()) SignInManager::Ins()->AppleLink();
}
