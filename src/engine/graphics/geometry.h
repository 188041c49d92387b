// Plane geometry. Layout space has y pointing up; window pixels have y pointing down.
#pragma once

#include <algorithm>
#include <cmath>

inline namespace engine {

struct Vec2 {
  float x = 0;
  float y = 0;

  constexpr bool operator==(const Vec2&) const = default;
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
  constexpr Vec2 operator*(float k) const { return {x * k, y * k}; }
  constexpr Vec2 operator/(float k) const { return {x / k, y / k}; }
  constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
  float Length() const { return std::hypot(x, y); }
};

struct Rect {
  Vec2 min;
  Vec2 max;

  constexpr bool operator==(const Rect&) const = default;
  constexpr Vec2 Size() const { return max - min; }
  constexpr float Width() const { return max.x - min.x; }
  constexpr float Height() const { return max.y - min.y; }
  constexpr Vec2 Center() const { return At({0.5f, 0.5f}); }
  // The point at a fraction of the rectangle: (0, 0) is `min`, (1, 1) is `max`.
  constexpr Vec2 At(Vec2 fraction) const { return min + Size() * fraction; }
  constexpr bool IsEmpty() const { return !(max.x > min.x && max.y > min.y); }
  constexpr bool Contains(Vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
  constexpr Rect Intersect(const Rect& o) const {
    return {{std::max(min.x, o.min.x), std::max(min.y, o.min.y)}, {std::min(max.x, o.max.x), std::min(max.y, o.max.y)}};
  }
};

// Distances from the four edges of a rectangle, inwards.
struct Insets {
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;

  constexpr bool operator==(const Insets&) const = default;
  static constexpr Insets All(float inset) { return {inset, inset, inset, inset}; }
  constexpr Vec2 Total() const { return {left + right, top + bottom}; }
};

// An affine map: a point p goes to xAxis * p.x + yAxis * p.y + origin.
struct Transform {
  Vec2 xAxis{1, 0};
  Vec2 yAxis{0, 1};
  Vec2 origin;

  // Scales, then turns anticlockwise, then moves.
  static Transform From(Vec2 position, float degrees, Vec2 scale);

  constexpr Vec2 operator()(Vec2 p) const { return Direction(p) + origin; }
  constexpr Vec2 Direction(Vec2 d) const { return xAxis * d.x + yAxis * d.y; }
  // Applies `inner` first.
  constexpr Transform operator*(const Transform& inner) const {
    return {Direction(inner.xAxis), Direction(inner.yAxis), (*this)(inner.origin)};
  }
  constexpr float Determinant() const { return xAxis.x * yAxis.y - xAxis.y * yAxis.x; }
  // A map that flattens the plane has no inverse; the result then sends everything to the origin.
  Transform Inverse() const;
  Rect Bounds(const Rect& rect) const;
};

template <class T>
constexpr T Lerp(const T& from, const T& to, float t) {
  return from + (to - from) * t;
}

}  // namespace engine
