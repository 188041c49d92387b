/*
 * Turns drags and wheel notches into movement of a content object, whose anchored position is the
 * only record of where the view stands. A drag moves the content at once and gathers its distance,
 * while a wheel notch only adds to a distance still to go. The late update turns the gathered drag
 * into velocity and, when no drag is on, plays out inertia, wheel and spring in one step.
 * Positions run from 0 to Range() on each axis and leave that span only while overscrolled.
 */
#include "engine/ui/scroll_view.h"

#include "engine/os/time.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/mask.h"

inline namespace engine {
namespace {

constexpr float kWheelStep = 160;
constexpr float kOverscrollGive = 0.35f;
constexpr float kRestSpeed = 12;
// Rates of exponential decay, per second.
constexpr float kFriction = 2.6f;
constexpr float kSpring = 14;
constexpr float kWheelCatchUp = 18;
constexpr float kVelocityMemory = 25;

// Taking the time into the exponent makes decay independent of frame rate: two frames of 8 ms
// multiply to the same factor as one of 16 ms.
float Remaining(float rate) { return std::exp(-rate * Time::RealDelta()); }

// The share of `distance` to cover in this frame; the last half unit goes at once, so that movement really ends.
Vec2 Approach(Vec2 distance, float rate) {
  return distance.Length() < 0.5f ? distance : distance * (1 - Remaining(rate));
}

}  // namespace

ScrollView& ScrollView::AddTo(SceneObject& viewport, ScrollAxis axis) {
  const Vec2 anchorMin = axis == ScrollAxis::Horizontal ? Anchor::BottomLeft : Anchor::TopLeft;
  const Vec2 anchorMax = axis == ScrollAxis::Vertical ? Anchor::TopRight : Anchor::TopLeft;
  const Vec2 pivot = axis == ScrollAxis::Vertical     ? Anchor::Top
                     : axis == ScrollAxis::Horizontal ? Anchor::Left
                                                      : Anchor::TopLeft;
  viewport.Add<Mask>();
  return viewport.Add<ScrollView>(viewport.AddChild("Content", {anchorMin, anchorMax, pivot}), axis);
}

ScrollView::ScrollView(SceneObject& content, ScrollAxis axis)
    : content(content),
      axes{axis == ScrollAxis::Vertical ? 0.0f : 1.0f, axis == ScrollAxis::Horizontal ? 0.0f : 1.0f} {}

// Scrolling right by 100 puts the content at x -100, but scrolling down by 100 lifts it to y +100,
// so only x changes sign.
Vec2 ScrollView::Position() const { return content->AnchoredPosition() * Vec2{-1, 1}; }

void ScrollView::MoveContent(Vec2 position) { content->SetAnchoredPosition(position * Vec2{-1, 1}); }

void ScrollView::SetPosition(Vec2 position) {
  velocity = {};
  wheelLeft = {};
  MoveContent(Clamped(position));
}

Vec2 ScrollView::Range() const {
  const Vec2 excess = content->Size() - Object().Size();
  return Vec2{std::max(excess.x, 0.0f), std::max(excess.y, 0.0f)} * axes;
}

Vec2 ScrollView::Clamped(Vec2 position) const {
  const Vec2 range = Range();
  return {std::clamp(position.x, 0.0f, range.x), std::clamp(position.y, 0.0f, range.y)};
}

bool ScrollView::OnDragBegin(const Pointer& pointer) {
  const Vec2 travel = pointer.position - pointer.pressPosition;
  // The longer side of the travel decides, and a tie counts as vertical. A travel of (30, 10) is
  // refused by a vertical view, since axes.x is 0.
  if ((std::abs(travel.x) > std::abs(travel.y) ? axes.x : axes.y) == 0) return false;
  dragging = true;
  velocity = {};
  wheelLeft = {};
  onDragBegin.Raise();
  return true;
}

void ScrollView::OnDrag(const Pointer& pointer) {
  if (!dragging) return;
  const Vec2 before = Position();
  Vec2 step = Object().ToScreen().Inverse().Direction(pointer.delta) * Vec2{-1, 1} * axes;
  // Beyond an end the content follows at 35%, so a pull of 100 moves it 35. The position before
  // the step decides, so the step that crosses the end still counts in full.
  if (Clamped(before).x != before.x) step.x *= kOverscrollGive;
  if (Clamped(before).y != before.y) step.y *= kOverscrollGive;
  draggedThisFrame += step;
  MoveContent(before + step);
  onScrolled.Raise(Position());
}

void ScrollView::OnDragEnd(const Pointer& /*pointer*/) {
  if (std::exchange(dragging, false)) onDragEnd.Raise();
}

bool ScrollView::OnWheel(float notches) {
  const Vec2 step = axes.y != 0 ? Vec2{0, -notches * kWheelStep} : Vec2{-notches * kWheelStep, 0};
  // Notches add up, but the target stays in range: at 300 of 400, one notch of -1 aims at 460, is
  // held to 400 and leaves 100 to go.
  wheelLeft = Clamped(Position() + wheelLeft + step) - Position();
  velocity = {};
  return true;
}

void ScrollView::OnLateUpdate() {
  // Emptied ahead of the returns, so that no drag distance is counted in a later frame.
  const Vec2 dragged = std::exchange(draggedThisFrame, {});
  if (Time::RealDelta() <= 0) return;
  if (dragging) {
    // At 60 frames per second about 66% of the old velocity stays. Holding still before letting go
    // therefore fades it, and the content is not thrown.
    velocity = Lerp(dragged / Time::RealDelta(), velocity, Remaining(kVelocityMemory));
    return;
  }

  const Vec2 before = Position();
  const Vec2 wheelStep = Approach(wheelLeft, kWheelCatchUp);
  wheelLeft -= wheelStep;
  const Vec2 pushed = velocity * Time::RealDelta() + wheelStep;
  // Zero inside the range, else the way back to the nearest end.
  const Vec2 pull = Clamped(before + pushed) - (before + pushed);
  velocity = velocity *
             Vec2{Remaining(pull.x != 0 ? 3 * kSpring : kFriction), Remaining(pull.y != 0 ? 3 * kSpring : kFriction)};
  // Exponential decay alone would never reach zero.
  if (velocity.Length() < kRestSpeed) velocity = {};
  MoveContent(pull.Length() < 0.5f ? Clamped(before + pushed) : before + pushed + Approach(pull, kSpring));
  if (pushed != Vec2{}) onScrolled.Raise(Position());
}

void ScrollView::OnDisable() {
  dragging = false;
  velocity = {};
  wheelLeft = {};
}

}  // namespace engine
