/*
 * Draws one sprite, or a plain colour, into a draw list. PaintSprite drops what cannot be seen and
 * picks a Paint method, which settles the rectangle and texture and then cuts the area into
 * pieces. An upright piece without effects goes to the list as a rectangle. Other pieces become
 * polygons that pass through Fill, Shade, Reveal and Emit, which cut them, change their corner
 * colours and at last map them to pixels. The rectangle and texture are changed on the way, so a
 * Painter serves one sprite.
 */
#include "engine/graphics/sprite_painter.h"

#include <numbers>

#include "engine/graphics/draw_list.h"
#include "engine/graphics/picture_cache.h"
#include "engine/graphics/polygon.h"
#include "engine/scene/local.h"

inline namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kRevealSoftness = 0.45f;
constexpr int kMostCornerSteps = 12;

float Saturate(float value) { return std::clamp(value, 0.0f, 1.0f); }

// Draws one sprite. Geometry is made in the object's own space, where y is up, so `uv.min` of a piece is its bottom
// left corner.
class Painter {
 public:
  // Upright means that the axes are neither turned nor skewed; a mirrored object still counts, and
  // AddQuad deals with the mirroring.
  Painter(DrawList& list, const DrawState& state, const SpriteLook& look)
      : list(list),
        state(state),
        look(look),
        rect(state.rect),
        color(look.color.WithAlpha(look.color.a * state.alpha)),
        scale{state.toPixels.xAxis.Length(), state.toPixels.yAxis.Length()},
        upright(state.toPixels.xAxis.y == 0 && state.toPixels.yAxis.x == 0) {}

  void PaintColor() {
    SnapToPixels();
    AddQuad(rect, {});
  }

  void PaintShape(const Shape& shape) {
    SnapToPixels();
    const float pixelsPerUnit = std::max(scale.x, scale.y);
    // A corner gets at most half the shorter side: at one pixel per unit, radius 30 in a 100 by 40
    // rectangle is cut to 20, which makes a pill.
    const float room = std::min(rect.Width(), rect.Height()) / 2 * pixelsPerUnit;
    // The 0.01 keeps a rounding error, such as 8.004, from adding a whole pixel.
    const float cornerPixels = std::min(std::ceil(shape.CornerSide() * pixelsPerUnit - 0.01f), room);
    const ShapeCache::Raster raster = Local<ShapeCache>().Get(shape, pixelsPerUnit, cornerPixels);
    texture = raster.region.texture;
    AddSliced(raster.region.uv, Insets::All(cornerPixels / pixelsPerUnit), Insets::All(raster.cornerShare),
              shape.thickness > 0 ? Middle::Hollow : Middle::Solid);
  }

  void PaintPicture(SpriteData& sprite) {
    if (look.fit == SpriteFit::Stretch && sprite.border != Insets{}) return PaintSlicedPicture(sprite);

    const Vec2 stretch{rect.Width() / sprite.size.x, rect.Height() / sprite.size.y};
    Vec2 size = rect.Size();
    if (look.fit == SpriteFit::Contain) size = sprite.size * std::min(stretch.x, stretch.y);
    if (look.fit == SpriteFit::Cover) size = sprite.size * std::max(stretch.x, stretch.y);
    // A 100 by 50 sprite in a 100 by 100 rectangle is 100 by 50 for Contain and 200 by 100 for
    // Cover. Cover then crops a quarter of the picture from the left and from the right, as a
    // fraction of its full size.
    const Rect whole{rect.Center() - size / 2, rect.Center() + size / 2};
    rect = rect.Intersect(whole);
    const Vec2 crop = Vec2{1 - rect.Width() / size.x, 1 - rect.Height() / size.y} / 2;

    // Asks for pixels per unit of the picture itself, from its uncropped size: 100 units shown
    // over 50, at 2 pixels per unit, need 1.
    const auto region =
        Local<PictureCache>().Use(sprite, std::max(size.x * scale.x / sprite.size.x, size.y * scale.y / sprite.size.y));
    if (!region) return;
    texture = region->texture;
    opaque = sprite.opaque;
    // Icons stay crisp; large pictures keep their fractions, so that a slow pan is smooth.
    if (PictureCache::IsSmall(sprite.size)) SnapToPixels();
    // Texture rows run downwards while y runs up, so the bottom edge takes the larger v.
    const Rect uv{region->uv.At({crop.x, 1 - crop.y}), region->uv.At({1 - crop.x, crop.y})};
    look.cornerRadius > 0 ? AddRounded(uv) : AddQuad(rect, uv);
  }

