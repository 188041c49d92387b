/*
 * Builds and inverts affine maps, and finds the upright box around a mapped rectangle.
 */
#include "engine/graphics/geometry.h"

#include <numbers>

inline namespace engine {

Transform Transform::From(Vec2 position, float degrees, Vec2 scale) {
  // Without a turn the axes keep exact zeros, and sine and cosine are spared.
  if (degrees == 0) return {{scale.x, 0}, {0, scale.y}, position};
  const float radians = degrees * std::numbers::pi_v<float> / 180;
  const float cos = std::cos(radians);
  const float sin = std::sin(radians);
  return {Vec2{cos, sin} * scale.x, Vec2{-sin, cos} * scale.y, position};
}

Transform Transform::Inverse() const {
  const float determinant = Determinant();
  if (determinant == 0) return {{}, {}, {}};
  Transform inverse{Vec2{yAxis.y, -xAxis.y} / determinant, Vec2{-yAxis.x, xAxis.x} / determinant, {}};
  // Direction uses only the two axes, which are already inverted here; this offset sends the old
  // origin back to zero.
  inverse.origin = -inverse.Direction(origin);
  return inverse;
}

Rect Transform::Bounds(const Rect& rect) const {
  const Vec2 center = (*this)(rect.Center());
  const Vec2 half = rect.Size() / 2;
  // Each axis adds its absolute share. Half sizes (2, 1) turned by 90 degrees reach (1, 2).
  const Vec2 reach{std::abs(xAxis.x * half.x) + std::abs(yAxis.x * half.y),
                   std::abs(xAxis.y * half.x) + std::abs(yAxis.y * half.y)};
  return {center - reach, center + reach};
}

}  // namespace engine
