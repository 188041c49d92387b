// The calendar that tests run on, in place of the machine's, so that no outcome depends on the day or the hour at which
// a test runs. The test engine, the headless game and its throw-away backend all read it. Each test begins at noon of
// an ordinary day, on which no dated event runs; a test that needs another moment sets it before it starts the game,
// and the calendar goes on from there at the pace of the steady clock.
#pragma once

#include "engine/os/date_time.h"

namespace test::calendar {

// 2026-06-15 12:00, local time.
DateTime OrdinaryDay();

// Seconds since 1970 UTC. Any thread may ask.
double UnixNow();
DateTime Now();

// For the rest of the running test.
void Set(DateTime moment);

}  // namespace test::calendar
