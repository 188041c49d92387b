/*
 * Fades a colour over a rectangle, with one tween driving the coverage. Start replaces a running
 * fade and goes on from the present coverage; Draw turns that coverage into nothing, a full
 * rectangle or the patterns of the slots. PatternPainter gives each point a turn, and a point
 * takes on colour as the moving front passes its turn. The callback waits in whenDone until the
 * tween completes or another fade replaces it.
 */
#include "engine/ui/screen_fade.h"

#include <numbers>

#include "engine/graphics/draw_list.h"
#include "engine/graphics/draw_state.h"
#include "engine/graphics/polygon.h"
#include "engine/os/main_queue.h"

inline namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kIrisSegments = 64;
constexpr int kMostParts = 64;

// Draws one pattern over an area of the window. Every point has a turn, from 0 to 1, at which the colour reaches it.
class PatternPainter {
 public:
  // The front travels past 1 by the softness, so that at full coverage even the last point is
  // opaque. Softness stays above zero because ColorAt divides by it.
  PatternPainter(DrawList& list, const Rect& area, Color color, float coverage, const FadeParameters& parameters)
      : list(list),
        area(area),
        color(color),
        count(std::clamp(parameters.count, 1, kMostParts)),
        angle(parameters.angle * kPi / 180),
        softness(std::clamp(parameters.softness, 0.002f, 1.0f)),
        front(coverage * (1 + softness)) {}

  void Wipe() const { Sweep(Polygon(area, {}, color), Travel()); }

  void Blinds() const {
    for (int slat = 0; slat < count; ++slat) {
      // Stretches the travel so that each slat has its own run from 0 to 1, and the two cuts keep
      // just that strip. With four slats, travel 0.3 is turn 0.2 of slat 1.
      const Ramp turn = Travel() * static_cast<float>(count) + static_cast<float>(-slat);
      Polygon polygon(area, {}, color);
      polygon.Cut(turn);
      polygon.Cut(-turn + 1);
      Sweep(polygon, turn);
    }
  }

  void Iris() const {
    const float reach = area.Size().Length() / 2;
    // Turn 0 is the circle through the area's corners and turn 1 its centre. The first ring blends
    // from the front to full colour, the second fills outwards. It ends at 1.1 times the radius
    // because the straight sides of 64 segments run slightly inside the circle and would leave the
    // corners bare.
    const float turns[] = {std::min(front, 1.0f), std::max(front - softness, 0.0f), -0.1f};
    const auto corner = [&](int segment, float turn) {
      const float around = 2 * kPi * static_cast<float>(segment % kIrisSegments) / kIrisSegments;
      return Corner{area.Center() + Vec2{std::cos(around), std::sin(around)} * reach * (1 - turn), {}, ColorAt(turn)};
    };
    for (int ring = 0; ring < 2; ++ring) {
      for (int i = 0; i < kIrisSegments; ++i) {
        Polygon part{corner(i, turns[ring]), corner(i, turns[ring + 1]), corner(i + 1, turns[ring + 1]),
                     corner(i + 1, turns[ring])};
        list.AddPolygon(part, nullptr, area);
      }
    }
  }

  void Dissolve() const {
    // Rounded up, so there are never more columns than count: 1000 pixels in 64 cells give a side
    // of 16 and 63 columns.
    const float side = std::ceil(area.Width() / static_cast<float>(count));
    std::uint32_t noise = 1;  // the same order on every frame
    for (Vec2 cell = area.min; cell.y < area.max.y; cell.y += side) {
      for (cell.x = area.min.x; cell.x < area.max.x; cell.x += side) {
        noise = noise * 1664525 + 1013904223;
        // The upper 16 bits become a turn from 0 to just below 1; the low bits of such a generator
        // repeat in short cycles.
        list.AddRect({cell, cell + Vec2{side, side}}, {}, ColorAt(static_cast<float>(noise >> 16) / 0x10000), area);
      }
    }
  }

 private:
  Color ColorAt(float turn) const {
    // With softness 0.15 and coverage 0.5 the front is at 0.575: turns up to 0.425 have full
    // colour, 0.5 has half, and from 0.575 on there is none.
    return color.WithAlpha(color.a * std::clamp((front - turn) / softness, 0.0f, 1.0f));
  }

  // From 0 where the edge enters the area to 1 where it leaves.
  Ramp Travel() const {
    // The sine is negated because pixel rows count downwards while the angle turns anticlockwise.
    const Vec2 direction{std::cos(angle), -std::sin(angle)};
    const float length = std::abs(direction.x) * area.Width() + std::abs(direction.y) * area.Height();
    // At angle 0 and a width of 800, the left edge gives -400 / 800 + 0.5 = 0 and the right edge
    // 1.
    return Ramp::Through(area.Center(), direction / length) + 0.5f;
  }

  void Sweep(const Polygon& polygon, const Ramp& turn) const {
    // The clamp in ColorAt bends the colour at both ends of the soft edge, which corner colours on
    // an undivided polygon could not show.
    polygon.SplitAlong((-turn + front) * (1 / softness), [&](Polygon& part) {
      for (Corner& corner : part.Corners()) corner.color = ColorAt(turn(corner.position));
      list.AddPolygon(part, nullptr, area);
    });
  }

  DrawList& list;
  Rect area;
  Color color;
  int count;
  float angle;
  float softness;
  float front;  // the latest turn that has any colour
};

}  // namespace

void ScreenFade::Cover(Action done) { Start(1, std::move(done)); }

void ScreenFade::Uncover(Action done) { Start(0, std::move(done)); }

void ScreenFade::Start(float target, Action done) {
  fade.Kill();
  if (Action replaced = std::exchange(whenDone, std::move(done))) {
    // Posted instead of called, so that the replaced callback does not run inside Cover or
    // Uncover.
    MainQueue::Current()->Post(Tie(this, std::move(replaced)));
  }
  // Without a positive duration the coverage jumps at once, yet the tween still runs from target
  // to target so that its completion calls done.
  if (!(duration > 0)) coverage = target;
  MarkChanged();
  fade = tween::Value(this, coverage, target, duration, [this](float value) { Change(coverage, value); })
             .SetEase(Ease::InOutSine)
             .OnComplete(this, [this, target] {
               Change(coverage, target);
               // Both members are cleared before the call, so done may start another fade without
               // its tween or callback being wiped here.
               fade = nullptr;
               Call(std::exchange(whenDone, nullptr));
             });
}

void ScreenFade::Draw(DrawList& list, const DrawState& state) {
  const Rect area = state.toPixels.Bounds(state.rect).Intersect(state.clip);
  if (coverage <= 0 || area.IsEmpty()) return;
  const Color tint = color.WithAlpha(color.a * state.alpha);
  // Full coverage skips the slots, so a translucent colour is laid on once however many patterns
  // are in use.
  if (coverage >= 1) return list.AddRect(area, {}, tint, area);

  for (const std::optional<FadeSlot>& slot : slots) {
    if (!slot) continue;
    const PatternPainter painter(list, area, tint, coverage, slot->parameters);
    switch (slot->pattern) {
      case FadePattern::Iris:
        painter.Iris();
        break;
      case FadePattern::Blinds:
        painter.Blinds();
        break;
      case FadePattern::Wipe:
        painter.Wipe();
        break;
      case FadePattern::Dissolve:
        painter.Dissolve();
        break;
      default:
        list.AddRect(area, {}, tint.WithAlpha(tint.a * coverage), area);
    }
  }
}

}  // namespace engine