 private:
  enum class Middle { Picture, Solid, Hollow };

  void PaintSlicedPicture(SpriteData& sprite) {
    SnapToPixels();
    const Insets& border = sprite.border;
    const Vec2 total = border.Total();
    // Borders that do not fit shrink together: 20 and 20 in a width of 30 become 15 each, with no
    // middle.
    const float shrink =
        std::min({1.0f, total.x > 0 ? rect.Width() / total.x : 1, total.y > 0 ? rect.Height() / total.y : 1});
    const auto region = Local<PictureCache>().Use(sprite, std::max(scale.x, scale.y) * shrink);
    if (!region) return;
    texture = region->texture;
    opaque = sprite.opaque;
    const auto scaled = [&](float x, float y) {
      return Insets{border.left * x, border.right * x, border.top * y, border.bottom * y};
    };
    AddSliced(region->uv, scaled(shrink, shrink), scaled(1 / sprite.size.x, 1 / sprite.size.y), Middle::Picture);
  }

  // Moves the rectangle onto whole pixels. Its size does not depend on its position, so it does not shimmer as it
  // moves.
  void SnapToPixels() {
    if (!upright) return;
    const Rect pixels = state.toPixels.Bounds(rect);
    // An edge from 10.3 to 20.6 becomes 10 to 21. Up to a quarter of a pixel of excess is dropped,
    // so a length of 10.2 stays 10, and a thin line keeps at least one pixel.
    const auto snap = [](float low, float high) {
      const float start = std::floor(low + 0.51f);
      return std::pair{start, start + std::max(std::ceil(high - low - 0.25f), 1.0f)};
    };
    const auto [left, right] = snap(pixels.min.x, pixels.max.x);
    const auto [top, bottom] = snap(pixels.min.y, pixels.max.y);
    rect = state.toPixels.Inverse().Bounds({{left, top}, {right, bottom}});
  }

