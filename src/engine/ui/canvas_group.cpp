#include "engine/ui/canvas_group.h"

#include "engine/os/time.h"

inline namespace engine {
namespace {

// A press at the very end of the opening lands, however the clock rounds.
constexpr double kClockSlack = 1e-3;

}  // namespace

void CanvasGroup::HoldPressesWhileOpening(float openingSeconds) {
  const double now = Time::RealNow();
  openingEnds = now + openingSeconds - kClockSlack;
  // The press that opened it, if one did: it began a moment ago.
  opener = Input::LastPress();
  if (opener && now - opener->realTime >= Input::kDoubleTapSeconds) opener.reset();
}

bool CanvasGroup::HoldsPressAt(Vec2 point) const {
  const double now = Time::RealNow();
  if (now < openingEnds) return true;
  return opener && now - opener->realTime < Input::kDoubleTapSeconds &&
         (point - opener->position).Length() <= Input::kDoubleTapReach;
}

}  // namespace engine
