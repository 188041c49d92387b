/*
 * Builds one endless sequence when created, which enabling restarts from the first punch and
 * disabling pauses.
 */
#include "framework/effects/alert_tween.h"

namespace {

constexpr float kPunchSeconds = 0.2f;
constexpr float kRestSeconds = 5;

}  // namespace

void AlertTween::OnCreate() {
  sequence = tween::MakeSequence(this)
                 .Append(tween::PunchScale(Object(), punchvec, kPunchSeconds))
                 .Append(tween::PunchScale(Object(), punchvec, kPunchSeconds))
                 .AppendInterval(kRestSeconds);
  // One round lasts 0.2 + 0.2 + 5 = 5.4 seconds.
  sequence.SetLoops(Tween::kForever);
}
