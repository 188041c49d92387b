/*
 * Reads each option from the preferences or from an older file, and writes only to the
 * preferences. StoreOf makes that choice from a conversion flag and from whether the key is
 * already there. Each Init reads its values through the getters, writes them back through the
 * preferences, and sets the flag last. Volumes and text speed are also cached in memory; the
 * language and the play flags are read from the store each time.
 */
#include "core/option_setting.h"

#include "core/setting.h"
#include "engine/storage/save_file.h"

namespace Manager {
namespace {

constexpr const char* kOlderOptionFile = "Setting.bytes";
constexpr const char* kOptionsConvertedKey = "ConvertOptionSettingDataKey";
constexpr const char* kMusicVolumeKey = "BackgroundVolume";
constexpr const char* kEffectVolumeKey = "EffectSoundVolume";
constexpr const char* kTextSpeedKey = "TextAppearingSpeed";
constexpr const char* kLanguageKey = "Language";

constexpr const char* kOlderFlagFile = "PlayerData.bytes";
constexpr const char* kFlagsConvertedKey = "ConvertOptionSettingWithPlayingDataKey";
constexpr const char* kCreditsShownKey = "EndCreditDisplayedFactor";
constexpr const char* kClearCountKey = "ClearCount";
constexpr const char* kNoticeDayKey = "NoticeForceCloseCheckDAY";

constexpr float kDefaultVolume = 0.5f;
constexpr int kNoDay = -1;

// A reset deletes the conversion flag too, so a value in the preferences may be newer than the flag says: it wins.
const SaveFile& StoreOf(const char* key, bool isConverted, const char* olderFile) {
  return isConverted || Preferences().HasKey(key) ? Preferences() : SaveFile::Open(olderFile);
}

}  // namespace

OptionSetting::OptionSetting() : isConverted(Preferences().GetBool(kOptionsConvertedKey)) {}

void OptionSetting::Init() {
  const SaveBatch batch;
  // Not a plain rewrite: the getter may still read the older file, and this copies its value
  // across.
  Preferences().SetFloat(kMusicVolumeKey, BackgroundMusicVolume());
  Preferences().SetFloat(kEffectVolumeKey, EffectSoundVolume());
  textSpeed = kUnread;  // its default may just have arrived with the settings
  Preferences().SetFloat(kTextSpeedKey, ChatAppearingSpeed());
  // Comes after the copies, because once the flag is set StoreOf no longer looks in the older
  // file.
  Preferences().SetBool(kOptionsConvertedKey, isConverted = true);
}

// Moves the language, which Init leaves out. It has to run before the first Init: afterwards a
// language held only by the older file would read as NONE, and NONE would be stored.
void OptionSetting::InitLanguage() { SetLanguageSetting(LanguageSetting()); }

float OptionSetting::Cached(float& cache, const char* key, float fallback) const {
  // A negative cache means not read yet, which works because real volumes are never below 0. The
  // fallback is cached like a stored value, so a later change of the default goes unseen until the
  // cache is reset.
  if (cache < 0) cache = StoreOf(key, isConverted, kOlderOptionFile).GetFloat(key, fallback);
  return cache;
}

float OptionSetting::BackgroundMusicVolume() { return Cached(musicVolume, kMusicVolumeKey, kDefaultVolume); }

void OptionSetting::SetBackgroundMusicVolume(float volume) {
  Preferences().SetFloat(kMusicVolumeKey, musicVolume = volume);
  // Raised after the cache and the preferences are updated, so a listener that asks for the volume
  // gets the new one.
  onMusicVolumeSet.Raise(volume);
}

float OptionSetting::EffectSoundVolume() { return Cached(effectVolume, kEffectVolumeKey, kDefaultVolume); }

void OptionSetting::SetEffectSoundVolume(float volume) {
  Preferences().SetFloat(kEffectVolumeKey, effectVolume = volume);
  onEffectVolumeSet.Raise(volume);
}

float OptionSetting::ChatAppearingSpeed() {
  constexpr const char* kDefaultKey = CoreSystem::Setting::DEFAULT_GAME_SPEED;
  // Asking Contains first avoids the error that ToFloat logs for a missing key. Without the
  // setting the speed is 1.
  return Cached(textSpeed, kTextSpeedKey, Settings().Contains(kDefaultKey) ? Settings().ToFloat(kDefaultKey) : 1);
}

void OptionSetting::SetChatAppearingSpeed(float speed) { Preferences().SetFloat(kTextSpeedKey, textSpeed = speed); }

Languages OptionSetting::LanguageSetting() const {
  const SaveFile& store = StoreOf(kLanguageKey, isConverted, kOlderOptionFile);
  return static_cast<Languages>(store.GetInt(kLanguageKey, static_cast<int>(Languages::NONE)));
}

void OptionSetting::SetLanguageSetting(Languages language) {
  Preferences().SetInt(kLanguageKey, static_cast<int>(language));
}

OpitonSettingWithPlaying::OpitonSettingWithPlaying() : isConverted(Preferences().GetBool(kFlagsConvertedKey)) {}

void OpitonSettingWithPlaying::Init() {
  const SaveBatch batch;
  // The getter may read the older file while the setter writes to the preferences, so this line is
  // the move itself.
  SetDidEndCreditDisplayed(DidEndCreditDisplayed());
  SetClearCount(ClearCount());
  Preferences().SetBool(kFlagsConvertedKey, isConverted = true);
}

bool OpitonSettingWithPlaying::DidEndCreditDisplayed() const {
  return StoreOf(kCreditsShownKey, isConverted, kOlderFlagFile).GetBool(kCreditsShownKey);
}

void OpitonSettingWithPlaying::SetDidEndCreditDisplayed(bool displayed) {
  Preferences().SetBool(kCreditsShownKey, displayed);
}

int OpitonSettingWithPlaying::ClearCount() const {
  return StoreOf(kClearCountKey, isConverted, kOlderFlagFile).GetInt(kClearCountKey);
}

void OpitonSettingWithPlaying::SetClearCount(int count) { Preferences().SetInt(kClearCountKey, count); }

bool OpitonSettingWithPlaying::GetNoticeForceCloseCheckDAY() {
  const int stored = StoreOf(kNoticeDayKey, isConverted, kOlderFlagFile).GetInt(kNoticeDayKey, kNoDay);
  const int today = DateTime::Now().Day();
  // Storing yesterday ends the first-time state without marking today as closed. On the 15th the
  // first call stores 14 and returns true; the next compares 14 with 15 and returns false, until
  // the setter stores 15. On the 1st it stores 0, still distinct from kNoDay.
  if (stored == kNoDay) Preferences().SetInt(kNoticeDayKey, today - 1);
  return stored == kNoDay || stored == today;
}

void OpitonSettingWithPlaying::SetNoticeForceCloseCheckDAY() {
  Preferences().SetInt(kNoticeDayKey, DateTime::Now().Day());
}

}  // namespace Manager
