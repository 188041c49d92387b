// The settings window: the player's options, the account, and the terms. A change of language, a reset and a sign-out
// each end the game that is running and return to the title screen.
#pragma once

#include "core/languages.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "framework/tab_ui_component.h"
#include "framework/widgets/button.h"

namespace qirn::UIExtension {
class PopupMessage;
}

namespace qirn::ui {

class SettingUIComponent : public TabUIComponent {
 public:
  // The top of the text-speed slider, which stands for the server's fastest speed.
  static constexpr float MAX_CHAT_SCROLL_SPEED_FOR_UI = 5;

  void Initialize() override;
  void Show();
  // The account's labels and its link button.
  void UpdateUI();
  bool OnEscClick() override;
  void OnComponentDisappears() override;
  // Closes, and takes no more input meanwhile.
  void Close();
  void OnChangeTabBtnClick(int id);
  void OnCreditBtnClick();
  void NoticePopOpen();

  // Options

  void ApplyBackgroundMusicVolume(float value);
  void ApplyEffectSoundVolume(float value);
  void ApplyChatAppearingSpeed(float value);
  void VibrationOnOffBtnClick();

  // What returns to the title (setting_restarts.cpp)

  void OnLanguageDropBoxChanged(int value);
  void DoOkChangeLanguage();
  void DoCancelChangeLanguage();
  void DoReleaseChangeLanguageMessageBox();
  void OnAccountLinkBtnClick();
  void OnAccountResetBtnClick();
  void OnSignOutBtnClick();
  // A second request while the first is under way does nothing.
  void SetDoneAndReStart();
  void DoHideBanner();

  int tabId = 0;                                // 0 the options, otherwise the terms
  Languages selectedLanguage = Languages::ENG;  // waits for the player's confirmation
  Ref<UIExtension::PopupMessage> changeLanguageMessageBox;

  Ref<CanvasGroup> graphicRaycaster;  // switches the window's controls on and off
  Ref<Image> bg;
  Ref<Text> titleText, versionInfoText;
  // Each tab page has a tab bar of its own, hence two labels for each tab.
  Ref<SceneObject> settingObj, privacyObj;
  Ref<Text> settingText1, settingTxt1, settingText2, settingTxt2;

  Ref<Text> backgroundMusicVolumeText, effectSoundVolumeText, chatAppearingSpeedText, vibrationOnOffText, languageText;
  Ref<Slider> backgroundMusicVolumeSlider, effectSoundVolumeSlider, chatAppearingSpeedSlider;
  Ref<Text> backgroundMusicCurrentVolumeText, effectSoundCurrentVolumeText, chatScrollCurrentSpeedText;
  Ref<Image> vibrationOnOffImage;
  Ref<Dropdown> languageDropdown;

  Ref<Text> signTypeText, userIdText, creditText, emailSenderText;
  Ref<UIExtension::Button> accountLinkBtn, accountResetBtn, signOutBtn;
  Ref<SceneObject> androidObj, iosObj;  // the support button of each platform

  Ref<Text> servicesText, privacyText;
  Ref<UIExtension::Button> serviceUrlBtn, privacyUrlBtn;

 protected:
  void OnDisable() override;

 private:
  void ShowLabels();
  void ShowOptions();
  void ShowStoredLanguage();
  void SignOut();
  void DeleteAccount();
  void LeaveSignedOut();
  Routine DoBeginHideBanner();

  bool isDeleting = false;          // the cloud has not answered yet
  bool isSignOutConfirmed = false;  // the player has been told what is not sent yet
  bool isRestarting = false;        // the screen is fading to the title
};

}  // namespace qirn::ui
