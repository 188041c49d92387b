/*
 * Adds up the frame steps into a scaled clock and a real one, and derives the calendar time from
 * the system's clock or, with a manual clock, from the start time plus the real clock.
 */
#include "engine/os/time.h"

#include <algorithm>
#include <chrono>

#include "engine/engine.h"
#include "engine/scene/local.h"

inline namespace engine {
namespace {

double SystemUnixNow() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

double CalendarAtStart() {
  const double given = Engine::Current().Options().calendarStart;
  // Zero means that no start was given.
  return given != 0 ? given : SystemUnixNow();
}

struct Clocks {
  float delta = 0;
  float realDelta = 0;
  float scale = 1;
  double now = 0;
  double realNow = 0;
  std::int64_t frame = 0;
  double unixAtStart = CalendarAtStart();
  double calendarShift = 0;
};

}  // namespace

float Time::Delta() { return Local<Clocks>().delta; }
float Time::RealDelta() { return Local<Clocks>().realDelta; }
double Time::Now() { return Local<Clocks>().now; }
double Time::RealNow() { return Local<Clocks>().realNow; }
std::int64_t Time::Frame() { return Local<Clocks>().frame; }
float Time::Scale() { return Local<Clocks>().scale; }
// A negative scale would make `Now` run backwards.
void Time::SetScale(float scale) { Local<Clocks>().scale = std::max(scale, 0.0f); }

double Time::UnixNow() {
  const Clocks& clocks = Local<Clocks>();
  const bool manual = Engine::Current().Options().manualClock;
  return (manual ? clocks.unixAtStart + clocks.realNow : SystemUnixNow()) + clocks.calendarShift;
}

// Corrects the shift already in force: if the clock reads 100 with a shift of 20, setting 150
// makes the shift 70.
void Time::SetUnixNow(double seconds) { Local<Clocks>().calendarShift += seconds - UnixNow(); }

void Time::Advance(float realDelta) {
  Clocks& clocks = Local<Clocks>();
  clocks.realDelta = realDelta;
  // At scale 0 the scaled clock stands still, while the real clock and the frame count go on.
  clocks.delta = realDelta * clocks.scale;
  clocks.realNow += clocks.realDelta;
  clocks.now += clocks.delta;
  ++clocks.frame;
}

}  // namespace engine
