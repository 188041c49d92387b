/*
 * Turns calls from the online services into popups and into updates of the title and game screens.
 * Popups hand the player's choice back through the actions passed in. The start-up questions share
 * ProceedOrQuit, which asks again until a button is pressed. Some functions look their screen up
 * and do nothing when it is absent; the others take it for granted, so they must be called while
 * it exists.
 */
#include "online/online_screens.h"

#include "core/app_main.h"
#include "core/define.h"
#include "core/string_table.h"
#include "core/text_ids.h"
#include "engine/engine.h"
#include "framework/effects/effect_manager.h"
#include "framework/game_ui_component.h"
#include "framework/popups/popup_message_utility.h"
#include "framework/scene_instance.h"
#include "framework/title/bundle_download_panel.h"
#include "framework/title/loading_ui_component.h"
#include "framework/title/title_text_ids.h"
#include "online/online_text_ids.h"
#include "online/sign_in/account_link_popup.h"
#include "screens/lobby/title_bar_ui.h"
#include "screens/settings/setting_ui_component.h"

using qirn::ui::GameUIComponent;
using qirn::ui::LoadingUIComponent;
using qirn::UIExtension::PopupMessage;
using qirn::UIExtension::PopupMessageUtility;

namespace online_screens {
namespace {

PopupMessageUtility& Popups() { return *PopupMessageUtility::Ins(); }

// None in the console's scene.
Ref<LoadingUIComponent> Title() { return SceneInstance<LoadingUIComponent>(); }

// The start-up cannot go on without an answer, so a popup that the back key closes comes back.
void ProceedOrQuit(const std::string& text, int proceedLabel, const Action& proceed, int quitLabel) {
  const Ref<PopupMessage> popup = Popups().CreateMessage(PopupMessageUtility::MessageType::TwoButton);
  // Shared by both buttons and the close handler, which run after this function has returned.
  const auto isAnswered = std::make_shared<bool>(false);
  const auto answer = [&](Action action) {
    return popup->ThenClose([isAnswered, action = std::move(action)] {
      *isAnswered = true;
      action();
    });
  };
  popup->SetupElement(text, BaseDBLang(proceedLabel), answer(proceed), BaseDBLang(quitLabel),
                      answer([] { Engine::Current().Quit(); }), [=] {
                        // The buttons' actions set the flag, so what passes this line is a close
                        // without a choice.
                        if (*isAnswered) return;
                        // The new popup is queued as a job instead of being made inside the old
                        // one's close handler; the lambda copies the text and actions, so they
                        // outlive that popup.
                        AppMain::Ins()->AddJob([=] { ProceedOrQuit(text, proceedLabel, proceed, quitLabel); });
                      });
}

}  // namespace

void ShowMessage(const std::string& text) { Popups().CreateOneButtonPopup(text); }

void ShowUpdateRequired(Action openStore) {
  Popups().CreateOneButtonPopup(BaseDBLang(base_texts::kUpdateRequired), BaseDBLang(base_texts::kUpdate),
                                std::move(openStore), true);
}

void ShowNoConnection() { ShowMessage(BaseDBLang(base_texts::kNoConnection)); }

void ShowGuestWarning(Action confirm) {
  // Only confirming does something: the cancel button gets an empty action.
  Popups().CreateGuestSignCheckPopupPopup(BaseDBLang(base_texts::kGuestWarning), BaseDBLang(base_texts::kGuestCancel),
                                          {}, BaseDBLang(base_texts::kGuestConfirm), std::move(confirm));
}

void Ask(const std::string& text, const std::string& firstLabel, Action first, const std::string& secondLabel,
         Action second) {
  Popups().CreateTwoButtonPopup(text, firstLabel, std::move(first), secondLabel, std::move(second));
}

void ConfirmDownload(const std::string& sizeText, const Action& download) {
  // The size goes into the prompt as ready-made text, so its unit and rounding are the caller's.
  ProceedOrQuit(Format(BaseDBLang(base_texts::kDownloadPrompt), sizeText), Define::BTN_OK, download,
                base_texts::kCancel);
}

void OfferDownloadRetry(const Action& retry) {
  ProceedOrQuit(BaseDBLang(base_texts::kDownloadFailed), base_texts::kRetryDownload, retry, base_texts::kQuit);
}

void OfferDamagedDataDownload(const Action& download) {
  ProceedOrQuit(BaseDBLang(base_texts::kStoryDataDamaged), base_texts::kRetryDownload, download, base_texts::kQuit);
}

// An account link turns this on before it reads the guest's node, and SignInManager::EndLink turns
// it off whether the link succeeds or fails.
void SetLoadingOverlay(bool isShown) { EffectManager::Ins()->LoadingEffectSetActive(isShown); }

void ShowDownloadProgress(float fraction, const std::string& text) {
  const Ref<LoadingUIComponent> title = Title();
  if (!title) return;
  // The panel is kept on the title so that CloseDownloadPanel can find it.
  title->downloadPanel = title->GetDownloadBundlePanel();
  title->downloadPanel->percentImage->SetFillAmount(fraction);
  title->downloadPanel->percentText->SetText(text);
}

void CloseDownloadPanel() {
  const Ref<LoadingUIComponent> title = Title();
  // The exchange clears the title's reference before the panel goes, so a second call finds
  // nothing to destroy.
  if (title && title->downloadPanel) std::exchange(title->downloadPanel, nullptr)->Object().Destroy();
}

void SetSignInButtons(bool areShown) {
  if (const Ref<LoadingUIComponent> title = Title()) title->ShowSignInButtons(areShown);
}

void HideSignInButtonsForAWhile() { LoadingUIComponent::Ins()->LoginBtnClick(); }

void ResetTitle() {
  LoadingUIComponent::Ins()->Init();
  LoadingUIComponent::Ins()->DoOnEndStartAnimnation();
}

void LoadCommonTables() {
  if (const Ref<AppMain> app = AppMain::Ins()) app->DataBaseManager_CommLoad();
}

void AddMail(const MailData& mail) { GameUIComponent::Ins()->AddMailData(mail); }

void RefreshBalances() {
  if (const Ref<GameUIComponent> hub = SceneInstance<GameUIComponent>()) hub->UpdateUI();
}

void RefreshRedDots() {
  if (const auto titleBar = GameUIComponent::Ins()->titleBarUI) titleBar->CheckAlert();
}

void RefreshAccountLabels() {
  const auto settings = GameUIComponent::Ins()->settingUIComponent;
  if (settings && settings->IsActiveInScene()) settings->UpdateUI();
}

void ShowNewAccount() {
  RefreshAccountLabels();
  const auto linkWindow = GameUIComponent::Ins()->accountLinkUIComponent;
  // Uses the window's own closing, which plays its tween and deactivates it at the end. A Facebook
  // sign-in also gets here, when the window need not be open, hence the checks.
  if (linkWindow && linkWindow->IsActiveInScene()) linkWindow->OnComponentDisappears();
}

}  // namespace online_screens
