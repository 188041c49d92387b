// Counts the rewarded videos watched today, and keeps the pause between them, which grows with the count.
#pragma once

#include "engine/os/date_time.h"

class RewardADCoolTime {
 public:
  // Reads the book from the preferences.
  void Init();
  // Clears a cool-down that has run out, and starts the count again on a new day.
  void InitConfiguration();
  // Records a watch and starts its cool-down.
  void UpdateCoolTime();
  void StartLongestCoolTime();

  int WatchingCount() const { return watchingCount; }
  // The length, in seconds, of the cool-down that the next watch starts.
  int CoolTimeSeconds() const;
  // 0 without a cool-down, and below 0 once it has run out.
  double RemainingSeconds() const;

 private:
  bool IsRecordOfToday() const;
  void StartDay(int count);
  void SetWatchingCount(int count);
  void SetExpiry(DateTime time);

  int watchingCount = 0;
  DateTime recordedDay;  // a moment of the day that the count belongs to
  DateTime expiry;       // the minimum: no cool-down
};
