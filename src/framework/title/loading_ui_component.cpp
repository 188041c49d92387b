/*
 * Runs the title screen up to the tap that opens the game. Enabling it turns saving off, resets
 * the load flags and starts the music and loading routines; disabling it turns saving on again.
 * Each update refreshes the sign-in buttons, except during the pause that follows a press on one.
 */
#include "framework/title/loading_ui_component.h"

#include <stdexcept>

#include "core/app_main.h"
#include "core/string_table.h"
#include "data/save/data_manager.h"
#include "data/tables/data_base_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/motion/animator.h"
#include "engine/os/time.h"
#include "framework/game_ui_component.h"
#include "framework/scene_instance.h"
#include "framework/sound_manager.h"
#include "framework/title/agree_to_terms_popup.h"
#include "framework/title/bundle_download_panel.h"
#include "framework/title/sign_in_button.h"
#include "framework/title/title_widgets.h"
#include "online/assets/addressable_manager.h"
#include "online/cloud/firebase_manager.h"
#include "online/sign_in/sign_in_manager.h"
#include "screens/lobby/title_bar_ui.h"

namespace qirn::ui {
namespace {

constexpr float kSignInPauseSeconds = 6;

}  // namespace

Ref<LoadingUIComponent> LoadingUIComponent::Ins() {
  const auto title = SceneInstance<LoadingUIComponent>();
  // Throws instead of returning an empty reference, so callers can use the result unchecked.
  if (!title) throw std::logic_error("No gameObject found that LoadingUIComponent is attached");
  return title;
}

void LoadingUIComponent::OnEnable() {
  DoSetLoadingText(true);
  DoSetEnableMessageBox(false);

  DataManager& save = *DataManager::Ins();
  save.enableSaveGameData = false;
  save.isSideStory = false;
  DataBaseManager::Ins()->isChapterDBLoad = false;
  // Runs in enum order with both ends included, so an alert outside this range keeps its state.
  for (AlertType alert = AlertType::memory; alert <= AlertType::loveletter; alert = alert + 1)
    save.SetAlert(alert, false);
  FirebaseManager::Ins()->isDataLoad = false;
  if (const auto titleBar = GameUIComponent::Ins()->titleBarUI) titleBar->SetActive(false);

  // Both routines start after the resets above, so neither sees flags left by an earlier run.
  StartRoutine(IntroBgmCor());
  StartRoutine(LoadingFlowCor());
}

void LoadingUIComponent::OnFirstFrame() {
  CreateSignInBtn();
  AudioSource& titleBgm = *AppMain::Ins()->titleBgm;
  titleBgm.SetVolume(DataManager::Ins()->BackgroundMusicVolume());
  titleBgm.Play();
  DoInitUI();
  // The call above sizes the picture for the present canvas, and this one repeats it at each later
  // resize.
  Engine::Current().onCanvasResized.Add(this, &LoadingUIComponent::DoInitUI);
}

void LoadingUIComponent::OnUpdate() {
  // While the pause runs, `UpdateSignInBtn` is not called, so it cannot act on the buttons that
  // `LoginBtnClick` has just hidden.
  if (waitTime > 0) {
    waitTime -= Time::Delta();
  } else {
    SignInManager::Ins()->UpdateSignInBtn();
  }
}

void LoadingUIComponent::OnDisable() {
  // The check covers a disable that comes when the manager no longer exists.
  if (const auto save = DataManager::Ins()) save->enableSaveGameData = true;
}

void LoadingUIComponent::OnActivate() {
  // Cleared before the screen shows, so a tap does nothing until `interactable` is set again.
  interactable = false;
  SetActive(true);
}

void LoadingUIComponent::OnPointerClick(const Pointer& /*pointer*/) {
  AppMain& app = *AppMain::Ins();
  // All four conditions must hold. The sign-in test relies on the enum's order: a type that comes
  // before `Guest` counts as not signed in.
  const bool isReady = app.SpriteAtlas().isLoaded && DataManager::Ins()->SignInType() >= SignType::Guest &&
                       AddressableManager::Ins()->isComplete && app.isDBLoaded;
  if (!interactable || !isReady) return;
  // Cleared before the move begins, so a second tap cannot start it again.
  interactable = false;
  media::SoundManager::EFM_Play(Define::INTRO_CLICK_EFM);
  app.SceneManager().BeginMoveTitleSceneToGameScene();
}

void LoadingUIComponent::DoSetNextDescription() {
  FirebaseManager::Ins()->SaveDeviceId();
  DoSetLoadingText(false);
  continueText->SetText(BaseDBLang(Define::TAP_TO_CONTINUE));
  soundText->SetText(Lang(Define::TURN_ON_MUSIC));
  // Shown only after both texts are filled, so the box never appears with old wording.
  DoSetEnableMessageBox(true);
}

void LoadingUIComponent::DoSetLoadingText(bool myEnable) {
  magnifierIcon->SetActive(myEnable);
  if (myEnable) magnifierIcon->Play(kMagnifierState);
  loadingText->SetEnable(myEnable);
}

// Switches the parent of the text, so whatever else is in that box shows and hides with it.
void LoadingUIComponent::DoSetEnableMessageBox(bool myEnable) { continueText->Object().Parent()->SetActive(myEnable); }

void LoadingUIComponent::DoSetLoadingDescription() {
  loadingIcon->Begin();
  DoSetEnableMessageBox(false);
}

void LoadingUIComponent::DoInitUI() { GameUIComponent::Ins()->SetSize(titleImage); }

void LoadingUIComponent::CreateSignInBtn() {
  const std::vector<SignType>& offered = SignInManager::Ins()->aosSignType;
  // Hides the buttons left over: with three buttons and two types offered, the third goes off.
  // There must be at least as many buttons as types, or `at` below throws.
  for (size_t i = 0; i < signinBtns.size(); ++i) signinBtns[i]->SetActive(i < offered.size());
  for (size_t i = 0; i < offered.size(); ++i) signinBtns.at(i)->SetData(offered[i]);
}

// A wish to show the buttons has no effect until `onceInit` is set.
void LoadingUIComponent::ShowSignInButtons(bool areWanted) { signInBtnObj->SetActive(areWanted && onceInit); }

void LoadingUIComponent::LoginBtnClick() {
  waitTime = kSignInPauseSeconds;
  signInBtnObj->SetActive(false);
  // The popup destroys itself once the player agrees, so there may be none left to hide.
  if (agreeToTermsPopup) agreeToTermsPopup->SetActive(false);
}

void LoadingUIComponent::CreateAgreeToTermsPopup() {
  // Removes an earlier popup first, so that two never lie on top of each other.
  if (agreeToTermsPopup) agreeToTermsPopup->Object().Destroy();
  agreeToTermsPopup = agreeToTermsPopupPrefab.Instantiate<AgreeToTermsPopup>(*popupParent);
}

Ref<BundleDownloadPanel> LoadingUIComponent::GetDownloadBundlePanel() {
  return downloadPanel ? downloadPanel : bundleDownloadPanelPrefab.Instantiate<BundleDownloadPanel>(*popupParent);
}

}  // namespace qirn::ui
