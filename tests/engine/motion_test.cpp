/*
 * Checks timing to the frame: routines and tween callbacks write the current frame number into a
 * list, which is compared whole after the wait. At sixty frames a second, half a second reads as
 * 30. The fixture supplies one object and a component that owns the routines, so a routine or
 * callback that was cut short shows as an entry that is missing.
 */
#include "engine/motion/tween.h"
#include "engine/os/time.h"
#include "engine/ui/canvas_group.h"
#include "tests/support/engine_test.h"

namespace {

using testing::ElementsAre;
using Frames = std::vector<std::int64_t>;

class MotionTest : public test::EngineTest {
 protected:
  // Both refer to things the scene owns, and host is made from object, so object has to be
  // declared first.
  SceneObject& object = Scene::Root().AddChild("Object", Place::Centered({100, 100}));
  Component& host = object.Add<Component>();
  Frames frames;
};

Routine EndAtOnce() { co_return; }

Routine Pause(float seconds) { co_await Seconds(seconds); }

Routine WaitForEverything(Frames* frames) {
  const auto mark = [frames] { frames->push_back(Time::Frame()); };
  mark();
  co_await NextFrame();
  mark();
  co_await EndOfFrame();
  mark();
  co_await Seconds(0);
  mark();
  co_await EndAtOnce();
  mark();
  co_await Pause(1);
  mark();
  co_await Until([] { return true; });
  mark();
  // Forty characters are more than a string usually keeps inside itself, so the condition owns
  // heap memory that has to live until frame 30 + 40 = 70.
  co_await Until([text = std::string(40, 'x')] { return Time::Frame() >= 30 + std::ssize(text); });
  mark();
}

TEST_F(MotionTest, EachWaitEndsInItsFrame) {
  const RoutineHandle handle = host.StartRoutine(WaitForEverything(&frames));
  EXPECT_TRUE(handle);
  test::Wait(2);
  // In order: the start at 0, the next frame 1, the end of that same frame 1, a wait of zero
  // seconds 2, a nested routine that ends at once 3, a nested second 63, a condition already true
  // 63, and the last condition 70.
  EXPECT_THAT(frames, ElementsAre(0, 1, 1, 2, 3, 63, 63, 70));
  EXPECT_FALSE(handle);
  // A routine that finishes inside StartRoutine leaves a handle that is already false.
  EXPECT_FALSE(host.StartRoutine(EndAtOnce()));
}

// The wait is taken by value, so the routine keeps its own copy while it is suspended.
Routine MarkAfter(Wait wait, Frames* frames) {
  co_await wait;
  frames->push_back(Time::Frame());
}

TEST_F(MotionTest, OnlyGameTimeFollowsTheTimeScale) {
  // At half speed, game time needs twice the frames: 0.25 and 0.5 real seconds end at 15 and 30,
  // while 0.5 and 1 game seconds end at 60 and 120.
  Time::SetScale(0.5f);
  host.StartRoutine(MarkAfter(RealSeconds(0.5), &frames));
  host.StartRoutine(MarkAfter(Seconds(0.5), &frames));
  const auto mark = [&] { frames.push_back(Time::Frame()); };
  tween::DelayedCall(host, 0.25f, mark).SetRealTime();
  tween::DelayedCall(host, 1, mark);
  test::Wait(3);
  EXPECT_THAT(frames, ElementsAre(15, 30, 60, 120));
}

// The empty vector throws only after a frame has passed, so the error arises when the routine is
// resumed and not inside StartRoutine.
Routine Fail() {
  co_await NextFrame();
  (void)std::vector<int>().at(0);
}

Routine AwaitFailure(Frames* frames) {
  co_await Fail();
  // Reached only if the error did not pass through co_await, and -1 would then show in the list.
  frames->push_back(-1);
}

TEST_F(MotionTest, ARoutineEndsWithItsErrorOrItsObjectsDeactivation) {
  const RoutineHandle failing = host.StartRoutine(AwaitFailure(&frames));
  host.StartRoutine(MarkAfter(NextFrame(), &frames));
  const RoutineHandle slow = host.StartRoutine(MarkAfter(Seconds(1), &frames));
  test::StepFrames(2);
  EXPECT_FALSE(failing);
  ExpectError("a routine failed");

  // Going off and on again with no frame between still ends the routine for good. The single 1 in
  // the list comes from the neighbour that ran on in the frame of the failure.
  object.SetActive(false);
  object.SetActive(true);
  EXPECT_FALSE(slow);
  test::Wait(2);
  EXPECT_THAT(frames, ElementsAre(1));
}

TEST_F(MotionTest, ATweenStartsFromWhatItFindsAfterItsDelayAndLoopsBack) {
  tween::MoveX(object, 100, 1).SetRelative().SetEase(Ease::Linear).SetDelay(0.5f).SetLoops(2, LoopType::Yoyo);
  test::Wait(0.25f);
  object.SetLocalPosition({50, 0});
  test::Wait(0.25f);
  // The move starts from the 50 set during its delay and goes to 150. Samples half a second apart
  // give 100 and 150, then 100 and 50 on the way back, so the delay is served only once.
  for (const float x : {100, 150, 100, 50}) {
    test::Wait(0.5f);
    EXPECT_NEAR(object.LocalPosition().x, x, 0.1f);
  }
  EXPECT_FALSE(tween::IsTweening(object));
}

TEST_F(MotionTest, KillingByTargetSparesOtherTargetsAndCompletesOnlyWhenAsked) {
  auto& group = object.Add<CanvasGroup>();
  std::string calls;
  tween::Fade(group, 0, 1).OnComplete(host, [&] { calls += "faded "; }).OnKill(host, [&] { calls += "ended"; });
  tween::Scale(object, 2, 1).OnComplete(host, [&] { calls += "scaled "; });
  test::Wait(0.5f);
  // The fade targets the group and the scaling the object, so this kill spares the fade and calls
  // no completion. With the flag, the fade jumps to its end value and calls OnComplete before
  // OnKill.
  tween::Kill(object);
  EXPECT_TRUE(tween::IsTweening(group));
  tween::Kill(group, true);
  test::Wait(1);
  EXPECT_EQ(calls, "faded ended");
  EXPECT_EQ(group.Alpha(), 0);
  EXPECT_LT(object.Scale().x, 2);
}

TEST_F(MotionTest, ASequenceRunsItsPartsInOrderOnEveryLoop) {
  const auto mark = [&] { frames.push_back(Time::Frame()); };
  const Tween sequence = tween::MakeSequence(host)
                             .AppendCallback(mark)
                             .Append(tween::Scale(object, 2, 0.5f).OnComplete(host, mark))
                             .Join(tween::Rotate(object, 90, 0.25f).OnComplete(host, mark))
                             .AppendInterval(0.25f)
                             .Append(tween::Scale(object, 3, 0.25f))
                             .SetLoops(2)
                             .OnComplete(host, mark);
  test::Wait(1.1f);
  // The second round starts from scale 1 again; coming from the 3 that the first one reached, it
  // would still be above 2 here.
  EXPECT_LT(object.Scale().x, 2);
  test::Wait(1);
  // A round lasts 0.5 + 0.25 + 0.25 seconds. Join runs the rotation beside the first scaling,
  // hence 15 before 30, and 120 is the completion of the whole sequence.
  EXPECT_THAT(frames, ElementsAre(1, 15, 30, 60, 75, 90, 120));
  EXPECT_EQ(object.Scale().x, 3);
  EXPECT_FALSE(sequence);
}

TEST_F(MotionTest, PunchesAndShakesEndWhereTheyBegan) {
  tween::PunchScale(object, {0.2f, 0.2f}, 0.5f);
  tween::Shake(object, 20, 0.5f, 50);
  test::Wait(0.1f);
  EXPECT_GT(object.Scale().x, 1.1f);
  EXPECT_NE(object.LocalPosition(), Vec2{});
  test::Wait(0.5f);
  // Exact equality holds because the resting values are put back, not merely approached.
  EXPECT_EQ(object.Scale(), (Vec2{1, 1}));
  EXPECT_EQ(object.LocalPosition(), Vec2{});
}

}  // namespace
