/*
 * Shapes are clipped, turned into vertices and fan indices, and gathered into batches. AddRect
 * clips by shrinking the rectangle together with its uv, AddPolygon by cutting the polygon's
 * sides. Both then call BeginShape, which extends the last batch or opens a new one, and
 * afterwards push as many vertices as they announced to it. Drawing order holds because only the
 * last batch can grow.
 */
#include "engine/graphics/draw_list.h"

#include "engine/graphics/polygon.h"

inline namespace engine {
namespace {

// From this many pixels up, filling an area costs more than starting a batch for it.
constexpr float kLargeArea = 160 * 160;

// Clamps to 0..1 and rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128. A NaN fails the
// comparison and becomes 0.
Pixel ToPixel(Color color) {
  const auto byte = [](float value) {
    return static_cast<std::uint8_t>(value > 0 ? std::min(value, 1.0f) * 255 + 0.5f : 0);
  };
  return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

Rect Union(const Rect& a, const Rect& b) {
  return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)},
          {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
}

bool Covers(const Rect& outer, const Rect& inner) {
  constexpr float kSlack = 0.01f;
  return outer.min.x <= inner.min.x + kSlack && outer.min.y <= inner.min.y + kSlack &&
         outer.max.x >= inner.max.x - kSlack && outer.max.y >= inner.max.y - kSlack;
}

}  // namespace

void DrawList::Clear() {
  batches.clear();
  vertices.clear();
  indices.clear();
}

void DrawList::AddRect(const Rect& rect, TextureRegion region, Color color, const Rect& clip, bool opaqueTexture) {
  const Rect shown = rect.Intersect(clip);
  const Pixel tint = ToPixel(color);
  if (shown.IsEmpty() || tint.a == 0) return;

  Rect uv = region.uv;
  // The uv shrinks in step with the rectangle: 100 pixels wide with uv 0 to 1, cut to start at
  // pixel 25, starts at uv 0.25. `shown` is not empty and lies inside `rect`, so neither divisor
  // is zero.
  if (shown != rect) {
    const Vec2 perPixel{uv.Width() / rect.Width(), uv.Height() / rect.Height()};
    uv = {uv.min + (shown.min - rect.min) * perPixel, uv.max + (shown.max - rect.max) * perPixel};
  }
  const bool large = shown.Width() * shown.Height() >= kLargeArea;
  const bool opaque = large && tint.a == 255 && (opaqueTexture || !region.texture);
  // What lies wholly under an opaque rectangle is never seen, so the frame starts afresh from
  // here.
  if (opaque && Covers(shown, bounds)) Clear();
  // A small plain rectangle borrows the white spot of the last batch's texture, and so can join
  // that batch.
  if (!region.texture && !large && !batches.empty()) {
    if (Texture* last = batches.back().texture.get(); last && last->whiteUv) {
      region.texture = last;
      uv = *last->whiteUv;
    }
  }

  BeginShape(region.texture, opaque, 4, shown);
  vertices.push_back({shown.min, tint, uv.min});
  vertices.push_back({{shown.max.x, shown.min.y}, tint, {uv.max.x, uv.min.y}});
  vertices.push_back({shown.max, tint, uv.max});
  vertices.push_back({{shown.min.x, shown.max.y}, tint, {uv.min.x, uv.max.y}});
}

void DrawList::AddPolygon(Polygon& polygon, Texture* texture, const Rect& clip) {
  // The four slopes point inwards, so what is kept is the part inside `clip`.
  polygon.Cut(Ramp::Through(clip.min, {1, 0}));
  polygon.Cut(Ramp::Through(clip.min, {0, 1}));
  polygon.Cut(Ramp::Through(clip.max, {-1, 0}));
  polygon.Cut(Ramp::Through(clip.max, {0, -1}));
  const auto corners = polygon.Corners();
  if (polygon.IsEmpty() || std::ranges::none_of(corners, [](const Corner& c) { return c.color.a > 0; })) return;

  BeginShape(texture, false, static_cast<int>(corners.size()), clip);
  for (const Corner& corner : corners) vertices.push_back({corner.position, ToPixel(corner.color), corner.uv});
}

// Has to run before the shape's vertices are pushed, as a new batch takes the present sizes for
// its first vertex and index.
void DrawList::BeginShape(Texture* texture, bool opaque, int cornerCount, const Rect& shapeBounds) {
  bounds = batches.empty() ? shapeBounds : Union(bounds, shapeBounds);
  if (batches.empty() || batches.back().texture.get() != texture || batches.back().opaque != opaque) {
    batches.push_back({texture ? texture->shared_from_this() : nullptr, opaque, vertices.size(), indices.size()});
  }
  Batch& batch = batches.back();
  for (int i = 2; i < cornerCount; ++i) {
    // Four corners give the triangles 0, 1, 2 and 0, 2, 3, shifted by the vertices already in the
    // batch; the count may grow only after this loop.
    for (const int corner : {0, i - 1, i}) indices.push_back(batch.vertexCount + corner);
  }
  batch.vertexCount += cornerCount;
  batch.indexCount += 3 * (cornerCount - 2);
}

}  // namespace engine
