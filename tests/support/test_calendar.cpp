/*
 * Stores a moment together with the steady-clock reading at which it was set, and tells the time
 * as that moment plus the steady time since. One mutex guards the pair, so a reader never joins a
 * new moment to an old reading. A listener resets the pair as each test starts.
 */
#include "tests/support/test_calendar.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>

namespace test::calendar {
namespace {

using SteadyClock = std::chrono::steady_clock;

struct Setting {
  std::mutex mutex;
  double unixSeconds = OrdinaryDay().UnixSeconds();
  SteadyClock::time_point setAt = SteadyClock::now();
};

Setting& TheSetting() {
  static Setting setting;
  return setting;
}

// Every test starts on the ordinary day, whatever the one before it chose.
class BackToTheOrdinaryDay : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { Set(OrdinaryDay()); }
};

// Runs during static initialisation; the listener list then owns the listener and deletes it.
[[maybe_unused]] const bool registered = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new BackToTheOrdinaryDay);
  return true;
}();

}  // namespace

DateTime OrdinaryDay() { return DateTime::FromLocal(2026, 6, 15, 12); }

double UnixNow() {
  Setting& setting = TheSetting();
  const std::scoped_lock lock(setting.mutex);
  // 90 seconds after the ordinary noon was set, this gives 12:01:30.
  return setting.unixSeconds + std::chrono::duration<double>(SteadyClock::now() - setting.setAt).count();
}

DateTime Now() { return DateTime::FromUnixSeconds(UnixNow()); }

void Set(DateTime moment) {
  Setting& setting = TheSetting();
  const std::scoped_lock lock(setting.mutex);
  setting.unixSeconds = moment.UnixSeconds();
  setting.setAt = SteadyClock::now();
}

}  // namespace test::calendar
