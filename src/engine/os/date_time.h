// A moment, to the millisecond. Its calendar fields are those of the device's time zone. The default value is the
// minimum, 0001-01-01 00:00:00, which stands for "no time".
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline namespace engine {

class DateTime {
 public:
  static constexpr double kMinute = 60;
  static constexpr double kHour = 60 * kMinute;
  static constexpr double kDay = 24 * kHour;

  constexpr DateTime() = default;
  static constexpr DateTime Min() { return {}; }
  // The device's clock, as the engine has it.
  static DateTime Now();
  // Results are kept within the years 1 to 9999, here and in the arithmetic.
  static DateTime FromUnixSeconds(double seconds);
  static DateTime FromLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

  // Reads what `ToString` writes and, as local time, "2026-12-26", "2026-12-26 10:00" and "2026-12-26 10:00:00".
  static std::optional<DateTime> Parse(std::string_view text);
  // The stored form, the same in every time zone: "2026-12-26T10:00:00Z". Whole seconds.
  std::string ToString() const;
  // For people: "2026-12-26 10:00:00", local time.
  std::string ToLocalString() const;

  constexpr bool IsMin() const { return *this == Min(); }
  constexpr double UnixSeconds() const { return static_cast<double>(unixMilliseconds) / 1000; }

  int Year() const;
  int Month() const;  // from 1
  int Day() const;    // of the month, from 1
  int Hour() const;
  int Minute() const;
  int Second() const;
  // The local midnight with which this day began.
  DateTime Date() const;
  // Local calendar days from `earlier` to this, whatever the times of day.
  int DaysSince(DateTime earlier) const;

  DateTime AddSeconds(double seconds) const { return FromUnixSeconds(UnixSeconds() + seconds); }
  // The same local time of day, `days` later.
  DateTime AddDays(int days) const;
  // In seconds.
  constexpr double operator-(DateTime earlier) const {
    return static_cast<double>(unixMilliseconds - earlier.unixMilliseconds) / 1000;
  }
  constexpr auto operator<=>(const DateTime&) const = default;

 private:
  std::int64_t unixMilliseconds = -62'135'596'800'000;
};

}  // namespace engine
