// The settings window's opening and closing, and the options that apply at once.
#include "screens/settings/setting_ui_component.h"

#include <array>

#include "core/core.h"
#include "core/text_ids.h"
#include "core/version_info.h"
#include "data/save/data_manager.h"
#include "framework/game_ui_component.h"
#include "framework/popups/popup_message_utility.h"
#include "framework/sound_manager.h"
#include "online/cloud/firebase_manager.h"
#include "online/sign_in/account_link_popup.h"
#include "screens/settings/credit_ui_component.h"

namespace qirn::ui {
namespace {

GameUIComponent& Hub() { return *GameUIComponent::Ins(); }
DataManager& Save() { return *DataManager::Ins(); }

// Keeps a fixed single decimal, so 5 reads "5.0".
std::string OneDecimal(float value) { return fmt::format("{:.1f}", value); }

// The names must stand in the order of the enum, counted from FirstConnect, whose own value is
// subtracted and so need not be 0. A value outside the table reads "None" instead of indexing past
// its end.
const char* NameOf(SignType type) {
  constexpr std::array kNames = {"FirstConnect", "None", "Guest", "Google", "Facebook", "Apple"};
  const int index = static_cast<int>(type) - static_cast<int>(SignType::FirstConnect);
  return index >= 0 && index < std::ssize(kNames) ? kNames[index] : "None";
}

}  // namespace

void SettingUIComponent::Initialize() {
  Hub().settingUIComponent = this;
  TabUIComponent::Initialize();
  languageDropdown->SetOptions(Core::System().LanguageManager().DropListLanguageNames());
  namespace Version = CoreSystem::VersionInfo;
  versionInfoText->SetText(fmt::format("v{} ({})({})", Version::version, Version::versionCode, Save().tableVersion));
  // The link handlers are added here and not in Show, so that reopening the window does not add
  // them again.
  serviceUrlBtn->onClick.Add(&Hub(), &GameUIComponent::OpenServiceURL);
  privacyUrlBtn->onClick.Add(&Hub(), &GameUIComponent::OpenPrivacyURL);
  SetActive(false);
  iosObj->SetActive(false);
  androidObj->SetActive(true);
}

void SettingUIComponent::Show() {
  // While the hub takes no input the request is dropped whole, without even the click sound.
  if (!Hub().interactable) return;
  ShowLabels();
  OnChangeTabBtnClick(0);
  UpdateUI();
  // Opening is reported to the hub as a loss of focus; its counterpart is OnPopupClosed, called
  // when the window closes.
  Hub().OnFocusChanged(false);
  ShowOptions();
  // Close and a restart both switch the controls off, so without this a reopened window would not
  // respond.
  graphicRaycaster->interactable = true;
  OpenAnimated();
  media::SoundManager::Click();
}

// Runs at every opening, so the labels follow the language in use at that time.
void SettingUIComponent::ShowLabels() {
  titleText->SetText(Lang(Define::SETTING));
  backgroundMusicVolumeText->SetText(Lang(Define::BGM_MUSIC));
  effectSoundVolumeText->SetText(Lang(Define::EFFECT_SOUND));
  chatAppearingSpeedText->SetText(Lang(Define::GAME_SPEED));
  vibrationOnOffText->SetText(Lang(texts::kVibration));
  emailSenderText->SetText(Lang(texts::kContactSupport));
  languageText->SetText(Lang(Define::LANGUAGE));
  creditText->SetText(Lang(Define::CREDIT));
  accountLinkBtn->text->SetText(Lang(texts::kLinkAccount));
  accountResetBtn->text->SetText(Lang(texts::kResetAccount));
  signOutBtn->text->SetText(Lang(texts::kSignOut));
  for (const auto& tab : {settingText1, settingTxt1}) tab->SetText(BaseDBLang(base_texts::kSettingsGeneralTab));
  for (const auto& tab : {settingText2, settingTxt2}) tab->SetText(BaseDBLang(base_texts::kSettingsTermsTab));
  servicesText->SetText(BaseDBLang(base_texts::kTermsOfService));
  privacyText->SetText(BaseDBLang(base_texts::kPrivacyPolicy));
  for (const auto& link : {serviceUrlBtn, privacyUrlBtn}) link->text->SetText(BaseDBLang(Define::BTN_OK));
}

// The handlers run whether or not a slider moves, as they also write the labels.
void SettingUIComponent::ShowOptions() {
  // The slider is set silently, then its own value is read back and applied, so the save, the
  // label and the slider agree. The other two sliders work the same way.
  backgroundMusicVolumeSlider->SetValueWithoutNotify(Save().BackgroundMusicVolume());
  ApplyBackgroundMusicVolume(backgroundMusicVolumeSlider->Value());
  effectSoundVolumeSlider->SetValueWithoutNotify(Save().EffectSoundVolume());
  ApplyEffectSoundVolume(effectSoundVolumeSlider->Value());
  // The save may hold the server's fastest speed, beyond the slider's top. Once the slider holds
  // it at 5, ApplyChatAppearingSpeed turns that into the server's speed again, so reopening the
  // window does not slow the text.
  chatAppearingSpeedSlider->SetValueWithoutNotify(Save().ChatAppearingSpeed());
  ApplyChatAppearingSpeed(chatAppearingSpeedSlider->Value());
  vibrationOnOffImage->SetActive(Save().IsVibration());
  ShowStoredLanguage();
}

void SettingUIComponent::ShowStoredLanguage() {
  // Set silently, because a change notice would count as the player's choice and bring up the
  // restart prompt.
  languageDropdown->SetValueWithoutNotify(Core::System().LanguageManager().GetDropListIndex(Save().LanguageSetting()));
}

void SettingUIComponent::UpdateUI() {
  const SignType type = Save().SignInType();
  signTypeText->SetText(fmt::format("Account Type : {}", NameOf(type)));
  // Without a signed-in user the text keeps what it showed before.
  if (const auto& user = FirebaseManager::Ins()->user) userIdText->SetText("UserID : " + user->uid);
  // Only a guest account can still be linked: Guest enables the button and the sign-in types after
  // it disable it. Types that come before Guest leave the button as it was.
  if (type >= SignType::Guest) accountLinkBtn->SetInteractable(type == SignType::Guest);
}

// While a deletion or a restart is under way, the key is reported as handled and the window stays
// open.
bool SettingUIComponent::OnEscClick() {
  // Closing would set the story going again, on a save that is being left.
  return isDeleting || isRestarting || TabUIComponent::OnEscClick();
}

// The story goes on unless something else has opened meanwhile.
void SettingUIComponent::OnComponentDisappears() {
  Hub().SetSize(bg);
  // Handed over as a callback, so resuming is left to the closing animation instead of happening
  // on the spot.
  CloseAnimated([] { Hub().OnPopupClosed(); });
}

void SettingUIComponent::Close() {
  // Switched off before the animation starts, so that a late tap cannot reach an option; Show
  // switches it on again.
  graphicRaycaster->interactable = false;
  OnComponentDisappears();
}

void SettingUIComponent::OnDisable() {
  // A window that is disabled midway must not come back with its requests and its escape key still
  // blocked.
  isDeleting = isRestarting = false;
  const Ref<GameUIComponent> hub = GameUIComponent::Ins();
  // The hub can already be gone when the scene is torn down, and either of its windows may not
  // have been registered.
  if (!hub) return;
  if (hub->creditUIComponent) hub->creditUIComponent->SetActive(false);
  if (hub->accountLinkUIComponent) hub->accountLinkUIComponent->SetActive(false);
}

// Any id other than 0 shows the terms page, so exactly one of the two pages is visible.
void SettingUIComponent::OnChangeTabBtnClick(int id) {
  tabId = id;
  settingObj->SetActive(id == 0);
  privacyObj->SetActive(id != 0);
}

void SettingUIComponent::OnCreditBtnClick() { Hub().creditUIComponent->Initialize(); }

void SettingUIComponent::NoticePopOpen() {
  using UIExtension::PopupMessageUtility;
  const auto popup = PopupMessageUtility::Ins()->CreateMessage(PopupMessageUtility::MessageType::Notice);
  popup->SetupElement(Lang(texts::kNotice), "", popup->ThenClose());
}

void SettingUIComponent::ApplyBackgroundMusicVolume(float value) {
  Save().SetBackgroundMusicVolume(value);
  backgroundMusicCurrentVolumeText->SetText(OneDecimal(value));
}

void SettingUIComponent::ApplyEffectSoundVolume(float value) {
  Save().SetEffectSoundVolume(value);
  effectSoundCurrentVolumeText->SetText(OneDecimal(value));
}

void SettingUIComponent::ApplyChatAppearingSpeed(float value) {
  // The slider's top stands for the server's speed. If that is 20, a slider at 5 stores 20, while
  // 3.2 is stored as it is.
  const float speed = value >= MAX_CHAT_SCROLL_SPEED_FOR_UI ? static_cast<float>(Define::MAX_GAME_SPEED()) : value;
  Save().SetChatAppearingSpeed(speed);
  // The label is capped at the slider's top, so a stored 20 still reads "5.0" and the server's
  // figure is not shown.
  chatScrollCurrentSpeedText->SetText(OneDecimal(std::min(speed, MAX_CHAT_SCROLL_SPEED_FOR_UI)));
}

void SettingUIComponent::VibrationOnOffBtnClick() {
  Save().SetIsVibration(!Save().IsVibration());
  // Reads the setting back from the save, so the picture shows what was stored.
  vibrationOnOffImage->SetActive(Save().IsVibration());
}

}  // namespace qirn::ui
