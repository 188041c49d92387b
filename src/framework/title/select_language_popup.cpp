/*
 * Fills the drop-down from the language manager's list, stores a choice as soon as it is made, and
 * on confirmation changes the fonts and hides the popup. What follows depends on the stored
 * agreement: the download starts at once if the terms are agreed to, and otherwise the terms come
 * first.
 */
#include "framework/title/select_language_popup.h"

#include "core/app_main.h"
#include "core/core.h"
#include "data/save/data_manager.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "framework/title/loading_ui_component.h"
#include "online/assets/addressable_manager.h"

using qirn::ui::LoadingUIComponent;

void SelectLanguagePopup::Init() {
  const Manager::LanguageManager& languages = Core::System().LanguageManager();
  languageDropdown->SetOptions(languages.DropListLanguageNames());
  // Set without notifying, since showing the stored language is not a choice to be stored again.
  languageDropdown->SetValueWithoutNotify(languages.GetDropListIndex(DataManager::Ins()->LanguageSetting()));
}

void SelectLanguagePopup::OnLanguageChosen(int index) {
  DataManager::Ins()->SetLanguageSetting(Core::System().LanguageManager().ConvertDropListIndexToLanguage(index));
}

void SelectLanguagePopup::OnLanguageBtnClick() {
  checkImage->SetActive(true);
  AppMain::Ins()->FontManager().ChangeAllFonts();
  if (DataManager::Ins()->userData.agreeToTerms) {
    AddressableManager::Ins()->DownloadStartAsync();
  } else {
    LoadingUIComponent::Ins()->CreateAgreeToTermsPopup();
  }
  SetActive(false);
}

void PointerTest::OnPointerClick(const Pointer& /*pointer*/) {
  LoadingUIComponent::Ins()->selectLanguagePopup->OnLanguageBtnClick();
}