  // `border` is in layout units, `share` in fractions of `uv`.
  void AddSliced(const Rect& uv, const Insets& border, const Insets& share, Middle middle) {
    const float xs[] = {rect.min.x, rect.min.x + border.left, rect.max.x - border.right, rect.max.x};
    const float ys[] = {rect.min.y, rect.min.y + border.bottom, rect.max.y - border.top, rect.max.y};
    const float us[] = {0, share.left, 1 - share.right, 1};
    // Runs from 1 to 0 because ys starts at the bottom.
    const float vs[] = {1, 1 - share.bottom, share.top, 0};
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 3; ++column) {
        const Rect piece{{xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}};
        const bool isMiddle = row == 1 && column == 1;
        if (piece.IsEmpty() || (isMiddle && middle == Middle::Hollow)) continue;
        // The middle of a filled shape is fully covered, so a flat rectangle without a texture
        // looks the same.
        if (isMiddle && middle == Middle::Solid && IsPlain()) {
          list.AddRect(PixelsOf(piece), {}, color, state.clip);
        } else {
          AddQuad(piece, {uv.At({us[column], vs[row]}), uv.At({us[column + 1], vs[row + 1]})});
        }
      }
    }
  }

  // A polygon with a fringe one pixel wide that fades out.
  void AddRounded(const Rect& uv) {
    const float pixel = 1 / std::max(scale.x, scale.y);
    const float radius = std::min({std::max(look.cornerRadius, pixel), rect.Width() / 2, rect.Height() / 2});
    // More steps for larger corners: a radius of 9 pixels gets 6, and 36 or more get 12.
    const int steps = static_cast<int>(std::clamp<float>(2 * std::sqrt(radius / pixel), 2, kMostCornerSteps));
    const auto cornerAt = [&](Vec2 point, Color tint) {
      const Vec2 from = point - rect.min;
      // The outer ring lies half a pixel beyond the rectangle, so its fractions are clamped to
      // stay within the picture's region.
      return Corner{point, uv.At({Saturate(from.x / rect.Width()), Saturate(from.y / rect.Height())}), tint};
    };
    const Rect centres{rect.min + Vec2{radius, radius}, rect.max - Vec2{radius, radius}};
    // Anticlockwise from the top right, to match the angles below. Each quarter ends at the angle
    // where the next begins, but around another centre, and the straight sides join them.
    constexpr Vec2 kQuarters[] = {{1, 1}, {0, 1}, {0, 0}, {1, 0}};
    Polygon inner, outer;
    for (int quarter = 0; quarter < 4; ++quarter) {
      const Vec2 centre = centres.At(kQuarters[quarter]);
      for (int step = 0; step <= steps; ++step) {
        const float angle = kPi / 2 * static_cast<float>(quarter * steps + step) / static_cast<float>(steps);
        const Vec2 outwards{std::cos(angle), std::sin(angle)};
        inner.Add(cornerAt(centre + outwards * (radius - pixel / 2), color));
        outer.Add(cornerAt(centre + outwards * (radius + pixel / 2), color.WithAlpha(0)));
      }
    }
    const auto in = inner.Corners();
    const auto out = outer.Corners();
    // Starting with the last corner as the previous one closes the ring.
    for (size_t i = 0, previous = in.size() - 1; i < in.size(); previous = i++) {
      Polygon fringe{in[previous], out[previous], out[i], in[i]};
      Fill(fringe);
    }
    // Filling cuts, tints and maps a polygon in place, so this one waits until the fringes have
    // been made from its corners.
    Fill(inner);
  }

  // Such a piece stays a rectangle of one colour in pixels, so it needs none of the polygon
  // stages.
  bool IsPlain() const { return upright && !look.gradient && look.fillAmount >= 1 && look.reveal >= 1; }

  // Snapped edges come back from the object's space a rounding error away from their pixel.
  Rect PixelsOf(const Rect& piece) const {
    // Rounds to 1/64 of a pixel: 12.0003 becomes 12, while true fractions survive closely enough.
    const auto tidy = [](Vec2 p) { return Vec2{std::floor(p.x * 64 + 0.5f), std::floor(p.y * 64 + 0.5f)} / 64; };
    const Rect pixels = state.toPixels.Bounds(piece);
    return {tidy(pixels.min), tidy(pixels.max)};
  }

  void AddQuad(const Rect& piece, Rect uv) {
    if (!IsPlain()) {
      Polygon polygon(piece, uv, color);
      return Fill(polygon);
    }
    // Bounds puts the smaller pixel coordinate first and so loses the direction of the axes;
    // swapping the texture's edges restores it. An unmirrored object has y up and pixels have y
    // down, so it takes the second swap.
    if (state.toPixels.xAxis.x < 0) std::swap(uv.min.x, uv.max.x);
    if (state.toPixels.yAxis.y < 0) std::swap(uv.min.y, uv.max.y);
    list.AddRect(PixelsOf(piece), {texture, uv}, color, state.clip, opaque);
  }

  // 0 at the rectangle's edge or corner `from`, rising by `slope` over its width and height.
  Ramp Across(Vec2 from, Vec2 slope) const {
    return Ramp::Through(rect.At(from), {slope.x / rect.Width(), slope.y / rect.Height()});
  }

  // A polygon goes through these four in turn.

  void Fill(Polygon& polygon) {
    const float amount = look.fillAmount;
    if (amount >= 1) return Shade(polygon);
    switch (look.fillMethod) {
      case FillMethod::LeftToRight:
        // Cut keeps the side where the ramp is positive: with an amount of 0.25, that is the left
        // quarter.
        polygon.Cut(-Across({0, 0}, {1, 0}) + amount);
        break;
      case FillMethod::RightToLeft:
        polygon.Cut(-Across({1, 0}, {-1, 0}) + amount);
        break;
      case FillMethod::BottomToTop:
        polygon.Cut(-Across({0, 0}, {0, 1}) + amount);
        break;
      case FillMethod::TopToBottom:
        polygon.Cut(-Across({0, 1}, {0, -1}) + amount);
        break;
      case FillMethod::Clockwise: {
        // The sweep starts at the top and goes through the right. One straight cut cannot leave a
        // wedge wider than half, so beyond 0.5 the right half is shaded whole and only the left
        // half is cut.
        const Ramp rightHalf = Across({0.5f, 0.5f}, {1, 0});
        if (amount > 0.5f) {
          Polygon half = polygon;
          half.Cut(rightHalf);
          Shade(half);
        }
        polygon.Cut(amount > 0.5f ? -rightHalf : rightHalf);
        // At 0.25 this keeps what is above the centre, which leaves the top right quarter; at 0.75
        // it keeps what is below, in the left half.
        polygon.Cut(Across({0.5f, 0.5f}, {-std::cos(2 * kPi * amount), std::sin(2 * kPi * amount)}));
      }
    }
    Shade(polygon);
  }

  void Shade(Polygon& polygon) {
    if (!look.gradient) return Reveal(polygon);
    const Gradient& gradient = *look.gradient;
    const Ramp blend = Across({0, 1}, gradient.horizontal ? Vec2{1, 0} : Vec2{0, -1}) + gradient.offset;
    const auto tint = [&](Polygon& part) {
      for (Corner& corner : part.Corners()) {
        corner.color = corner.color * Lerp(gradient.from, gradient.to, Saturate(blend(corner.position)));
      }
      Reveal(part);
    };
    // Without an offset the blend is linear across the rectangle, so colours at the corners are
    // enough. With one it reaches 0 or 1 partway and stays there, so the polygon is split along it
    // first.
    gradient.offset == 0 ? tint(polygon) : polygon.SplitAlong(blend, tint);
  }

  void Reveal(Polygon& polygon) {
    if (look.reveal >= 1) return Emit(polygon);
    // The distance runs from 0 at the top left to 1 at the bottom right. At a reveal of 0.5 those
    // corners get 1.61 and -0.61, so shown and hidden; the extra softness in the factor lets the
    // bottom right reach exactly 1 at the end.
    const Ramp shown = (-Across({0, 1}, {0.3f, -0.7f}) + look.reveal * (1 + kRevealSoftness)) * (1 / kRevealSoftness);
    polygon.SplitAlong(shown, [&](Polygon& part) {
      for (Corner& corner : part.Corners()) corner.color.a *= Saturate(shown(corner.position));
      Emit(part);
    });
  }

  void Emit(Polygon& polygon) {
    // Last, because the ramps of the earlier stages read positions in the object's space.
    polygon.Map(state.toPixels);
    list.AddPolygon(polygon, texture, state.clip);
  }

  DrawList& list;
  const DrawState& state;
  const SpriteLook& look;
  Rect rect;
  Color color;
  Vec2 scale;  // pixels per unit
  bool upright;
  Texture* texture = nullptr;
  bool opaque = false;
};

}  // namespace

void PaintSprite(DrawList& list, const DrawState& state, const Sprite& sprite, const SpriteLook& look) {
  // Leaving on an empty rectangle also keeps the later divisions by its width and height from
  // meeting zero.
  if (state.rect.IsEmpty() || state.toPixels.Bounds(state.rect).Intersect(state.clip).IsEmpty()) return;
  // Written as a negated test so that a NaN leaves here too.
  if (!(look.color.a * state.alpha > 0 && look.fillAmount > 0 && look.reveal > 0)) return;
  Painter painter(list, state, look);
  if (sprite)
    return sprite.Data()->shape ? painter.PaintShape(*sprite.Data()->shape) : painter.PaintPicture(*sprite.Data());
  look.cornerRadius > 0 ? painter.PaintShape({.radius = look.cornerRadius}) : painter.PaintColor();
}

}  // namespace engine
