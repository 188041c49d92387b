// The language and the account: the settings that end the running game and return to the title screen.
#include "core/app_main.h"
#include "core/core.h"
#include "core/text_ids.h"
#include "data/save/data_manager.h"
#include "framework/banner_space.h"
#include "framework/game_ui_component.h"
#include "framework/popups/popup_message_utility.h"
#include "framework/sound_manager.h"
#include "framework/title/loading_ui_component.h"
#include "framework/title/select_language_popup.h"
#include "online/cloud/firebase_manager.h"
#include "online/online_screens.h"
#include "online/online_text_ids.h"
#include "online/sign_in/account_link_popup.h"
#include "online/sign_in/sign_in_manager.h"
#include "screens/settings/setting_ui_component.h"
#include "story/chat/chat_ui_component.h"

namespace qirn::ui {
namespace {

using UIExtension::PopupMessageUtility;

GameUIComponent& Hub() { return *GameUIComponent::Ins(); }
DataManager& Save() { return *DataManager::Ins(); }

// Only acceptance carries an action; the refusing button is given just a label.
void Confirm(int promptId, int acceptLabelId, Action accept) {
  PopupMessageUtility::Ins()->CreateTwoButtonPopup(Lang(promptId), BaseDBLang(acceptLabelId), std::move(accept),
                                                   BaseDBLang(Define::BTN_TXT_NO));
}

}  // namespace

void SettingUIComponent::OnLanguageDropBoxChanged(int value) {
  // Held in a member until the player answers: the save changes only on acceptance, and a cancel
  // restores the dropdown from the save.
  selectedLanguage = Core::System().LanguageManager().ConvertDropListIndexToLanguage(value);
  const Ref<SelectLanguagePopup> titleChoice = LoadingUIComponent::Ins()->selectLanguagePopup;
  // While the language choice of the title screen is open, the language is stored at once, without
  // a prompt or a restart.
  if (titleChoice && titleChoice->IsActiveInScene()) return Save().SetLanguageSetting(selectedLanguage);

  // The back key closes the popup as well, and counts as a cancel.
  const auto cancel = Tie(this, &SettingUIComponent::DoCancelChangeLanguage);
  changeLanguageMessageBox = PopupMessageUtility::Ins()->CreateMessage(PopupMessageUtility::MessageType::TwoButton);
  changeLanguageMessageBox->SetupElement(Lang(texts::kChangeLanguagePrompt), BaseDBLang(Define::BTN_OK),
                                         Tie(this, &SettingUIComponent::DoOkChangeLanguage),
                                         BaseDBLang(base_texts::kCancel), cancel, cancel);
}

void SettingUIComponent::DoOkChangeLanguage() {
  Save().TryToSaveUserGameData();  // while the chat screen still holds the history
  Save().isSideStory = false;
  Save().SetId(Save().userData.id);
  // The hub's pointer is cleared first, so nothing that goes through the hub can reach the screen
  // once it is being destroyed.
  if (const auto chat = std::exchange(Hub().chatUIComponent, nullptr)) chat->parentObject->Destroy();
  media::SoundManager::Music_Stop(Define::SOUND_STOP_FADE_TIME);
  // With the chat screen gone, a later autosave would no longer find the history there.
  Hub().autoSaveEnabled = false;
  Save().SetLanguageSetting(selectedLanguage);
  LoadingUIComponent::Ins()->isChangeLanguage = true;
  SetDoneAndReStart();
  LoadingUIComponent::Ins()->DoSetEnableMessageBox(false);
  DoReleaseChangeLanguageMessageBox();
}

void SettingUIComponent::DoCancelChangeLanguage() {
  // The dropdown already shows the refused choice, so it has to be put back.
  ShowStoredLanguage();
  DoReleaseChangeLanguageMessageBox();
}

void SettingUIComponent::DoReleaseChangeLanguageMessageBox() {
  // Taking the pointer out before disposing makes a second call do nothing, whichever button or
  // key it comes from.
  if (const auto popup = std::exchange(changeLanguageMessageBox, nullptr)) popup->Dispose();
}

void SettingUIComponent::OnAccountLinkBtnClick() {
  AppMain::Ins()->CheckNetwork([] { Hub().accountLinkUIComponent->OnComponentAppears(); });
}

void SettingUIComponent::OnAccountResetBtnClick() {
  // Deletion needs both the player's consent and, after it, a passed network check.
  Confirm(texts::kResetAccountPrompt, Define::BTN_TXT_YES,
          Tie(this, [this] { AppMain::Ins()->CheckNetwork(Tie(this, &SettingUIComponent::DeleteAccount)); }));
}

void SettingUIComponent::OnSignOutBtnClick() { AppMain::Ins()->CheckNetwork(Tie(this, &SettingUIComponent::SignOut)); }

void SettingUIComponent::SignOut() {
  // Nobody can sign in to a guest's account again.
  if (Save().SignInType() == SignType::Guest)
    return Confirm(texts::kGuestSignOutPrompt, Define::BTN_OK, Tie(this, &SettingUIComponent::DeleteAccount));
  // What the cloud has not taken yet stays on this device for the account, and goes when it signs in here again.
  if (!std::exchange(isSignOutConfirmed, false) && FirebaseManager::Ins()->HasUnsentChanges()) {
    // Accepting sets the flag and runs SignOut again from the top. That second pass uses the flag
    // up in the same condition, so the next sign-out with unsent changes asks afresh.
    return Confirm(texts::kUnsentAtSignOut, Define::BTN_OK, Tie(this, [this] {
                     isSignOutConfirmed = true;
                     SignOut();
                   }));
  }
  // The hub's routines are stopped before the account goes, so that none of them works on during
  // the sign-out.
  Hub().StopAllRoutines();
  SignInManager::Ins()->OnSignOutBtnClick();
  LeaveSignedOut();
}

// Nothing on this device is touched until the cloud has confirmed.
void SettingUIComponent::DeleteAccount() {
  // The exchange returns the old value, so a second request while the cloud is still busy ends
  // here. The flag also keeps the escape key from closing the window.
  if (std::exchange(isDeleting, true)) return;
  online_screens::SetLoadingOverlay(true);
  Hub().StopAllRoutines();
  // On success isDeleting stays set, which holds the window open until the move to the title
  // clears it.
  const auto deleted = [this] {
    SignInManager::Ins()->SignOutProc();
    online_screens::SetLoadingOverlay(false);
    LeaveSignedOut();
  };
  // Undoes the steps above, the flag, the overlay and the stopped routines, so that the game can
  // go on and the deletion can be tried again.
  const auto failed = [this] {
    isDeleting = false;
    online_screens::SetLoadingOverlay(false);
    Hub().StartTicks();
    online_screens::ShowNoConnection();
  };
  FirebaseManager::Ins()->DeleteAllData(Tie(this, deleted), Tie(this, failed));
}

// Sign-out and deletion both end here. The chat data is overwritten with empty data, so this must
// run only after the sign-out was made or the cloud confirmed the deletion.
void SettingUIComponent::LeaveSignedOut() {
  Save().isSideStory = false;
  Save().SaveChatDataWithEmptyData();
  online_screens::ResetTitle();
  SetDoneAndReStart();
}

void SettingUIComponent::SetDoneAndReStart() {
  if (std::exchange(isRestarting, true)) return;
  // Controls go off first, so that no option can be changed while the screen is on its way to the
  // title.
  graphicRaycaster->interactable = false;
  DoHideBanner();
  Hub().ClearUI();
  // Both flags are released only by this callback or by OnDisable; if they stayed set, the next
  // restart request would be ignored and the escape key would do nothing here.
  AppMain::Ins()->SceneManager().MoveToTitleScene(Tie(this, [this] { isDeleting = isRestarting = false; }));
}

void SettingUIComponent::DoHideBanner() { StartRoutine(DoBeginHideBanner()); }

Routine SettingUIComponent::DoBeginHideBanner() {
  // Puts the hiding off by a frame, by which time SetDoneAndReStart has cleared the UI and begun
  // the move to the title.
  co_await NextFrame();
  Util::HideBannerSpace();
}

}  // namespace qirn::ui
