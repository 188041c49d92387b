// A small convex polygon on its way to the draw list. Cutting it interpolates whatever its corners carry.
#pragma once

#include <initializer_list>
#include <memory>
#include <span>

#include "engine/graphics/color.h"
#include "engine/graphics/geometry.h"

inline namespace engine {

struct Corner {
  Vec2 position;
  Vec2 uv;
  Color color;

  bool operator==(const Corner&) const = default;
};

// A number that changes linearly across the plane, such as the distance from a line.
struct Ramp {
  Vec2 slope;
  float offset = 0;

  // Zero on the line through `point` that is square to `slope`.
  static constexpr Ramp Through(Vec2 point, Vec2 slope) { return {slope, -slope.x * point.x - slope.y * point.y}; }
  constexpr float operator()(Vec2 p) const { return slope.x * p.x + slope.y * p.y + offset; }
  constexpr Ramp operator-() const { return {-slope, -offset}; }
  constexpr Ramp operator+(float k) const { return {slope, offset + k}; }
  constexpr Ramp operator*(float k) const { return {slope * k, offset * k}; }
};

class Polygon {
 public:
  static constexpr size_t kCapacity = 72;

  Polygon() {}
  Polygon(std::initializer_list<Corner> list);
  // `uv.min` goes to `rect.min`.
  Polygon(const Rect& rect, const Rect& uv, Color color);

  // Corners beyond the capacity are dropped.
  void Add(const Corner& corner) {
    if (count < kCapacity) std::construct_at(&corners[count++], corner);
  }
  std::span<Corner> Corners() { return {corners, count}; }
  std::span<const Corner> Corners() const { return {corners, count}; }
  bool IsEmpty() const { return count < 3; }

  // Keeps the part where `side` is not negative.
  void Cut(const Ramp& side);
  void Map(const Transform& transform);

  // Hands `visit` the parts in which `ramp` is below 0, between 0 and 1, and above 1, so that a blend that stops at
  // those values can be carried by the corners.
  template <class Visit>
  void SplitAlong(const Ramp& ramp, Visit visit) const {
    Polygon below = *this, between = *this, above = *this;
    below.Cut(-ramp);
    between.Cut(ramp);
    between.Cut(-ramp + 1);
    above.Cut(ramp + -1);
    for (Polygon* part : {&below, &between, &above}) {
      if (!part->IsEmpty()) visit(*part);
    }
  }

 private:
  size_t count = 0;
  union {
    Corner corners[kCapacity];  // in a union, so that unused ones cost nothing to construct
  };
};

}  // namespace engine
