/*
 * Builds convex polygons and cuts them by one line at a time, keeping the corners in order so that
 * the rest can still be drawn as a fan.
 */
#include "engine/graphics/polygon.h"

inline namespace engine {

Polygon::Polygon(std::initializer_list<Corner> list) {
  for (const Corner& corner : list) Add(corner);
}

Polygon::Polygon(const Rect& rect, const Rect& uv, Color color) {
  Add({rect.min, uv.min, color});
  Add({{rect.max.x, rect.min.y}, {uv.max.x, uv.min.y}, color});
  Add({rect.max, uv.max, color});
  Add({{rect.min.x, rect.max.y}, {uv.min.x, uv.max.y}, color});
}

void Polygon::Cut(const Ramp& side) {
  if (std::ranges::all_of(Corners(), [&](const Corner& corner) { return side(corner.position) >= 0; })) return;
  Polygon kept;
  for (size_t i = 0; i < count; ++i) {
    const Corner& from = corners[i];
    const Corner& to = corners[(i + 1) % count];
    const float fromSide = side(from.position);
    const float toSide = side(to.position);
    if (fromSide >= 0) kept.Add(from);
    // Both signs are strict, since a corner exactly on the line is kept by the test above and
    // would otherwise be added twice.
    if ((fromSide > 0 && toSide < 0) || (fromSide < 0 && toSide > 0)) {
      // The share of the edge before the line: from 3 to -1 it is 3 / 4 = 0.75.
      const float t = fromSide / (fromSide - toSide);
      kept.Add({Lerp(from.position, to.position, t), Lerp(from.uv, to.uv, t), Lerp(from.color, to.color, t)});
    }
  }
  count = 0;
  // Copies back only the corners in use. If none were kept, the polygon is now empty.
  for (const Corner& corner : kept.Corners()) Add(corner);
}

void Polygon::Map(const Transform& transform) {
  for (Corner& corner : Corners()) corner.position = transform(corner.position);
}

}  // namespace engine
