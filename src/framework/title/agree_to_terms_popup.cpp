/*
 * Handles the buttons of the terms popup, where agreeing records the consent, starts the download
 * and removes the popup.
 */
#include "framework/title/agree_to_terms_popup.h"

#include "core/string_table.h"
#include "core/text_ids.h"
#include "data/save/data_manager.h"
#include "engine/engine.h"
#include "framework/game_ui_component.h"
#include "framework/popups/popup_message_utility.h"
#include "online/assets/addressable_manager.h"

void AgreeToTermsPopup::OnAgreeBtnClick() {
  DataManager::Ins()->SetAgreeToTerms(true);
  AddressableManager::Ins()->DownloadStartAsync();
  // Comes last, since it removes the object that this component belongs to.
  Object().Destroy();
}

void AgreeToTermsPopup::OnRefuseBtnClick() {
  // Only the quit button is given an action. The popup is not destroyed here, so the terms are
  // still there after the other choice.
  qirn::UIExtension::PopupMessageUtility::Ins()->CreateTwoButtonPopup(
      BaseDBLang(base_texts::kTermsRefusedPrompt), BaseDBLang(base_texts::kQuit), [] { Engine::Current().Quit(); },
      BaseDBLang(base_texts::kBackToTerms));
}

// The mark's active state is the only record of the check, and each enabling of the popup clears
// it.
void AgreeToTermsPopup::OnServiceCheckBtnClick() { serviceCheckImage->SetActive(!serviceCheckImage->IsActive()); }

void AgreeToTermsPopup::OnPrivacyCheckBtnClick() { privacyCheckImage->SetActive(!privacyCheckImage->IsActive()); }

void AgreeToTermsPopup::ServiceUrlBtnClick() { qirn::ui::GameUIComponent::Ins()->OpenServiceURL(); }

void AgreeToTermsPopup::PrivacyUrlBtnClick() { qirn::ui::GameUIComponent::Ins()->OpenPrivacyURL(); }

void AgreeToTermsPopup::ShowChecks(bool shown) {
  serviceCheckImage->SetActive(shown);
  privacyCheckImage->SetActive(shown);
}
