/*
 * Converts between a count of milliseconds since 1970 and calendar fields, in UTC or the device's
 * time zone, and reads and writes the text forms. The C library does the calendar arithmetic. The
 * field getters go through the local conversion; the start of a day and the adding of days take
 * those fields apart and rebuild a moment from them, so that the zone's offset is worked out
 * afresh for the new date.
 */
#include "engine/os/date_time.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/os/time.h"

inline namespace engine {
namespace {

constexpr double kLatestSeconds = 253'402'300'799;  // the last second of the year 9999
constexpr int kTmBaseYear = 1900;

// Takes fields outside their usual range, as mktime and timegm normalise them; `AddDays` relies on
// this.
std::tm Fields(int year, int month, int day, int hour, int minute, int second) {
  std::tm fields{};
  fields.tm_year = year - kTmBaseYear;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = hour;
  fields.tm_min = minute;
  fields.tm_sec = second;
  // Lets mktime find out whether summer time applies on that date.
  fields.tm_isdst = -1;
  return fields;
}

// Rounds down, not towards zero: half a second before 1970 belongs to second -1, not to second 0.
std::time_t WholeSeconds(DateTime time) { return static_cast<std::time_t>(std::floor(time.UnixSeconds())); }

std::tm UtcFields(DateTime time) {
  const std::time_t seconds = WholeSeconds(time);
  std::tm fields{};
  gmtime_r(&seconds, &fields);
  return fields;
}

// The minimum has the same fields in every time zone.
std::tm LocalFields(DateTime time) {
  if (time.IsMin()) return UtcFields(time);
  const std::time_t seconds = WholeSeconds(time);
  std::tm fields{};
  localtime_r(&seconds, &fields);
  return fields;
}

std::string Format(const std::tm& fields, char separator) {
  return fmt::format("{:04}-{:02}-{:02}{}{:02}:{:02}:{:02}", fields.tm_year + kTmBaseYear, fields.tm_mon + 1,
                     fields.tm_mday, separator, fields.tm_hour, fields.tm_min, fields.tm_sec);
}

std::chrono::year_month_day CalendarDay(int year, int month, int day) { return std::chrono::year(year) / month / day; }

// Reads a text from the front. A step that succeeds consumes what it read; one that fails leaves
// the rest as it was, so an optional part can simply be tried.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : rest(text) {}

  bool Skip(char wanted) {
    if (!rest.starts_with(wanted)) return false;
    rest.remove_prefix(1);
    return true;
  }

  bool Number(int& value, size_t fewestDigits, size_t mostDigits) {
    // With digits up to the end, the search gives npos, and the minimum turns that into the length
    // of the rest. The limit on digits is checked before the sum is built, which keeps it within
    // an int.
    const size_t digits = std::min(rest.find_first_not_of("0123456789"), rest.size());
    if (digits < fewestDigits || digits > mostDigits) return false;
    value = 0;
    for (const char digit : rest.substr(0, digits)) value = value * 10 + (digit - '0');
    rest.remove_prefix(digits);
    return true;
  }

  void SkipBlanks() { rest.remove_prefix(std::min(rest.find_first_not_of(" \t\r\n"), rest.size())); }
  bool AtEnd() const { return rest.empty(); }

 private:
  std::string_view rest;
};

}  // namespace

DateTime DateTime::Now() { return FromUnixSeconds(Time::UnixNow()); }

DateTime DateTime::FromUnixSeconds(double seconds) {
  DateTime time;
  // `time` starts as the minimum and stays so for anything earlier, and for NaN, as the comparison
  // is then false. The upper bound is applied before the multiplication, so the rounding cannot
  // overflow.
  if (seconds > time.UnixSeconds()) time.unixMilliseconds = std::llround(std::min(seconds, kLatestSeconds) * 1000);
  return time;
}

DateTime DateTime::FromLocal(int year, int month, int day, int hour, int minute, int second) {
  std::tm fields = Fields(year, month, day, hour, minute, second);
  // Fields at or before the minimum give the minimum in every zone, the counterpart of
  // `LocalFields`. Otherwise a zone five hours behind UTC would turn 0001-01-01 00:00 into 05:00
  // UTC, which is no longer "no time". timegm works on a copy because it rewrites its argument.
  if (std::tm asUtc = fields; timegm(&asUtc) <= WholeSeconds(Min())) return Min();
  return FromUnixSeconds(static_cast<double>(std::mktime(&fields)));
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  bool isUtc = false;
  Scanner in(text);
  in.SkipBlanks();
  if (!(in.Number(year, 4, 4) && in.Skip('-') && in.Number(month, 1, 2) && in.Skip('-') && in.Number(day, 1, 2))) {
    return std::nullopt;
  }
  in.SkipBlanks();
  if (!in.AtEnd()) {
    // The result is ignored, since blanks may separate date and time instead.
    in.Skip('T');
    if (!(in.Number(hour, 1, 2) && in.Skip(':') && in.Number(minute, 2, 2))) return std::nullopt;
    if (in.Skip(':') && !in.Number(second, 2, 2)) return std::nullopt;
    isUtc = in.Skip('Z');
    in.SkipBlanks();
  }
  // The day is checked against its month, so "2026-02-30" is refused; mktime would quietly make it
  // 2 March.
  if (!in.AtEnd() || year < 1 || !CalendarDay(year, month, day).ok() || hour > 23 || minute > 59 || second > 59) {
    return std::nullopt;
  }
  if (!isUtc) return FromLocal(year, month, day, hour, minute, second);
  std::tm fields = Fields(year, month, day, hour, minute, second);
  return FromUnixSeconds(static_cast<double>(timegm(&fields)));
}

std::string DateTime::ToString() const { return Format(UtcFields(*this), 'T') + 'Z'; }
std::string DateTime::ToLocalString() const { return Format(LocalFields(*this), ' '); }

int DateTime::Year() const { return LocalFields(*this).tm_year + kTmBaseYear; }
int DateTime::Month() const { return LocalFields(*this).tm_mon + 1; }
int DateTime::Day() const { return LocalFields(*this).tm_mday; }
int DateTime::Hour() const { return LocalFields(*this).tm_hour; }
int DateTime::Minute() const { return LocalFields(*this).tm_min; }
int DateTime::Second() const { return LocalFields(*this).tm_sec; }

DateTime DateTime::Date() const { return FromLocal(Year(), Month(), Day()); }

// Subtracts calendar dates, not moments, so a day of 23 or 25 hours still counts as one, and 23:59
// to 00:01 the next day gives 1.
int DateTime::DaysSince(DateTime earlier) const {
  const auto dayOf = [](DateTime time) {
    return std::chrono::sys_days(CalendarDay(time.Year(), time.Month(), time.Day()));
  };
  return static_cast<int>((dayOf(*this) - dayOf(earlier)).count());
}

DateTime DateTime::AddDays(int days) const {
  // More than the roughly 3.65 million days between the years 1 and 9999, so the clamp changes no
  // result and only keeps the sum below from overflowing.
  constexpr int kDaysInRange = 4'000'000;
  const int day = Day() + std::clamp(days, -kDaysInRange, kDaysInRange);
  const double fraction = UnixSeconds() - std::floor(UnixSeconds());
  // The day may lie far outside the month: 26 December plus 10 days goes in as 36 December and
  // comes out as 5 January. The fields hold whole seconds, so the fraction is added back.
  return FromLocal(Year(), Month(), day, Hour(), Minute(), Second()).AddSeconds(fraction);
}

}  // namespace engine
