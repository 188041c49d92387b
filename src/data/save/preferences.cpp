// The sign-in state, options and play flags that the save store keeps in the preferences.
#include "core/core.h"
#include "data/save/data_manager.h"
#include "data/save/save_keys.h"

using namespace save_keys;

namespace qirn::util {
namespace {

// Gives `DataManager` its account state, options and play flags, none of which is part of
// `userData`. The account values and a few switches are read from and written to `Preferences()`
// directly, with the fallback for a missing key chosen in the getter. Language, volumes and text
// speed are passed on to the option setting, and the end-credit flag, clear count and notice check
// to the play flags, both reached through `Core::System()`. Nothing is cached here, so each getter
// asks its store again.
Manager::OptionSetting& Options() { return Core::System().OptionSetting(); }
Manager::OpitonSettingWithPlaying& PlayFlags() { return Core::System().OpitonSettingWithPlaying(); }

}  // namespace

// A missing key counts as a first login, so deleting the preferences is enough to turn this on.
// `DeleteProgress` keeps them and therefore has to set it.
bool DataManager::IsFirstLogin() const { return Preferences().GetBool(kIsFirstLogin, true); }
void DataManager::SetIsFirstLogin(bool value) { Preferences().SetBool(kIsFirstLogin, value); }

std::string DataManager::UID() const { return Preferences().GetString(kUid); }
void DataManager::SetUID(const std::string& uid) { Preferences().SetString(kUid, uid); }
std::string DataManager::RecordStamp() const { return Preferences().GetString(kRecordStamp); }
void DataManager::SetRecordStamp(const std::string& stamp) { Preferences().SetString(kRecordStamp, stamp); }

SignType DataManager::SignInType() const {
  // Stored as the enumerator's number, so renumbering `SignType` would change the meaning of saves
  // that already exist. With no key, the player counts as `FirstConnect`.
  return static_cast<SignType>(Preferences().GetInt(kSignType, static_cast<int>(SignType::FirstConnect)));
}
void DataManager::SetSignInType(SignType type) { Preferences().SetInt(kSignType, static_cast<int>(type)); }

bool DataManager::TicketManagingAgreementState() const { return Preferences().GetBool(kTicketAgreement); }
void DataManager::SetTicketManagingAgreementState(bool agreed) { Preferences().SetBool(kTicketAgreement, agreed); }

bool DataManager::GetSideStoryAlertCheck(int storyNum) const { return kSideStoryAnnounced.Get(storyNum); }
void DataManager::SetSideStoryAlertCheck(int storyNum, bool isOpen) { kSideStoryAnnounced.Set(storyNum, isOpen); }

// On until the player turns it off, as a missing key reads as true.
bool DataManager::IsVibration() const { return Preferences().GetBool(kIsVibration, true); }
void DataManager::SetIsVibration(bool value) { Preferences().SetBool(kIsVibration, value); }

bool DataManager::IsVnAuto() const { return Preferences().GetBool(kIsVnAuto); }
void DataManager::SetIsVnAuto(bool value) { Preferences().SetBool(kIsVnAuto, value); }

void DataManager::InitLanguageSetting() {
  // Has to run before the test below, which reads the language from the same options. The function
  // called there is wanted for what it stores; its result is dropped.
  Options().InitLanguage();
  if (LanguageSetting() == Languages::NONE) GetSystemLanguageSetting();
}

Languages DataManager::GetSystemLanguageSetting() {
  const Manager::LanguageManager& catalogue = Core::System().LanguageManager();
  const Languages device = catalogue.ConvertSystemLanguageToLanguage();
  // Replaces whatever language was set, so a caller that wants to keep the player's choice must
  // test for `NONE` first, as `InitLanguageSetting` does.
  SetLanguageSetting(catalogue.CheckEnableLanguages(device) ? device : Languages::ENG);
  return LanguageSetting();
}

Languages DataManager::LanguageSetting() const { return Options().LanguageSetting(); }
void DataManager::SetLanguageSetting(Languages language) { Options().SetLanguageSetting(language); }

float DataManager::BackgroundMusicVolume() const { return Options().BackgroundMusicVolume(); }
void DataManager::SetBackgroundMusicVolume(float volume) { Options().SetBackgroundMusicVolume(volume); }

float DataManager::EffectSoundVolume() const { return Options().EffectSoundVolume(); }
void DataManager::SetEffectSoundVolume(float volume) { Options().SetEffectSoundVolume(volume); }

float DataManager::ChatAppearingSpeed() const { return Options().ChatAppearingSpeed(); }
void DataManager::SetChatAppearingSpeed(float speed) { Options().SetChatAppearingSpeed(speed); }

bool DataManager::DidEndCreditDisplayed() const { return PlayFlags().DidEndCreditDisplayed(); }
void DataManager::SetDidEndCreditDisplayed(bool displayed) { PlayFlags().SetDidEndCreditDisplayed(displayed); }

int DataManager::ClearCount() const { return PlayFlags().ClearCount(); }
// Takes the new total, not a change as `SetTicketAmount` does.
void DataManager::SetClearCount(int count) { PlayFlags().SetClearCount(count); }

bool DataManager::GetNoticeForceCloseCheckDAY() { return PlayFlags().GetNoticeForceCloseCheckDAY(); }
void DataManager::SetNoticeForceCloseCheckDAY() { PlayFlags().SetNoticeForceCloseCheckDAY(); }

}  // namespace qirn::util
