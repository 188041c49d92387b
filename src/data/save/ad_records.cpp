// What the save remembers of ads, notices and analytics.
#include "core/saturating.h"
#include "core/setting.h"
#include "core/text_parsing.h"
#include "data/save/data_manager.h"
#include "data/save/save_keys.h"

using namespace save_keys;

namespace qirn::util {
namespace {

constexpr double kCoolTimeExtension = 120;  // seconds

// The assignment inside the call gives the field and the save the same new value. SaturatingAdd
// keeps a counter that has reached the largest int from overflowing.
void CountOneMore(const char* key, int& counter) { AutoSaved().SetInt(key, counter = SaturatingAdd(counter, 1)); }

// None when the stored text is no date. The cool time then does not apply, and there is nothing to
// extend.
std::optional<DateTime> LastInterstitialTime() {
  return DateTime::Parse(Trim(Preferences().GetString(kLastInterstitialTime)));
}

// Null for a notice that cannot be put off.
const char* StopKey(NoticeType type) {
  // Each type has a key of its own, so putting off one kind of notice leaves the others alone.
  switch (type) {
    case NoticeType::NOTICE:
      return kStopNotice;
    case NoticeType::AD:
      return kStopAdNotice;
    case NoticeType::CLOSS_PROMOTION:
      return kStopPromotionNotice;
    default:
      return nullptr;
  }
}

}  // namespace

bool DataManager::GetAdState() const { return Preferences().GetBool(kAdState); }

void DataManager::SetAdState(bool flag, bool isFbSave) {
  // Stored on the device first; isFbSave is handed to Mirror, as in the other setters here that
  // take it.
  Preferences().SetBool(kAdState, flag);
  Mirror(isFbSave, &ProgressMirror::SaveAdState);
}

// Takes no count despite its name: each call adds one. Watched and earned ads are counted apart,
// the latter in SetRewardedAdEarnCnt.
void DataManager::SetRewardedAdCnt(bool isFbSave) {
  CountOneMore(kRewardedAdCnt, userData.rewardedAdWatchCnt);
  Mirror(isFbSave, &ProgressMirror::SaveRewardedAdCnt);
}

void DataManager::SetRewardedAdEarnCnt(bool isFbSave) {
  CountOneMore(kRewardedAdEarnCnt, userData.rewardedAdEarnCnt);
  Mirror(isFbSave, &ProgressMirror::SaveRewardedAdEarnCnt);
}

void DataManager::SetInterstitialAdCnt(bool isFbSave) {
  CountOneMore(kInterstitialAdCnt, userData.interstitialAdCnt);
  Mirror(isFbSave, &ProgressMirror::SaveInterstitialAdCnt);
}

void DataManager::SetLogEventChapter(int chapter, bool isFbSave) {
  AutoSaved().SetInt(kLogEventChapter, userData.logEventChapter = chapter);
  Mirror(isFbSave, &ProgressMirror::SaveLogEventChapter);
}

bool DataManager::IsSkipForCoolTime() const {
  const std::optional<DateTime> last = LastInterstitialTime();
  // Measured with DateTime::Now, not with TimeManager's clock. If the setting is 60, an ad 59
  // seconds ago means skip and one 60 seconds ago does not. Without a stored time nothing is
  // skipped.
  return last && DateTime::Now() - *last < Settings().ToFloat(CoreSystem::Setting::INTERSTITIAL_AD_COOL_SEC_TIME_MAX);
}

void DataManager::SetLastInterstitialAdDisplayedTime() {
  Preferences().SetString(kLastInterstitialTime, DateTime::Now().ToString());
}

void DataManager::UpdateLastInterstitialAdDisplayedTime() {
  // Moves the stored time itself, not the present one, so repeated calls add up. 12:00:00 becomes
  // 12:02:00, and with a setting of 60 the skipping then ends at 12:03:00 instead of 12:01:00.
  if (const std::optional<DateTime> last = LastInterstitialTime())
    Preferences().SetString(kLastInterstitialTime, last->AddSeconds(kCoolTimeExtension).ToString());
}

// Hands out the stored text unparsed, so the caller has to deal with one that is no date.
std::string DataManager::GetLastRewardedAdDisplayTime() const { return Preferences().GetString(kLastRewardedAdTime); }

void DataManager::SetLastRewardedAdDisplayTime(DateTime time) {
  Preferences().SetString(kLastRewardedAdTime, time.ToString());
}

bool DataManager::GetCheckStopNotice(NoticeType type) const {
  const char* key = StopKey(type);
  // -1 is no day of a month, so a type with nothing stored gives false, as does one without a key.
  return key && Preferences().GetInt(key, -1) == DateTime::Now().Day();
}

void DataManager::SetCheckStopNotice(NoticeType type) {
  // A type without a key is ignored.
  if (const char* key = StopKey(type)) Preferences().SetInt(key, DateTime::Now().Day());
}

}  // namespace qirn::util
