/*
 * Keeps a count, the day it belongs to and the end of the cool-down, and writes every change
 * through to the preferences. Init has to come first, since the other methods work on the fields
 * it loads.
 */
#include "core/reward_ad_cool_time.h"

#include <algorithm>

#include "core/saturating.h"
#include "engine/storage/save_file.h"

namespace {

constexpr const char* kCountKey = "WatchingCountKey";
constexpr const char* kRecordKey = "RecordUnixTimestamp";
constexpr const char* kExpiryKey = "ExpireCoolTimeUnixTimestamp";

constexpr int kShortestSeconds = 30;
constexpr int kSecondsPerWatch = 10;
constexpr int kLongestSeconds = 300;

}  // namespace

void RewardADCoolTime::Init() {
  watchingCount = Preferences().GetInt(kCountKey);
  recordedDay = Preferences().GetDateTime(kRecordKey);
  expiry = Preferences().GetDateTime(kExpiryKey);
  // With no recorded day yet, the stored count is kept and taken as today's.
  if (recordedDay.IsMin()) StartDay(watchingCount);
}

void RewardADCoolTime::InitConfiguration() {
  if (!expiry.IsMin() && RemainingSeconds() <= 0) SetExpiry(DateTime::Min());
  if (!IsRecordOfToday()) StartDay(0);
}

void RewardADCoolTime::UpdateCoolTime() {
  // Set before the count goes up, because the length depends on the watches so far: 30 seconds at
  // 0, 40 at 1, and the full 300 from 27 on.
  SetExpiry(DateTime::Now().AddSeconds(CoolTimeSeconds()));
  if (IsRecordOfToday())
    SetWatchingCount(SaturatingAdd(watchingCount, 1));
  else
    StartDay(1);
}

void RewardADCoolTime::StartLongestCoolTime() { SetExpiry(DateTime::Now().AddSeconds(kLongestSeconds)); }

int RewardADCoolTime::CoolTimeSeconds() const {
  // A count from another day no longer matters, even before InitConfiguration resets it.
  if (!IsRecordOfToday()) return kShortestSeconds;
  return std::min(SaturatingAdd(kShortestSeconds, SaturatingMultiply(kSecondsPerWatch, watchingCount)),
                  kLongestSeconds);
}

double RewardADCoolTime::RemainingSeconds() const { return expiry.IsMin() ? 0 : expiry - DateTime::Now(); }

bool RewardADCoolTime::IsRecordOfToday() const { return DateTime::Now().DaysSince(recordedDay) == 0; }

void RewardADCoolTime::StartDay(int count) {
  SetWatchingCount(count);
  Preferences().SetDateTime(kRecordKey, recordedDay = DateTime::Now());
}

void RewardADCoolTime::SetWatchingCount(int count) { Preferences().SetInt(kCountKey, watchingCount = count); }

void RewardADCoolTime::SetExpiry(DateTime time) { Preferences().SetDateTime(kExpiryKey, expiry = time); }
