// A reading of a wall clock, to the millisecond and without a time zone. The default value, year 1, stands for no time.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class DateTime {
 public:
  constexpr DateTime() = default;
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

  static constexpr DateTime Min() { return {}; }
  static DateTime UnixEpoch() { return {1970, 1, 1}; }
  // The device's clock. Anything that a player could gain by changing it uses TimeManager's instead.
  static DateTime Now();
  static DateTime UtcNow();
  // What the device's time zone shows at that many seconds after 1970 UTC.
  static DateTime FromUnix(double seconds);

  // "2025-03-09 14:05:00", the form used in tables, saves and the cloud. It is also a valid database key.
  std::string ToString() const;
  // Also takes "/" or "." in the date, "T" before the time, and no seconds or no time at all.
  static std::optional<DateTime> Parse(std::string_view text);

  bool IsMin() const { return milliseconds == 0; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  // The start of this day.
  DateTime Date() const;

  // The results stay within the years 1 to 9999.
  DateTime AddSeconds(double seconds) const;
  DateTime AddDays(double days) const { return AddSeconds(days * kSecondsPerDay); }
  // In seconds.
  double operator-(DateTime earlier) const { return static_cast<double>(milliseconds - earlier.milliseconds) / 1000; }
  auto operator<=>(const DateTime&) const = default;

  static constexpr int kSecondsPerDay = 24 * 60 * 60;

 private:
  std::int64_t milliseconds = 0;  // since the start of year 1
};
