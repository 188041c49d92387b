// Counts the rewarded videos watched today, and keeps the pause between them, which grows with the count.
#pragma once

#include <cstdint>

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
  std::int64_t RemainingSeconds() const;

 private:
  bool IsRecordOfToday() const;
  void StartDay(int count);
  void SetWatchingCount(int count);
  void SetExpiry(std::int64_t timestamp);

  int watchingCount = 0;
  // Seconds from 1970 to the device's local clock reading.
  std::int64_t recordUnixTimestamp = 0;
  std::int64_t expireCoolTimeUnixTimestamp = 0;  // 0: none
};
